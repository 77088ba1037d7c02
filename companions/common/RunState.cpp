/*
 * Paces waiting code by the stored run state: the two wait loops look at it on each pass and sleep
 * at most one slice in between. StopGuard makes the same check on a thread of its own, which
 * shares `done_` with the owner under `mutex_`.
 */
#include "companions/common/RunState.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <optional>

namespace companions {

bool runOn(std::string_view fallback) {
    return shared::readText(shared::entry::Mode, fallback) == shared::kOn;
}

bool waitWhileOn(const std::function<bool()>& ready) {
    for (;;) {
        if (ready()) return true;
        if (!runOn()) return false;
        std::this_thread::sleep_for(kPollSlice);
    }
}

bool sleepWhileOn(platform::Millis duration) {
    const auto deadline = platform::Clock::now() + duration;
    for (;;) {
        // Looked at before the deadline, so even a zero duration gives false when the run is off.
        if (!runOn()) return false;
        const auto now = platform::Clock::now();
        if (now >= deadline) return true;
        std::this_thread::sleep_for(std::min<platform::Clock::duration>(kPollSlice, deadline - now));
    }
}

StopGuard::StopGuard(platform::Millis grace) : thread_([this, grace] { watch(grace); }) {}

StopGuard::~StopGuard() {
    {
        std::lock_guard lock(mutex_);
        done_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void StopGuard::watch(platform::Millis grace) {
    std::unique_lock lock(mutex_);
    std::optional<platform::Clock::time_point> offSince;
    while (!wake_.wait_for(lock, kPollSlice, [this] { return done_; })) {
        // Released during the store read so that the destructor can set `done_` meanwhile; hence
        // the second test of it before the exit.
        lock.unlock();
        // A failed read leaves this true and so restarts the grace period.
        bool on = true;
        try {
            on = runOn();
        } catch (const std::exception&) {
            // a store that cannot be read tells nothing; the program's own reads report it
        }
        lock.lock();
        if (on) {
            offSince.reset();
            continue;
        }
        const auto now = platform::Clock::now();
        if (!offSince) offSince = now;
        if (now - *offSince >= grace && !done_) std::_Exit(0);
    }
}

}  // namespace companions
