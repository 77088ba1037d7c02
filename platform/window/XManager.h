#pragma once
// Whether a window manager runs on the display, as the X server has it.
#include <X11/Xlib.h>

namespace platform::window {

// A window manager takes the root's structure requests (the maps, moves and restacks of top-level
// windows) to carry them out itself, and only one client can. Read from the server: a manager that
// ended leaves the names it gave itself behind.
inline bool managerTakesRequests(Display* d) {
    XWindowAttributes root{};
    return XGetWindowAttributes(d, DefaultRootWindow(d), &root) && (root.all_event_masks & SubstructureRedirectMask);
}

}  // namespace platform::window
