#pragma once
// What the user does with the pointer, as the link hears it: its moves and the presses of its
// buttons, from the server's raw input (XInput 2), which comes to the root whatever window the
// pointer is in and whichever program holds it. Nothing is heard from a server without it.
#include <X11/Xlib.h>

namespace platform::window::link::input {

// From now on hears the pointer's moves (`moves`) and the presses of its buttons (`presses`), or
// no longer.
void hear(Display* d, bool moves, bool presses);

enum class Heard { Nothing, Move, Press };
// What a report of the server tells of the user's input.
Heard heard(Display* d, const XEvent& e);
// Whether a further move of the pointer waits in the connection's queue: a run of moves is looked
// at once, at its last.
bool moveQueued(Display* d);

// The connection goes: nothing is heard on the next one until asked again.
void forgetAll();

}  // namespace platform::window::link::input
