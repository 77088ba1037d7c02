#include "platform/window/link/States.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <map>
#include <vector>

#include "platform/window/ManagerLink.h"
#include "platform/window/XManager.h"

namespace platform::window::link::states {

namespace {

// The states of each window that the link hid while a window manager had it, as the manager kept
// them: a manager takes a window's states away as it lets go of it, and the link's next show gives
// them back before a manager takes the window again (the window's own program, which asked for
// them, may not have read the hide by then: fluxbox keeps the pager's state only as the window
// carries it).
std::map<Window, std::vector<unsigned long>>& kept() {
    static std::map<Window, std::vector<unsigned long>> windows;
    return windows;
}

}  // namespace

void askState(Display* d, Window w, Atom item, bool on) {
    // add : remove, the state, no second state, a normal program asks
    askManager(d, w, "_NET_WM_STATE", {on ? 1 : 0, static_cast<long>(item), 0, 1});
}

bool hasState(Display* d, Window w, const char* name) {
    const auto atoms = cardinals(d, w, atom(d, "_NET_WM_STATE"), XA_ATOM);
    return std::find(atoms.begin(), atoms.end(), atom(d, name)) != atoms.end();
}

void setState(Display* d, Window w, const char* name, bool on, bool ask) {
    const Atom state = atom(d, "_NET_WM_STATE");
    const Atom item = atom(d, name);
    const bool manager = followsDesktopRules(d);
    if (const auto found = kept().find(w); !on && found != kept().end()) std::erase(found->second, item);
    if (!manager || !managed(d, w)) {
        // Read and written while the server holds every other client: the window's own program may
        // change its states meanwhile (its taskbar states, as it starts), and keeps them.
        const ServerHeld held(d);
        auto atoms = cardinals(d, w, state, XA_ATOM);
        const bool has = std::find(atoms.begin(), atoms.end(), item) != atoms.end();
        if (on && !has)
            XChangeProperty(d, w, state, XA_ATOM, 32, PropModeAppend, reinterpret_cast<const unsigned char*>(&item), 1);
        if (!on && has) {
            std::erase(atoms, item);
            XChangeProperty(d, w, state, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(atoms.data()),
                            static_cast<int>(atoms.size()));
        }
    }
    if (manager && ask) askState(d, w, item, on);
}

void keepForNextShow(Display* d, Window w) {
    auto states = cardinals(d, w, atom(d, "_NET_WM_STATE"), XA_ATOM);
    for (const char* shownOnly : {"_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_FOCUSED", "_NET_WM_STATE_DEMANDS_ATTENTION"})
        std::erase(states, atom(d, shownOnly));
    kept()[w] = states;
}

// Appended, as the window's own program may add states meanwhile too.
void giveBack(Display* d, Window w) {
    const auto found = kept().find(w);
    if (found == kept().end()) return;
    const Atom state = atom(d, "_NET_WM_STATE");
    const auto now = cardinals(d, w, state, XA_ATOM);
    std::vector<unsigned long> missing;
    for (const unsigned long item : found->second)
        if (std::find(now.begin(), now.end(), item) == now.end()) missing.push_back(item);
    if (!missing.empty() && !managed(d, w))
        XChangeProperty(d, w, state, XA_ATOM, 32, PropModeAppend, reinterpret_cast<const unsigned char*>(missing.data()),
                        static_cast<int>(missing.size()));
    kept().erase(found);
}

void forget(Window w) { kept().erase(w); }
void forgetAll() { kept().clear(); }

}  // namespace platform::window::link::states

namespace platform::window {

bool hasKeepAbove(uint64_t id) {
    bool above = false;
    link::guarded(id, [&](Display* d, Window w) { above = link::states::hasState(d, w, "_NET_WM_STATE_ABOVE"); });
    return above;
}

void askManagerForState(uint64_t id, const char* state, bool add) {
    if (id != 0)
        link::guarded(id, [&](Display* d, Window w) { link::states::askState(d, w, link::atom(d, state), add); });
}

}  // namespace platform::window
