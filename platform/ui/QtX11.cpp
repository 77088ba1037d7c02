#include "platform/ui/QtX11.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace ui {

xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

xcb_connection_t* qtXcbConnection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

namespace {

// The states the window's _NET_WM_STATE property lists.
std::vector<xcb_atom_t> netWmStates(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
    std::vector<xcb_atom_t> atoms;
    if (xcb_get_property_reply_t* reply =
            xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_ATOM, 0, 1024), nullptr)) {
        if (reply->format == 32) {
            const auto* items = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            atoms.assign(items, items + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
    }
    return atoms;
}

// Asks a manager that has taken the window to add or remove the state, as a normal program asks.
void askManager(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t state, bool add) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // add or remove, the state, no second one, asked by a normal program
    xcb_client_message_event_t ask{};
    ask.response_type = XCB_CLIENT_MESSAGE;
    ask.format = 32;
    ask.window = window;
    ask.type = property;
    ask.data.data32[0] = add ? 1 : 0;
    ask.data.data32[1] = state;
    ask.data.data32[3] = 1;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&ask));
}

}  // namespace

void addNetWmStates(xcb_window_t window, std::initializer_list<const char*> states) {
    xcb_connection_t* c = qtXcbConnection();
    if (!c) return;
    const xcb_atom_t property = internAtom(c, "_NET_WM_STATE");
    std::vector<xcb_atom_t> atoms = netWmStates(c, window, property);
    const auto has = [&atoms, c](const char* name) {
        return std::find(atoms.begin(), atoms.end(), internAtom(c, name)) != atoms.end();
    };
    if (std::all_of(states.begin(), states.end(), has)) return;
    for (const char* name : states) {
        const xcb_atom_t a = internAtom(c, name);
        if (std::find(atoms.begin(), atoms.end(), a) == atoms.end()) atoms.push_back(a);
        askManager(c, window, property, a, true);
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(atoms.size()), atoms.data());
    xcb_flush(c);
}

void dropNetWmState(xcb_window_t window, const char* state) {
    xcb_connection_t* c = qtXcbConnection();
    if (!c) return;
    const xcb_atom_t property = internAtom(c, "_NET_WM_STATE");
    const xcb_atom_t a = internAtom(c, state);
    const std::vector<xcb_atom_t> atoms = netWmStates(c, window, property);
    if (std::find(atoms.begin(), atoms.end(), a) == atoms.end()) return;
    askManager(c, window, property, a, false);
    xcb_flush(c);
}

}  // namespace ui
