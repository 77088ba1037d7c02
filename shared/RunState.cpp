/*
 * Decides whether the program may go on and cuts its waits short when it may not. runOn joins the
 * stop signal flag with the stored mode, waitWhileOn and sleepWhileOn ask it between short sleeps,
 * and ModeWatch asks it from its own thread. That thread shares done_ with the destructor under
 * mutex_.
 */
#include "shared/RunState.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <optional>

#include "shared/StopSignals.h"

namespace shared {

bool runOn(std::string_view fallback) {
    return !stopSignalled() && runOnWith(shared::readText(shared::entry::Mode, fallback));
}

bool runOnWith(std::string_view mode) { return !stopSignalled() && mode == shared::kOn; }

StoreEntry modeEntry(std::string_view fallback) {
    StoreEntry mode = shared::entry::Mode;
    mode.fallback = fallback;
    return mode;
}

// ready is asked before the mode, so a condition that already holds gives true even when the run
// is off.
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
        if (!runOn()) return false;
        const auto now = platform::Clock::now();
        if (now >= deadline) return true;
        // The last slice is cut to what is left: 50 ms is slept as about 20, 20 and 10.
        std::this_thread::sleep_for(std::min<platform::Clock::duration>(kPollSlice, deadline - now));
    }
}

ModeWatch::ModeWatch(std::function<void()> onOff, platform::Millis period, platform::Millis grace)
    : onOff_(std::move(onOff)), thread_([this, period, grace] { watch(period, grace); }) {}

ModeWatch::~ModeWatch() {
    {
        std::lock_guard lock(mutex_);
        done_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void ModeWatch::watch(platform::Millis period, platform::Millis grace) {
    std::unique_lock lock(mutex_);
    std::optional<platform::Clock::time_point> offSince;
    // Once off, the wait is no longer than grace: with 50 and 45 ms the next look comes after 45.
    while (!wake_.wait_for(lock, offSince ? std::min(period, grace) : period, [this] { return done_; })) {
        if (offSince) {
            if (platform::Clock::now() - *offSince >= grace) std::_Exit(0);
            continue;
        }
        // onOff_ runs without the lock, so the destructor can set done_ meanwhile.
        lock.unlock();
        bool on = true;
        try {
            on = runOn();
        } catch (const std::exception&) {
            // a store that cannot be read tells nothing; the program's own reads report it
        }
        if (!on && onOff_) onOff_();
        lock.lock();
        if (!on) offSince = platform::Clock::now();
    }
}

}  // namespace shared
