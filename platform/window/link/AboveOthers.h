#pragma once
// The windows the link keeps above others, kept there also under a window manager that refuses the
// state (fvwm, as it comes, ignores every layer a program asks for, by the state or the older
// hints): such a window is raised again whenever another program's window comes over it.
#include <X11/Xlib.h>

namespace platform::window::link::above {

// From now on the window is kept above others (`above`), or no longer.
void keep(Display* d, Window w, bool above);

void heard(Display* d, const XEvent& e);
long reportsWanted(Window w);
void forget(Window w);
void forgetAll();

}  // namespace platform::window::link::above
