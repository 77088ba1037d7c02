/*
 * Steady-clock readings and a polling wait that tests its condition before the deadline, so a zero
 * timeout still polls once.
 */
#include "platform/clock/Clock.h"

#include <thread>

namespace platform {

int64_t monotonicMillis() {
    return std::chrono::duration_cast<Millis>(Clock::now().time_since_epoch()).count();
}

int64_t monotonicMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
}

void sleepMillis(int64_t ms) {
    if (ms > 0) std::this_thread::sleep_for(Millis(ms));
}

bool waitFor(const std::function<bool()>& done, Millis timeout, Millis slice) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (done()) return true;
        const auto now = Clock::now();
        if (now >= deadline) return false;
        // The sleep is cut to the time left: with 3 ms to go and a 5 ms slice it asks for 3 ms.
        std::this_thread::sleep_for(std::min<Clock::duration>(slice, deadline - now));
    }
}

}  // namespace platform
