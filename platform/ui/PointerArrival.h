#pragma once
// A pointer that rests meets what comes up under it. The window system reports a pointer move
// only when the pointer moves, so a picture or a window that is shown, raised, uncovered or moved
// under a resting pointer never hears of it: a hover picture that takes the next press (Stop, a
// help page's buttons) never comes, and the press does nothing. So whenever what lies under the
// pointer may have changed (a widget shown, hidden, raised or lowered, a window the pointer
// enters or whose place the window system reports, a button released) the control under the
// pointer hears a move at its place, unless the last move reported here went to it at that place;
// and a press at a place whose control has not heard such a move is preceded by that move.

namespace ui {

// From now on, for every window of the program on X11 (elsewhere nothing: only a real pointer
// rests somewhere); later calls change nothing.
void reportPointerArrivals();

// While one lives, no change under the pointer is reported: a blocking pause handles no input.
// What changed meanwhile is reported when the last one goes. A press still brings the move it
// missed (a blocking pause hands on no press).
class PointerArrivalsHeld {
public:
    PointerArrivalsHeld();
    ~PointerArrivalsHeld();
    PointerArrivalsHeld(const PointerArrivalsHeld&) = delete;
    PointerArrivalsHeld& operator=(const PointerArrivalsHeld&) = delete;
};

}  // namespace ui
