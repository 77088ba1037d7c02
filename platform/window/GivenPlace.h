#pragma once
// The one rule that brings a window the program places, its own or another program's, to the last
// place the program gave it, whatever a window manager makes of the requests on the way. A manager
// answers late; a busy one merges requests that wait and answers one of them only (fvwm3 answered
// one move of a slide's last steps and none after it), drops a request that comes while it maps the
// window, or maps a framed window lower than asked (fvwm). So once the manager has mapped the window,
// and whenever it has said nothing of the window for a while (kQuiet), a window that stands
// elsewhere than its given place is asked there again, a bounded number of times (kAsksAgain): a
// manager that keeps a window elsewhere by a rule of its own (on the screen, at its edge) keeps it.
// Only the program changes a place it gave; a window that follows the moves of others (the main
// window, which the user moves too) takes the place they give it as its own.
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
    // The program gives the window the place `at`: it is brought there, with every ask afresh.
    void give(Place at) {
        place_ = at;
        asksLeft_ = kAsksAgain;
    }
    // The window is shown again: a manager may map it elsewhere, and is asked afresh.
    void shown() { asksLeft_ = kAsksAgain; }
    // Others put the window at `at` and the program goes along: that is its place now, and nothing
    // is asked.
    void follow(Place at) {
        place_ = at;
        asksLeft_ = 0;
    }
    // The place the program gave, if it gave one.
    const std::optional<Place>& place() const { return place_; }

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
};

}  // namespace platform::window
