// Waits and pauses of the engine and the companions end as soon as "Mode" is not "ON".
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "shared/testing/TemporaryStore.h"
#include "shared/RunState.h"
#include "runtime/testing/HangGuard.h"
#include "runtime/testing/TempDir.h"

namespace shared {
namespace {

using namespace std::chrono_literals;
namespace entry = shared::entry;

// GoogleTest owns the environment and runs its SetUp before the first test, so the path is set
// before a test touches the store.
const auto* const kStore = ::testing::AddGlobalTestEnvironment(new shared::testing::TemporaryStore);

// Writes "Mode" = "OFF" after `delay` on another thread.
class LateStop {
public:
    explicit LateStop(std::chrono::milliseconds delay)
        : thread_([delay] {
              std::this_thread::sleep_for(delay);
              shared::writeText(entry::Mode, shared::kOff);
          }) {}
    // The join holds the scope open until "OFF" is written, so a late write cannot reach the next
    // test.
    ~LateStop() { thread_.join(); }

private:
    std::thread thread_;
};

std::chrono::milliseconds since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t);
}

// Another case, a leading blank and empty text all count as off.
TEST(RunState, ModeCountsAsOnOnlyWhenExactlyOn) {
    const struct {
        std::string_view stored;
        bool on;
    } cases[] = {{"ON", true}, {"on", false}, {"OFF", false}, {" ON", false}, {"", false}};
    for (const auto& c : cases) {
        shared::writeText(entry::Mode, c.stored);
        EXPECT_EQ(runOn(), c.on) << c.stored;
    }
}

TEST(RunState, WaitEndsWhenReady) {
    shared::writeText(entry::Mode, shared::kOn);
    int checks = 0;
    // The condition first holds on its third call; a wait that asked again after that would show
    // in the count.
    EXPECT_TRUE(waitWhileOn([&] { return ++checks == 3; }));
    EXPECT_EQ(checks, 3);
}

TEST(RunState, WaitThatNeverGetsReadyEndsWhenModeTurnsOff) {
    shared::writeText(entry::Mode, shared::kOn);
    std::atomic<int> checks = 0;
    const auto start = std::chrono::steady_clock::now();
    {
        LateStop stop(100ms);
        // The condition never holds, so only the write from the other thread can end this wait,
        // and the result is then false.
        EXPECT_FALSE(waitWhileOn([&] {
            ++checks;
            return false;
        }));
    }
    EXPECT_LT(since(start), testkit::kHangGuard);
    // It slept between checks: at most one check per slice, not a spin.
    EXPECT_LE(checks.load(), since(start) / kPollSlice + 2);
}

TEST(RunState, PauseRunsItsCourseWhileOnAndEndsEarlyWhenOff) {
    shared::writeText(entry::Mode, shared::kOn);
    auto start = std::chrono::steady_clock::now();
    // True means that the pause ran its full length.
    EXPECT_TRUE(sleepWhileOn(1s));
    EXPECT_GE(since(start), 1s);

    start = std::chrono::steady_clock::now();
    {
        LateStop stop(50ms);
        EXPECT_FALSE(sleepWhileOn(10s));
    }
    // This bound only catches a hang; it does not measure how soon after the 50 ms the pause
    // ended.
    EXPECT_LT(since(start), testkit::kHangGuard);
}

TEST(ModeWatch, TellsOnceWhenModeLeavesOnAndLeavesARunningProgramAlone) {
    shared::writeText(entry::Mode, shared::kOn);
    std::atomic<int> calls = 0;
    {
        // `calls` is declared before the watch and so outlives the callback that refers to it.
        ModeWatch watch([&] { ++calls; }, kPollSlice, std::chrono::seconds(60));
        std::this_thread::sleep_for(5 * kPollSlice);
        EXPECT_EQ(calls.load(), 0);
        shared::writeText(entry::Mode, shared::kOff);
        const auto start = std::chrono::steady_clock::now();
        while (calls.load() == 0 && since(start) < 1000ms) std::this_thread::sleep_for(1ms);
        // Five more slices give a wrongly repeated call time to show, and the count is read only
        // after the watch is gone.
        std::this_thread::sleep_for(5 * kPollSlice);
    }
    EXPECT_EQ(calls.load(), 1);
}

// A program stuck where it cannot act on the news still ends once "Mode" turns "OFF".
TEST(ModeWatchDeathTest, EndsAStuckProgramSoonAfterModeTurnsOff) {
    // In this style the child starts the test program anew and runs this test from its top,
    // instead of going on from a fork of a process that may have other threads. The write of "ON"
    // below therefore happens in the child as well.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    shared::writeText(entry::Mode, shared::kOn);
    // The statement itself can only end in abort(), which is no exit with code 0, so a pass shows
    // that the watch ended the process.
    EXPECT_EXIT(
        {
            ModeWatch watch([] {});
            shared::writeText(entry::Mode, shared::kOff);
            std::this_thread::sleep_for(1s);  // stuck: the hang guard of a 100 ms end
            std::abort();
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace shared
