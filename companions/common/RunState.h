#pragma once
// The run state "Mode" as the companion programs watch it: every wait and every pause of theirs
// sleeps in short slices on the monotonic clock and ends as soon as "Mode" is not "ON", so no
// program outlives its run or spins while it waits.
#include <functional>
#include <string_view>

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

}  // namespace companions
