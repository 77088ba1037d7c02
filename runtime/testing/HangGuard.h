#pragma once
// How long a test waits for something that should end promptly (a program told to stop, a
// playback told to close) before it calls it a hang: ten times a 100 ms aim. Under the
// sanitizers a process starts and ends more slowly by itself (above all the leak check of a
// windowed program), so the guard is wider there. Speed itself is measured by the benchmarks.
#include <chrono>

namespace testkit {

// g++ says so with __SANITIZE_ADDRESS__, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define TESTKIT_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESTKIT_UNDER_ASAN 1
#endif
#endif

// kRunGuard: how long a test waits for a program to do a short job and end by itself (starting,
// working, the leak check and the exit), on a machine that may be busy with other builds: there a
// sanitized windowed program took up to half a minute to show its window, and a windowed program
// on a display of its own took up to 2 s to end after it was told to stop.
#if defined(TESTKIT_UNDER_ASAN)
inline constexpr std::chrono::milliseconds kHangGuard{15000};
inline constexpr std::chrono::milliseconds kRunGuard{60000};
#else
inline constexpr std::chrono::milliseconds kHangGuard{1000};
inline constexpr std::chrono::milliseconds kRunGuard{20000};
#endif

// kManagerGuard: how long a window test waits for a window manager to come up, or to answer what a
// program asks of it (a map, a place, a restack). A manager is no sanitized program, but on a
// machine busy with other builds the system stops and continues it like any other: it then takes
// tens of seconds for what it does in a fraction of one on a quiet machine.
inline constexpr std::chrono::milliseconds kManagerGuard{120000};

}  // namespace testkit
