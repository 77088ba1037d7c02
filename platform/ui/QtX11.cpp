/*
 * Queries and changes window state over the X connection that Qt already holds, waiting for the
 * server's answer at each query. qtXcbConnection supplies that connection and gives null off X;
 * internAtom and propertyItems use the one they are passed unchecked, so callers test it first.
 * addNetWmStates and dropNetWmState both read _NET_WM_STATE, compare atoms and pass the request to
 * the manager link, but only the first writes the property itself.
 */
#include "platform/ui/QtX11.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/window/ManagerLink.h"

namespace ui {

xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    // A failed request has no reply and yields XCB_ATOM_NONE; the reply is the caller's to free,
    // and free accepts null.
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

xcb_connection_t* qtXcbConnection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow() {
    xcb_connection_t* c = qtXcbConnection();
    return c ? xcb_setup_roots_iterator(xcb_get_setup(c)).data->root : xcb_window_t{XCB_WINDOW_NONE};
}

// The focus answer itself is thrown away: the server handles one client's requests in order, so
// its arrival proves that the earlier ones were carried out.
void serverHasQtRequests() {
    if (xcb_connection_t* c = qtXcbConnection()) std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

bool mappedNow(xcb_window_t window) {
    xcb_connection_t* c = qtXcbConnection();
    xcb_get_window_attributes_reply_t* reply =
        c ? xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr) : nullptr;
    // A mapped window whose parent is unmapped counts as mapped too; a failed query or no
    // connection gives false.
    const bool mapped = reply && reply->map_state != XCB_MAP_STATE_UNMAPPED;
    std::free(reply);
    return mapped;
}

std::vector<std::vector<uint32_t>> propertyItems(xcb_connection_t* c, xcb_window_t window,
                                                 std::initializer_list<xcb_atom_t> properties) {
    // Every question goes out before the first answer is read.
    std::vector<xcb_get_property_cookie_t> asked;
    // The length counts 32-bit units: at most 1024 items of a property are read.
    for (const xcb_atom_t property : properties) asked.push_back(xcb_get_property(c, 0, window, property, XCB_ATOM_ANY, 0, 1024));
    std::vector<std::vector<uint32_t>> all;
    for (const xcb_get_property_cookie_t cookie : asked) {
        std::vector<uint32_t>& items = all.emplace_back();
        if (xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr)) {
            // A missing property or one of another format leaves its list empty but in place, so
            // list i always belongs to property i.
            if (reply->format == 32) {
                const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
                // The length is in bytes: 12 bytes make 3 items.
                items.assign(data, data + xcb_get_property_value_length(reply) / 4);
            }
            std::free(reply);
        }
    }
    return all;
}

std::vector<uint32_t> propertyItems(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
    return propertyItems(c, window, {property}).front();
}

void addNetWmStates(xcb_window_t window, std::initializer_list<const char*> states) {
    xcb_connection_t* c = qtXcbConnection();
    if (!c) return;
    const xcb_atom_t property = internAtom(c, "_NET_WM_STATE");
    const std::vector<xcb_atom_t> atoms = propertyItems(c, window, property);
    const auto has = [&atoms, c](const char* name) {
        return std::find(atoms.begin(), atoms.end(), internAtom(c, name)) != atoms.end();
    };
    // Past this line at least one state is missing. With the taskbar state listed and the pager
    // state not, only the pager atom is requested and appended.
    if (std::all_of(states.begin(), states.end(), has)) return;
    std::vector<xcb_atom_t> missing;
    for (const char* name : states) {
        if (!has(name)) missing.push_back(internAtom(c, name));
        platform::window::askManagerForState(window, name, true);
    }
    // Appended, not written back whole: another program (the one that shows the window) may add a
    // state of its own between this look at the property and this change, and keeps it.
    xcb_change_property(c, XCB_PROP_MODE_APPEND, window, property, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(missing.size()), missing.data());
    xcb_flush(c);
}

void dropNetWmState(xcb_window_t window, const char* state) {
    xcb_connection_t* c = qtXcbConnection();
    if (!c) return;
    const xcb_atom_t property = internAtom(c, "_NET_WM_STATE");
    const xcb_atom_t a = internAtom(c, state);
    const std::vector<xcb_atom_t> atoms = propertyItems(c, window, property);
    // The property is only read here; the change is left to the manager.
    if (std::find(atoms.begin(), atoms.end(), a) == atoms.end()) return;
    platform::window::askManagerForState(window, state, false);
}

}  // namespace ui
