#pragma once
// Monotonic time and bounded waits. Nothing here reads the time of day.
#include <chrono>
#include <cstdint>
#include <functional>

namespace platform {

using Clock = std::chrono::steady_clock;
using Millis = std::chrono::milliseconds;

// Milliseconds and microseconds since an arbitrary fixed point.
int64_t monotonicMillis();
int64_t monotonicMicros();

void sleepMillis(int64_t ms);

// Polls `done` every `slice` until it holds or `timeout` has passed; true when it held.
bool waitFor(const std::function<bool()>& done, Millis timeout, Millis slice = Millis(5));

}  // namespace platform
