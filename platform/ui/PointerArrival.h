#pragma once
// A pointer that rests meets what comes up under it. The window system reports a pointer move
// only when the pointer moves, so a picture or a window that is shown, raised or uncovered under
// a resting pointer never hears of it: a hover picture that takes the next press (Stop, a help
// page's buttons) never comes, and the press does nothing. So whenever what lies under the
// pointer may have changed (a widget shown, hidden, raised or lowered, a window the pointer
// enters, a button released) the control under the pointer hears a move at its place, unless it
// heard the last one there, as window systems that report a move on such a change do; and a
// press at a place whose control has not heard the pointer arrive is preceded by that move.
// One rule for every window of the program.

namespace ui {

// From now on, for the whole program; later calls change nothing.
void reportPointerArrivals();

// While one lives, no arrival is reported: a blocking pause handles no input. What changed
// meanwhile is reported when the last one goes.
class PointerArrivalsHeld {
public:
    PointerArrivalsHeld();
    ~PointerArrivalsHeld();
    PointerArrivalsHeld(const PointerArrivalsHeld&) = delete;
    PointerArrivalsHeld& operator=(const PointerArrivalsHeld&) = delete;
};

}  // namespace ui
