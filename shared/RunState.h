#pragma once
// The run state "Mode" as the engine and the companions watch it: every wait and every pause of theirs
// sleeps in short slices on the monotonic clock and ends as soon as "Mode" is not "ON", so no
// program outlives its run or spins while it waits.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>

#include "platform/clock/Clock.h"
#include "shared/StoreEntries.h"

namespace shared {

// The longest sleep between two looks at "Mode".
inline constexpr platform::Millis kPollSlice{20};

// True while "Mode" is exactly "ON" and no stop signal has come (StopSignals.h); a missing entry
// reads as `fallback`.
bool runOn(std::string_view fallback = shared::kOff);
// The same for a text of "Mode" read already.
bool runOnWith(std::string_view mode);
// "Mode" as runOn reads it, to read it with other entries at one look and pass it to runOnWith.
StoreEntry modeEntry(std::string_view fallback = shared::kOff);

// Checks `ready` until it holds, sleeping up to one slice between checks; gives up when "Mode"
// is not "ON". True when `ready` held.
bool waitWhileOn(const std::function<bool()>& ready);

// Sleeps for `duration` in slices; false as soon as "Mode" is not "ON".
bool sleepWhileOn(platform::Millis duration);

// The run state watched by a thread of its own, for a program whose main thread waits on
// something else (sound notifications, a device): every `period` it looks at "Mode"; once that
// is not "ON" it calls `onOff` (once, on its own thread), and if the process still runs `grace`
// later it ends it, the last resort of a program stuck in a device call. Work files are written
// unbuffered, so nothing that was written is lost.
class ModeWatch {
public:
    explicit ModeWatch(std::function<void()> onOff, platform::Millis period = platform::Millis(50),
                       platform::Millis grace = platform::Millis(45));
    ~ModeWatch();
    ModeWatch(const ModeWatch&) = delete;
    ModeWatch& operator=(const ModeWatch&) = delete;

private:
    void watch(platform::Millis period, platform::Millis grace);

    std::function<void()> onOff_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread thread_;
};

}  // namespace shared
