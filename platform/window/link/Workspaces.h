#pragma once
// The workspaces a window is on, in every record of them that a window manager reads.
#include <X11/Xlib.h>

#include "platform/window/ManagerLink.h"
#include "platform/window/link/States.h"

namespace platform::window::link::workspaces {

// Puts the window onto workspaces, as the desktop rules have it: the window carries their numbers,
// which a manager reads when it takes the window (hidden, or mapped a moment ago), and a manager
// that has taken it already is asked by a client message. Both, as whether it has taken the window
// can change meanwhile, and managers differ in what they leave on a window they let go. The request
// names one workspace, the first (a manager that lists several puts the one shown first). Onto
// every workspace the window is made sticky as well, as a manager may put a window there only by
// that state (pekwm); onto others a sticky window gives the state up first. A manager that keeps a
// record of its own (ctwm) gets it written first (see recordOfManager). A window about to be mapped
// (`beforeMap`) only carries them: no manager holds it yet. One that no manager has taken yet carries
// no number when it goes onto the workspace shown alone (see putOntoWorkspaces). The sticky state is
// set as `map` has it (States.h). Nothing for an empty list.
void putOntoWorkspaces(Display* d, Window w, const WorkspaceList& desktops, states::Map map, bool beforeMap = false);

// Whether the window is on the workspace shown, as the desktop rules number them: on it, on every
// one, or on none that a manager names.
bool onShownWorkspace(Display* d, Window w);

}  // namespace platform::window::link::workspaces
