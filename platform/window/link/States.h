#pragma once
// The states of a window (_NET_WM_STATE: kept above, off the taskbar, ...) as the link asks for them,
// and those kept for a window that the link hid, which a manager takes away as it lets go of it.
#include <X11/Xlib.h>

#include "platform/window/link/Link.h"

namespace platform::window::link::states {

// Asks a window manager that follows the desktop rules to add the state `item` to the window or to
// take it away, as a normal program asks.
void askState(Display* d, Window w, Atom item, bool on);
bool hasState(Display* d, Window w, const char* name);
// Adds or removes a state of the window (such as _NET_WM_STATE_ABOVE). Without a window manager,
// or before one has taken the window, the window's own state property holds it: a manager reads it
// when it takes the window. A manager that has taken it, or takes it while this runs, answers the
// request that follows; none goes out for a window about to be mapped (`ask` false), which no
// manager holds yet.
void setState(Display* d, Window w, const char* name, bool on, bool ask = true);
// The window is withdrawn while a manager has it: its states, as the manager kept them, are kept
// for its next show. Not those that a manager gives a shown window alone: minimised, focused, the
// attention mark.
void keepForNextShow(Display* d, Window w);
// Gives the window the states kept at its hide that it lacks, while no manager has taken it.
void giveBack(Display* d, Window w);

void forget(Window w);
void forgetAll();

}  // namespace platform::window::link::states
