#pragma once
// How long the program waits for a window manager's answer, and how often it asks again: a manager
// answers later than asked, and on a busy machine may drop a request, merge requests that wait and
// answer only one of them, or keep a window elsewhere by a rule of its own. One set of bounds for
// every window, the program's own and another program's.
#include <chrono>

namespace platform::window {

// How often one thing the program asked of a manager (a place given, a map) is asked again at
// most: a manager that drops every such request, or keeps a window elsewhere on purpose, is not
// asked for ever.
inline constexpr int kAsksAgain = 10;

// How long a manager that has taken a request says nothing before the request counts as dropped
// (a place) or not taken (a map), however busy the machine.
inline constexpr auto kQuiet = std::chrono::seconds(1);

// How long a window manager takes at most to let go of a window it withdraws, however busy: one
// that has not by then was replaced or is stuck, and what was held for it is done all the same.
inline constexpr auto kWithdrawn = std::chrono::seconds(10);

}  // namespace platform::window
