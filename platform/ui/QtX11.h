#pragma once
// Qt's own connection to the X server, for the few requests that must reach the server in order
// with Qt's own (a window's state before Qt maps it, a window's place as Qt knows it).
#include <xcb/xcb.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace ui {

// Qt's connection; nullptr when the windows are not on X.
xcb_connection_t* qtXcbConnection();

// The root window of Qt's screen; XCB_WINDOW_NONE when the windows are not on X.
xcb_window_t rootWindow();

// A round trip on Qt's connection: the server has carried out every request Qt made so far before
// another connection's next request (the program's link to the window manager looks at a window
// that Qt has just unmapped).
void serverHasQtRequests();

// The atom of that name, on the connection `c` (made when the server has none yet).
xcb_atom_t internAtom(xcb_connection_t* c, const char* name);

// Whether the server has the window mapped now (asked on Qt's connection).
bool mappedNow(xcb_window_t window);

// The 32-bit items of the window's property (of any type: atoms, cardinals, windows); none when
// it has no such property.
std::vector<uint32_t> propertyItems(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property);
// The same for several properties at once, in one round trip.
std::vector<std::vector<uint32_t>> propertyItems(xcb_connection_t* c, xcb_window_t window,
                                                 std::initializer_list<xcb_atom_t> properties);

// Sends the made-up report `event` (an xcb event of any kind) to `destination` on Qt's connection:
// with no event mask, to the client that made the window only (Qt reads it after everything that
// came before); with a mask, to the clients that select it there (a window manager on the root).
template <class Event>
void sendReport(xcb_window_t destination, uint32_t mask, const Event& event) {
    static_assert(sizeof(Event) <= 32);
    xcb_connection_t* c = qtXcbConnection();
    if (!c) return;
    char sent[32] = {};  // the server takes 32 bytes, whatever the event's size
    std::memcpy(sent, &event, sizeof event);
    xcb_send_event(c, 0, destination, mask, sent);
    xcb_flush(c);
}

// Gives the window the states named (such as "_NET_WM_STATE_SKIP_TASKBAR"): in its _NET_WM_STATE
// property, which a window manager reads when it takes the window, and asked of a manager that
// has taken it already (another program may have shown it first). Nothing is done while the
// property lists them all: a caller that asks again at each change of the property would else
// be woken by its own change, again and again.
void addNetWmStates(xcb_window_t window, std::initializer_list<const char*> states);

// Asks the manager that has taken the window to take the state away, while the window's
// _NET_WM_STATE property lists it.
void dropNetWmState(xcb_window_t window, const char* state);

}  // namespace ui
