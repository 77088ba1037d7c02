#pragma once
// The places the link gives windows (another program's, through ForeignWindow), brought about by the
// rule of GivenPlace: the window is asked again to its given place once the manager has shown it
// and whenever the manager has said nothing of it for a while, where it stands elsewhere.
#include <X11/Xlib.h>

#include "platform/window/GivenPlace.h"
#include "platform/window/link/Link.h"

namespace platform::window::link::places {

// Gives the window the place `at` of its own top-left corner: asked in a way that window managers
// honour (see the .cpp); the caller moves the window there. From now on the window is brought there.
void give(Display* d, Window w, Place at);
// Moves the window to its given place, if it has one, as it is about to be shown; the manager may
// map it elsewhere, and is asked afresh.
void toGivenAsShown(Display* d, Window w);
// The manager has shown the window: where it stands elsewhere than its given place, it is asked
// there again.
void lookAt(Display* d, Window w);

void heard(Display* d, const XEvent& e);
long reportsWanted(Window w);
void actOnOverdue(Display* d, Clock::time_point now);
bool awaited();
void forget(Window w);
void forgetAll();

}  // namespace platform::window::link::places
