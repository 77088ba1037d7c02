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
// Whether the window's map is asked, as far as the program that sets a state knows: by itself, or
// by the link. Another program's window may be asked its map by its own program meanwhile. Or not
// yet, by a toolkit that writes the window's states itself as it asks it (`ByToolkit`): a state
// that it writes then needs no write of the link's.
enum class Map { NotAsked, ByToolkit, Asked };
// Whether the window's own properties hold its states (and its workspace) for a manager to read as
// it takes the window: no manager that follows the desktop rules runs, or the window is withdrawn
// and its map not asked. Else they are asked of the manager: the rules let a program write them on
// a withdrawn window alone, and a manager that has read them as it took the window never reads them
// again.
bool heldByWindow(Display* d, Window w, Map map);
// Adds or removes a state of the window (such as _NET_WM_STATE_ABOVE): on the window where it holds
// them (but one that its toolkit adds as it maps it), else asked of the manager.
void setState(Display* d, Window w, const char* name, bool on, Map map);
// Whether the manager names the state on the window: not where the link wrote it there itself, or
// the window's program did before a manager took the window, and no manager that has taken it has
// written the window's states since (a manager that read them before has not taken it).
bool namedByManager(Display* d, Window w, const char* name);
// The window is withdrawn while a manager has it: its states, as the manager kept them, are kept
// for its next show. Not those that a manager gives a shown window alone: minimised, focused, the
// attention mark.
void keepForNextShow(Display* d, Window w);
// Gives the window the states kept at its hide that it lacks, while no manager has taken it.
void giveBack(Display* d, Window w);

void heard(Display* d, const XEvent& e);
long reportsWanted(Window w);
void forget(Window w);
void forgetAll();

}  // namespace platform::window::link::states
