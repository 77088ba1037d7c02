// The Recorder program as a real process over SDL's headless drivers: the `disk` driver reads
// the captured sound from a file, at the pace of a sound card.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "shared/testing/ProgramRun.h"

namespace recorder {
namespace {

using namespace std::chrono_literals;
namespace entry = shared::entry;
using shared::testing::ProgramRun;

constexpr std::size_t kBlock = 17640;

std::vector<uint8_t> captured(std::size_t n) {
    std::vector<uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i * 13 + i / 509 + 1);
    return v;
}

std::size_t fileSize(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? 0 : static_cast<std::size_t>(size);
}

// A run whose capture comes from `input` through the disk driver; its output goes nowhere.
void captureFrom(ProgramRun& run, const std::vector<uint8_t>& input, const char* delayMs = nullptr) {
    run.setEnv("SDL_AUDIODRIVER", "disk");
    run.setEnv("SDL_DISKAUDIOFILEIN", run.folder().write("capture.raw", input));
    run.setEnv("SDL_DISKAUDIOFILE", "/dev/null");
    if (delayMs) run.setEnv("SDL_DISKAUDIODELAY", delayMs);
    run.set(entry::Mode, shared::kOn);
}

// Ends the program (by default: stops the run) and expects a clean end within the hang guard,
// with nothing left running.
void expectPromptEnd(ProgramRun& run, int ending = 0) {
    const pid_t pid = run.pid();
    const auto exit = run.endAndWait(ending, shared::testing::kHangGuard);
    ASSERT_TRUE(exit.has_value()) << "still running after " << shared::testing::endingName(ending);
    EXPECT_EQ(*exit, 0) << run.errorOutput();
    EXPECT_EQ(::kill(pid, 0), -1);  // reaped: no zombie left
    EXPECT_EQ(errno, ESRCH);
}

TEST(RecorderProgram, WritesExactlyTheCapturedFramesInWholeBlocks) {
    ProgramRun run;
    const std::vector<uint8_t> input = captured(5 * kBlock + 1000);
    captureFrom(run, input);
    ASSERT_TRUE(run.start(RECORDER_PROGRAM));
    // Past the end of its file the driver captures silence.
    const std::string record = run.path("FRecord.dat");
    ASSERT_TRUE(shared::testing::eventually([&] { return fileSize(record) >= 7 * kBlock; }, 20s)) << fileSize(record);
    expectPromptEnd(run);

    const std::vector<uint8_t> bytes = testkit::TempDir::read(record);
    EXPECT_EQ(bytes.size() % kBlock, 0u);
    ASSERT_GE(bytes.size(), input.size());
    EXPECT_TRUE(std::equal(input.begin(), input.end(), bytes.begin()));
    EXPECT_TRUE(std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(input.size()), bytes.end(), [](uint8_t b) { return b == 0; }));
}

// "Mode" = "OFF" ends the recorder while it captures, and also when no notification comes
// because the capture delivers nothing for seconds; so does a stop signal.
TEST(RecorderProgram, EndsPromptlyOnceTheRunEndsOrAStopSignalComes) {
    const struct {
        const char* name;
        const char* delayMs;  // the driver's wait before each piece of captured sound
    } cases[] = {{"capturing", nullptr}, {"stalled capture", "30000"}};
    for (const auto& c : cases) {
        for (const int ending : shared::testing::kEndings) {
            SCOPED_TRACE(std::string(c.name) + ", " + shared::testing::endingName(ending));
            ProgramRun run;
            captureFrom(run, captured(20 * kBlock), c.delayMs);
            ASSERT_TRUE(run.start(RECORDER_PROGRAM));
            // Its file is opened as the capture is set up, after the signals are caught.
            ASSERT_TRUE(shared::testing::eventually([&] { return std::filesystem::exists(run.path("FRecord.dat")); },
                                                    testkit::kRunGuard));
            std::this_thread::sleep_for(400ms);
            ASSERT_TRUE(run.running()) << run.errorOutput();
            expectPromptEnd(run, ending);
        }
    }
}

TEST(RecorderProgram, WithoutASoundDeviceEndsAtOnceWithTheErrorText) {
    ProgramRun run;
    run.setEnv("SDL_AUDIODRIVER", "nosuchdriver");
    run.set(entry::Mode, shared::kOn);
    ASSERT_TRUE(run.start(RECORDER_PROGRAM));
    const auto exit = run.waitExit(testkit::kRunGuard);
    ASSERT_TRUE(exit.has_value()) << "still running without a sound device";
    EXPECT_EQ(*exit, 1);
    EXPECT_NE(run.errorOutput().find("No sound driver is available for use."), std::string::npos) << run.errorOutput();
    EXPECT_EQ(fileSize(run.path("FRecord.dat")), 0u);
}

}  // namespace
}  // namespace recorder
