// The Velmora program as a real process on Qt's offscreen platform: a stop signal runs its exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "shared/testing/ProgramRun.h"

namespace velmora {
namespace {

namespace entry = shared::entry;
using shared::testing::ProgramRun;

// A signal (a service manager, Ctrl-C, a logout) ends the program as its exit button does: the
// run ends for the companions, the work files go, and the process ends cleanly.
TEST(VelmoraProgram, AStopSignalRunsTheExit) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(shared::testing::endingName(signal));
        ProgramRun run;
        run.setEnv("QT_QPA_PLATFORM", "offscreen");
        // The display font is installed already, so no start-up message waits for an answer.
        const std::filesystem::path fonts = run.folder().root() / "data" / "fonts";
        std::filesystem::create_directories(fonts);
        std::filesystem::copy_file(PROGRAM_FOLDER "/Digit.ttf", fonts / "Digit.ttf");
        run.setEnv("XDG_DATA_HOME", (run.folder().root() / "data").string());
        run.set(entry::Mode, shared::kOn);
        const char* workFiles[] = {"FOut.dat", "FLeft.dat", "FRight.dat", "FRecord.dat"};
        for (const char* name : workFiles) run.folder().write(name, {1, 2, 3, 4});

        ASSERT_TRUE(run.start(PROGRAM_FOLDER "/Velmora"));
        ASSERT_TRUE(shared::testing::eventually([&] { return !run.running() || run.catches(signal); },
                                                testkit::kRunGuard));
        ASSERT_TRUE(run.running()) << run.errorOutput();
        // The exit's own pauses take 3 s.
        const auto exit = run.endAndWait(signal, testkit::kRunGuard);
        ASSERT_TRUE(exit.has_value()) << "still running";
        EXPECT_EQ(*exit, 0) << run.errorOutput();
        EXPECT_EQ(run.get(entry::Mode), "OFF");
        for (const char* name : workFiles) EXPECT_FALSE(std::filesystem::exists(run.path(name))) << name;
    }
}

}  // namespace
}  // namespace velmora
