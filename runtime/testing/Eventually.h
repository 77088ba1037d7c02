#pragma once
// Waiting in a test for something another process or the system does.
#include <chrono>
#include <functional>
#include <thread>

namespace testkit {

// Polls `done` every 2 ms until it holds or `timeout` has passed; true when it held. It reads
// nothing of its own meanwhile (no event loop runs): what comes for this program waits unread.
inline bool eventually(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace testkit
