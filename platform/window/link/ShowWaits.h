#pragma once
// The shows and withdrawals that wait for the window manager: a show held while the manager is still
// withdrawing the window, a show watched until the manager has shown the window, and a map asked
// again where the manager dropped it.
#include <X11/Xlib.h>

#include "platform/window/link/Link.h"

namespace platform::window::link::shows {

// Shows another program's window at its given place, with the states it had when the link hid it;
// on top: kept above the others and raised, without the focus. A show that comes while the manager
// is still withdrawing the window is held until the manager has let go of it (a manager still at
// the withdrawal drops a show that comes meanwhile, or its place); else it is made now and watched
// until the manager has shown the window: then a window shown on top is raised, and the window's
// place looked at (places::lookAt). Nothing waits.
void show(Display* d, Window w, bool onTop);
// Withdraws another program's window, keeping its states for its next show; a show held from
// before is taken back. When a window manager has it, the window is followed until the manager has
// let go of it.
void withdrawKeepingStates(Display* d, Window w);
// Whether the window is mapped, or will be: its show is held, or its map asked of the manager.
bool shownOrHeld(Display* d, Window w);
// Whether the link asked the map of another program's window that the manager has not mapped yet.
bool mapAsked(Window w);

void heard(Display* d, const XEvent& e);
long reportsWanted(Window w);
void actOnOverdue(Display* d, Clock::time_point now);
bool awaited();
void forget(Window w);
void forgetAll();

}  // namespace platform::window::link::shows
