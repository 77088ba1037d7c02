#pragma once
// The one rule for the places the program gives windows, its own or another program's: what the
// program brings back is a place it asked that the manager lost. A manager answers late; a busy
// one merges requests that wait and answers one of them only (fvwm3 answered one move of a slide's
// last steps and none after it), drops a request that comes while it maps the window, or maps a
// window elsewhere than asked (fvwm maps a framed window lower). So once the manager has mapped
// the window, and whenever it has said nothing of the window for a while (kQuiet), a window that
// stands elsewhere than its given place is asked there again, a bounded number of times
// (kAsksAgain): a manager that keeps a window elsewhere by a rule of its own (on the screen, at its
// edge) keeps it. The one clock of that while is here; the program looks when it runs out.
// A move that nobody in the program asked for, of a window the user may move (the main window, the
// help pages: by a title bar's drag, a pager, a tool), is that window's new place, never brought
// back. A window tied to another (the panels and the oscilloscope follow the main window) keeps the
// place the program gave it.
#include <algorithm>
#include <chrono>
#include <optional>

#include "platform/window/Asking.h"

namespace platform::window {

// A window's own top-left corner on the screen, inside any frame a manager drew around it.
struct Place {
    int x = 0, y = 0;
    friend bool operator==(const Place&, const Place&) = default;
};

class GivenPlace {
public:
    using Clock = std::chrono::steady_clock;

    // The program gives the window the place `at`: it is brought there, with every ask afresh.
    void give(Place at) {
        place_ = at;
        asksLeft_ = kAsksAgain;
    }
    // The window is shown again: a manager may map it elsewhere, and is asked afresh.
    void shown() { asksLeft_ = kAsksAgain; }
    // From now on the user may move the window.
    void letUserMove() { userMoves_ = true; }
    // Someone other than the program moved the window to `at` once the manager had mapped it: the
    // new place of a window the user may move, where nothing is asked; a window tied to another
    // keeps its given place.
    void movedByOthers(Place at) {
        if (!userMoves_) return;
        place_ = at;
        asksLeft_ = 0;
    }
    // The place the program gave, if it gave one.
    const std::optional<Place>& place() const { return place_; }

    // The manager was asked for the window's place, or said something of the window, at `at`.
    void heard(Clock::time_point at) { heard_ = at; }
    // How long after `now` the manager will have said nothing of the window for kQuiet (zero: it
    // has by now).
    Clock::duration untilQuiet(Clock::time_point now) const {
        return std::max(heard_ + kQuiet - now, Clock::duration::zero());
    }

    // The manager has mapped the window, or said nothing of it for a while, and the window stands
    // at `standing`: whether the given place is to be asked again (each time counts).
    bool askAgain(Place standing) {
        if (!place_ || standing == *place_ || asksLeft_ == 0) return false;
        --asksLeft_;
        return true;
    }

private:
    std::optional<Place> place_;
    int asksLeft_ = 0;
    bool userMoves_ = false;
    Clock::time_point heard_;
};

}  // namespace platform::window
