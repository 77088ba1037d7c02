#pragma once
// The window manager of a display as the X server has it, and what programs ask of it.
#include <X11/Xlib.h>

#include <initializer_list>

namespace platform::window {

// A window manager takes the root's structure requests (the maps, moves and restacks of top-level
// windows) to carry them out itself, and only one client can. Read from the server: a manager that
// ended leaves the names it gave itself behind.
inline bool managerTakesRequests(Display* d) {
    XWindowAttributes root{};
    return XGetWindowAttributes(d, DefaultRootWindow(d), &root) && (root.all_event_masks & SubstructureRedirectMask);
}

// Asks the window manager for something about the window `w` (`message`, such as "_NET_WM_STATE",
// with its items), as the desktop rules have programs ask: a client message sent to the root,
// which only the manager hears.
inline void askManager(Display* d, Window w, const char* message, std::initializer_list<long> data) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, message, False);
    e.xclient.format = 32;
    int i = 0;
    for (long item : data) e.xclient.data.l[i++] = item;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

}  // namespace platform::window
