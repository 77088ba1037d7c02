#include "companions/common/RunState.h"

#include <algorithm>
#include <thread>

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
        if (!runOn()) return false;
        const auto now = platform::Clock::now();
        if (now >= deadline) return true;
        std::this_thread::sleep_for(std::min<platform::Clock::duration>(kPollSlice, deadline - now));
    }
}

}  // namespace companions
