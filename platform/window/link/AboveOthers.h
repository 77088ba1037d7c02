#pragma once
// The windows the link keeps above others: the window manager is asked for the keep-above state
// (States.h). Where it does not give a window that state (fvwm, as it comes, ignores every layer a
// program asks for, by the state or the older hints; wmaker takes it only from a window it has
// taken, and another program's window may lose it as its own program shows it), the window is
// asked for the state again and raised whenever another program's window comes over it, keeping
// the desktop's layers as a manager that keeps them does: never over an active window shown full
// screen nor one kept above by its own state, and a bounded number of times over any one window
// between two things the user does (an activation, a click, a full screen begun or ended). It
// never takes the focus nor the pointer: where the pointer rests on another program's window over
// a window that the system keeps above, the raises wait until the pointer has left that window's
// place, as the user works in the window they put there.
#include <X11/Xlib.h>

#include "platform/window/link/Link.h"
#include "platform/window/link/States.h"

namespace platform::window::link::above {

// From now on the window is kept above others (`above`), and raised above them now where it is on
// the workspace shown; or no longer. Its state is set as `map` has it (States.h).
void keep(Display* d, Window w, bool above, states::Map map);

void heard(Display* d, const XEvent& e);
long reportsWanted(Window w);
// Looks again where a raise waits for the pointer and the pointer has left (a warp makes no raw
// move), and where a raise was not carried out within kQuiet: the window is raised again while
// raises are left.
void actOnOverdue(Display* d, Clock::time_point now);
// Looks at the pointer where a raise waits for it to leave a place, as the link asked of the
// program (askPointerLook), and hears its moves again while the raise still waits.
void lookAtPointer(Display* d);
bool awaited();
void forget(Window w);
void forgetAll();

}  // namespace platform::window::link::above
