#pragma once
// The run state "Mode" as the companion programs watch it: every wait and every pause of theirs
// sleeps in short slices on the monotonic clock and ends as soon as "Mode" is not "ON", so no
// program outlives its run or spins while it waits.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>

#include "platform/clock/Clock.h"
#include "shared/StoreEntries.h"

namespace companions {

// The longest sleep between two looks at "Mode".
inline constexpr platform::Millis kPollSlice{20};

// True while "Mode" is exactly "ON"; a missing entry reads as `fallback`.
bool runOn(std::string_view fallback = shared::kOff);

// Checks `ready` until it holds, sleeping up to one slice between checks; gives up when "Mode"
// is not "ON". True when `ready` held.
bool waitWhileOn(const std::function<bool()>& ready);

// Sleeps for `duration` in slices; false as soon as "Mode" is not "ON".
bool sleepWhileOn(platform::Millis duration);

// The last resort of a program whose thread may be stuck in a device call: a thread of its own
// looks at "Mode" every slice and ends the process when "Mode" has not been "ON" for `grace`
// and the program has not ended by itself. Work files are written unbuffered, so nothing that
// was written is lost.
class StopGuard {
public:
    explicit StopGuard(platform::Millis grace = platform::Millis(60));
    ~StopGuard();
    StopGuard(const StopGuard&) = delete;
    StopGuard& operator=(const StopGuard&) = delete;

private:
    void watch(platform::Millis grace);

    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread thread_;
};

}  // namespace companions
