#pragma once
// The windows the link keeps above others, kept there also where a window manager does not give
// them the state (fvwm, as it comes, ignores every layer a program asks for, by the state or the
// older hints; wmaker takes it only from a window it has taken, and another program's window may
// lose it as its own program shows it): such a window is asked for the state again and raised
// whenever another program's window comes over it.
#include <X11/Xlib.h>

namespace platform::window::link::above {

// From now on the window is kept above others (`above`), or no longer.
void keep(Display* d, Window w, bool above);

void heard(Display* d, const XEvent& e);
long reportsWanted(Window w);
void forget(Window w);
void forgetAll();

}  // namespace platform::window::link::above
