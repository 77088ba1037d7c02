// The Plotra program as a real process on Qt's offscreen platform: it waits for the output and
// the player's block size, draws until the output runs out, and ends soon after "Mode" leaves
// "ON" in whatever state it is.
#include <gtest/gtest.h>

#include <signal.h>

#include <cerrno>
#include <filesystem>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "shared/testing/ProgramRun.h"
#include "runtime/testing/WavBytes.h"

namespace plotra {
namespace {

using namespace std::chrono_literals;
namespace entry = shared::entry;
using shared::testing::ProgramRun;

void prepare(ProgramRun& run) {
    run.setEnv("QT_QPA_PLATFORM", "offscreen");
    run.set(entry::Mode, shared::kOn);
    run.set(entry::Fs, "44100");
    run.set(entry::Bt, "16");
    run.set(entry::SonbraNotifySize, "0");
}

// `frames` stereo frames of a tone at 44100 Hz.
void writeOutput(ProgramRun& run, std::size_t frames) {
    std::vector<int16_t> s(2 * frames);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>((i % 200) * 300 - 30000);
    run.folder().write("FOut.dat", wavbytes::pcm16(s));
}

void expectEndedCleanly(ProgramRun& run, pid_t pid, std::optional<int> exit) {
    ASSERT_TRUE(exit.has_value());
    EXPECT_EQ(*exit, 0) << run.errorOutput();
    EXPECT_EQ(::kill(pid, 0), -1);  // reaped: no zombie left
    EXPECT_EQ(errno, ESRCH);
}

// A stop signal ends it the same way, and leaves the run to the others: "Mode" stays "ON".
TEST(PlotraProgram, EndsSoonAfterTheRunEndsOrAStopSignalInEveryState) {
    const struct {
        const char* name;
        std::function<void(ProgramRun&)> arrange;
        std::chrono::milliseconds before;  // how long it loads before it is ended
    } cases[] = {
        {"waiting for the output", [](ProgramRun&) {}, 100ms},
        {"waiting for the player's block size", [](ProgramRun& run) { writeOutput(run, 10); }, 100ms},
        {"in the pause before drawing",
         [](ProgramRun& run) {
             writeOutput(run, 10);
             run.set(entry::SonbraNotifySize, "15876");
         },
         400ms},
        {"drawing",
         [](ProgramRun& run) {
             writeOutput(run, 44100 * 30);
             run.set(entry::SonbraNotifySize, "15876");
         },
         1300ms},
    };
    for (const auto& c : cases) {
        for (const int ending : shared::testing::kEndings) {
            SCOPED_TRACE(std::string(c.name) + ", " + shared::testing::endingName(ending));
            ProgramRun run;
            prepare(run);
            c.arrange(run);
            ASSERT_TRUE(run.start(PLOTRA_PROGRAM));
            // Its window id is published as its loading begins, after the signals are caught.
            ASSERT_TRUE(shared::testing::eventually([&] { return run.get(entry::PlotraHandle).has_value(); },
                                                    testkit::kRunGuard));
            std::this_thread::sleep_for(c.before);
            ASSERT_TRUE(run.running()) << run.errorOutput();
            const pid_t pid = run.pid();
            expectEndedCleanly(run, pid, run.endAndWait(ending, shared::testing::kHangGuard));
            if (ending != 0) {
                EXPECT_EQ(run.get(entry::Mode), "ON");
            }
        }
    }
}

// The output deleted at any moment of the start (during the pause, as the plot opens it, while it
// draws): the program still ends once "Mode" leaves "ON", and never idles in its event loop.
TEST(PlotraProgram, EndsWithTheRunWhenTheOutputIsDeletedDuringItsStart) {
    for (const auto deleteAfter : {0ms, 500ms, 950ms, 1000ms, 1050ms, 1300ms}) {
        SCOPED_TRACE(deleteAfter.count());
        ProgramRun run;
        prepare(run);
        run.set(entry::SonbraNotifySize, "15876");
        writeOutput(run, 425000);  // 1.7 MB, about 10 s of sound
        ASSERT_TRUE(run.start(PLOTRA_PROGRAM));
        // Its window id is published as its loading begins; the 1 s pause follows at once.
        ASSERT_TRUE(shared::testing::eventually([&] { return run.get(entry::PlotraHandle).has_value(); },
                                                testkit::kRunGuard));
        const auto loading = std::chrono::steady_clock::now();
        std::this_thread::sleep_until(loading + deleteAfter);
        std::filesystem::remove(run.path("FOut.dat"));
        std::this_thread::sleep_until(loading + 1500ms);
        const pid_t pid = run.pid();
        expectEndedCleanly(run, pid, run.stopAndWait(shared::testing::kHangGuard));
    }
}

// The output ends: the last short block is drawn and the next empty read ends the program,
// while the run itself goes on; a program started hidden draws all the same. The window's id was
// published at the start.
TEST(PlotraProgram, EndsByItselfWhenTheOutputRunsOut) {
    for (const char* show : {"normal", "hidden"}) {
        SCOPED_TRACE(show);
        ProgramRun run;
        prepare(run);
        run.setEnv("VELMORA_SHOW", show);
        run.set(entry::SonbraNotifySize, "15876");
        writeOutput(run, 2 * 2205 + 3 * 2205 + 1000);  // from frame 2 g: three blocks and a short one
        const auto started = std::chrono::steady_clock::now();
        ASSERT_TRUE(run.start(PLOTRA_PROGRAM));
        const pid_t pid = run.pid();
        expectEndedCleanly(run, pid, run.waitExit(testkit::kRunGuard));
        // The 1 s pause, then at least three blocks of 50 ms each on view.
        EXPECT_GE(std::chrono::steady_clock::now() - started, 1150ms);
        EXPECT_EQ(run.get(entry::Mode), "ON");
        EXPECT_EQ(run.get(entry::PlotraHandle), "0");  // no X window on the offscreen platform
    }
}

}  // namespace
}  // namespace plotra
