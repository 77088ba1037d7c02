#pragma once
// The windows the link keeps above others: the window manager is asked for the keep-above state
// (States.h). Where it does not give a window that state (fvwm, as it comes, ignores every layer a
// program asks for, by the state or the older hints; wmaker takes it only from a window it has
// taken, and another program's window may lose it as its own program shows it), the window is
// asked for the state again and raised whenever another program's window comes over it, keeping
// the desktop's layers as a manager that keeps them does: never over an active window shown full
// screen nor one kept above by its own state, never taking the focus, and a bounded number of
// times over any one window.
#include <X11/Xlib.h>

#include "platform/window/link/Link.h"

namespace platform::window::link::above {

// From now on the window is kept above others (`above`), and raised above them now where it is on
// the workspace shown; or no longer.
void keep(Display* d, Window w, bool above);

void heard(Display* d, const XEvent& e);
long reportsWanted(Window w);
// Looks again where a raise had to wait (the pointer was held by another program), and where a
// raise was not carried out within kQuiet: the pointer held for it is let go, and the window is
// raised again while raises are left.
void actOnOverdue(Display* d, Clock::time_point now);
bool awaited();
void forget(Window w);
void forgetAll();

}  // namespace platform::window::link::above
