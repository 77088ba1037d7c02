// The start-up checks: the display font, then a single instance.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "runtime/MessageHost.h"
#include "runtime/testing/TempDir.h"
#include "velmora/app/StartUp.h"

// The tests run startUp against a made-up machine: temporary folders for the fonts and the
// program, and callbacks whose answers each test sets. startUp looks for the font first; when it
// has to copy the font it ends the program, and when it cannot get one it warns and goes on to the
// instance check. Message boxes are recorded instead of shown, so their text, buttons and order
// can be compared. The InstanceLock tests use a real lock file and, in one case, a real child
// process watched through /proc.
extern char** environ;

namespace velmora {
namespace {

using runtime::MsgAnswer;
using runtime::MsgButtons;
using runtime::MsgIcon;

// Nothing restarts on this system: the box says the font is in place and the program must be started again.
const std::string kInstalledText =
    "The display font \"Digital Readout Upright\" was installed. Velmora ends now: start Velmora again to use it.";
// Compared as a whole, so the spelling and the line break here must match the text in startUp to
// the letter.
const std::string kMissingText =
    "You must install the Digit font inorder to use the Bruvella.\r\nThe application's visual mode will not be "
    "optimized.";

struct Machine {
    testkit::TempDir dir;
    bool otherInstance = false, faceKnown = false, copyFails = false;
    int copies = 0, refreshes = 0;
    // startUp is not handed this host as an argument, yet its boxes arrive here. Answers must be
    // queued before the call, because a box is answered at once.
    runtime::RecordingMessageHost messages;

    Machine() {
        std::filesystem::create_directories(dir.root() / "fonts");
        std::filesystem::create_directories(dir.root() / "program");
    }
    // The callbacks capture this Machine by pointer, so it must outlive the platform it returns. A
    // flag changed after this call still takes effect.
    StartUpPlatform platform() {
        return {dir.path("fonts"),
                dir.path("program"),
                [this] { return faceKnown; },
                [this] { return otherInstance; },
                [this](const std::string& source, const std::string& folder, std::string& error) {
                    // Counted before the failure is decided, so a failed copy is counted too.
                    ++copies;
                    if (copyFails) {
                        error = "no right to write";
                        return false;
                    }
                    // The target name is always in small letters, whatever the case of the source.
                    // copy_file throws when the target already exists, so a needless second copy
                    // would fail the test.
                    std::filesystem::copy_file(source, folder + "/digit.ttf");
                    return true;
                },
                [this](const std::string&) { ++refreshes; }};
    }
};

TEST(StartUp, AnInstalledFontInAnyLetterCaseLetsTheWindowShow) {
    for (const char* name : {"Digit.ttf", "digit.ttf", "DIGIT.TTF"}) {
        Machine m;
        m.dir.write(std::string("fonts/") + name, {1});
        // The program folder holds a font as well, so a copy would be possible; the count of 0
        // below shows that none is tried.
        m.dir.write("program/digit.ttf", {1});
        EXPECT_EQ(startUp(m.platform()), StartUpResult::ShowMainWindow) << name;
        EXPECT_TRUE(m.messages.messages.empty());
        EXPECT_EQ(m.copies, 0);
    }
    Machine known;  // installed elsewhere on the machine
    // Neither folder holds a font here, so only the known face can let the window show without a
    // message.
    known.faceKnown = true;
    EXPECT_EQ(startUp(known.platform()), StartUpResult::ShowMainWindow);
    EXPECT_TRUE(known.messages.messages.empty());
}

TEST(StartUp, AMissingFontIsCopiedAndTheProgramEndsWhateverTheAnswer) {
    for (MsgAnswer answer : {MsgAnswer::Ok, MsgAnswer::Cancel}) {
        Machine m;
        // The mixed-case name shows that the source is found in any letter case as well; the copy
        // is then looked for as digit.ttf.
        m.dir.write("program/Digit.TTF", {7});
        m.messages.answers.push_back(answer);
        EXPECT_EQ(startUp(m.platform()), StartUpResult::End);
        EXPECT_TRUE(std::filesystem::exists(m.dir.root() / "fonts" / "digit.ttf"));
        ASSERT_EQ(m.messages.messages.size(), 1u);
        const auto& box = m.messages.messages[0];
        EXPECT_EQ(box.text, kInstalledText);
        EXPECT_EQ(box.caption, "Velmora Must Restart");
        EXPECT_EQ(box.buttons, MsgButtons::OkCancel);
        EXPECT_EQ(box.icon, MsgIcon::Information);
        EXPECT_EQ(m.refreshes, answer == MsgAnswer::Ok ? 1 : 0);  // the font is made known after OK only
    }
}

TEST(StartUp, WithoutAnyFontTheProgramWarnsAndGoesOn) {
    Machine m;
    EXPECT_EQ(startUp(m.platform()), StartUpResult::ShowMainWindow);
    ASSERT_EQ(m.messages.messages.size(), 1u);
    EXPECT_EQ(m.messages.messages[0].text, kMissingText);
    EXPECT_EQ(m.messages.messages[0].caption, "Missing Font");
    EXPECT_EQ(m.messages.messages[0].icon, MsgIcon::Information);
    EXPECT_EQ(m.messages.messages[0].buttons, MsgButtons::Ok);
}

TEST(StartUp, ACopyThatFailsGoesOnAsAMissingFont) {
    Machine m;
    m.dir.write("program/digit.ttf", {7});
    m.copyFails = true;
    EXPECT_EQ(startUp(m.platform()), StartUpResult::ShowMainWindow);
    // The whole list is compared: the missing-font text is the only box, and the reason the copy
    // gave is not shown in one.
    EXPECT_EQ(m.messages.texts(), std::vector<std::string>{kMissingText});
}

TEST(StartUp, ASecondInstanceSaysSoAndEndsAfterTheFontCheck) {
    Machine m;
    m.otherInstance = true;
    EXPECT_EQ(startUp(m.platform()), StartUpResult::End);
    // This machine has no font, so the font warning comes first and the instance message second.
    // That fixes the order of the two checks.
    ASSERT_EQ(m.messages.messages.size(), 2u);
    EXPECT_EQ(m.messages.messages[0].caption, "Missing Font");
    EXPECT_EQ(m.messages.messages[1].text, "Velmora already running");
    EXPECT_EQ(m.messages.messages[1].caption, "Velmora");
    EXPECT_EQ(m.messages.messages[1].icon, MsgIcon::None);
    EXPECT_EQ(m.messages.messages[1].buttons, MsgButtons::Ok);
}

TEST(InstanceLock, OnlyOneHolderAtATime) {
    testkit::TempDir dir;
    // The test does not create the run folder beforehand.
    const std::string path = dir.path("run/velmora.lock");
    auto first = std::make_unique<InstanceLock>(path);
    EXPECT_TRUE(first->held());
    // This second lock is a temporary that fails to take hold and is gone at the end of the
    // statement, before the first is released.
    EXPECT_FALSE(InstanceLock(path).held());
    // Destroying the holder is what releases the lock; the pointer is there so the test can choose
    // the moment.
    first.reset();
    EXPECT_TRUE(InstanceLock(path).held());
}

// A program started by the first instance outlives it; it must not keep the lock.
TEST(InstanceLock, AProgramStartedByTheHolderDoesNotKeepIt) {
    testkit::TempDir dir;
    const std::string path = dir.path("velmora.lock");
    auto first = std::make_unique<InstanceLock>(path);
    ASSERT_TRUE(first->held());
    pid_t child = -1;
    char* argv[] = {const_cast<char*>("sleep"), const_cast<char*>("30"), nullptr};
    // The child sleeps for 30 seconds, long enough to be alive through the check below. It gets
    // this process's environment.
    ASSERT_EQ(posix_spawnp(&child, "sleep", nullptr, nullptr, argv, environ), 0);
    // Until it runs its own program the child is a copy of this one, descriptors and all.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::error_code ec;
    // With an error code, read_symlink returns an empty path on failure instead of throwing, so
    // the loop just tries again until the five seconds are over.
    while (std::filesystem::read_symlink("/proc/" + std::to_string(child) + "/exe", ec).filename() != "sleep" &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    first.reset();
    // The child still runs at this point. Had it inherited an open descriptor that carries the
    // lock, the lock would still be taken here.
    EXPECT_TRUE(InstanceLock(path).held());
    kill(child, SIGKILL);
    // Collects the killed child, so no zombie process is left behind.
    waitpid(child, nullptr, 0);
}

}  // namespace
}  // namespace velmora
