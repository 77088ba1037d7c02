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

// The states that the link added to a window's state property itself, from that write's request
// on until someone else writes the property: a manager that read the property before the write
// has not taken them, though the property names them.
struct OwnWrite {
    unsigned long request = 0;
    bool heard = false;  // the report of that write has come: the next one is someone else's
    std::vector<unsigned long> added;
};

std::map<Window, OwnWrite>& ownWrites() {
    static std::map<Window, OwnWrite> windows;
    return windows;
}

Atom stateAtom(Display* d) { return atom(d, "_NET_WM_STATE"); }

// Writes the window's state property: the states `items` appended, or the whole list replaced by
// them. What the link added is remembered until someone else writes the property.
void write(Display* d, Window w, const std::vector<unsigned long>& items, int mode) {
    OwnWrite& own = ownWrites()[w];
    const auto written = [&](unsigned long item) { return std::find(items.begin(), items.end(), item) != items.end(); };
    if (mode == PropModeReplace)
        std::erase_if(own.added, [&](unsigned long item) { return !written(item); });
    else
        own.added.insert(own.added.end(), items.begin(), items.end());
    // The write's report comes only where the link hears the window's property changes by then.
    selectReports(d, w);
    own.request = NextRequest(d);
    own.heard = false;
    XChangeProperty(d, w, stateAtom(d), XA_ATOM, 32, mode, reinterpret_cast<const unsigned char*>(items.data()),
                    static_cast<int>(items.size()));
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

bool heldByWindow(Display* d, Window w, Map map) {
    return !followsDesktopRules(d) || (map == Map::NotAsked && !managed(d, w) && !isMapped(d, w));
}

void setState(Display* d, Window w, const char* name, bool on, Map map) {
    const Atom item = atom(d, name);
    if (const auto found = kept().find(w); !on && found != kept().end()) std::erase(found->second, item);
    if (!heldByWindow(d, w, map)) {
        askState(d, w, item, on);
        return;
    }
    // Read and written while the server holds every other client: the window's own program may
    // change its states meanwhile (its taskbar states, as it starts), and keeps them.
    const ServerHeld held(d);
    auto atoms = cardinals(d, w, stateAtom(d), XA_ATOM);
    const bool has = std::find(atoms.begin(), atoms.end(), item) != atoms.end();
    if (on && !has) write(d, w, {item}, PropModeAppend);
    if (!on && has) {
        std::erase(atoms, item);
        write(d, w, atoms, PropModeReplace);
    }
}

bool namedByManager(Display* d, Window w, const char* name) {
    if (!hasState(d, w, name)) return false;
    const auto own = ownWrites().find(w);
    return own == ownWrites().end() || std::find(own->second.added.begin(), own->second.added.end(), atom(d, name)) ==
                                           own->second.added.end();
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
    const auto now = cardinals(d, w, stateAtom(d), XA_ATOM);
    std::vector<unsigned long> missing;
    for (const unsigned long item : found->second)
        if (std::find(now.begin(), now.end(), item) == now.end()) missing.push_back(item);
    if (!missing.empty() && !managed(d, w)) write(d, w, missing, PropModeAppend);
    kept().erase(found);
}

// Reports of the state property come in the order of the writes: the first at or after the link's
// write is its own (an earlier one has an earlier request), any after it someone else's.
void heard(Display* d, const XEvent& e) {
    if (e.type != PropertyNotify || e.xproperty.atom != stateAtom(d)) return;
    const auto own = ownWrites().find(e.xproperty.window);
    if (own == ownWrites().end()) return;
    if (!own->second.heard) {
        own->second.heard = e.xproperty.serial >= own->second.request;
        return;
    }
    ownWrites().erase(own);
    selectReports(d, e.xproperty.window);
}

long reportsWanted(Window w) { return ownWrites().contains(w) ? PropertyChangeMask : NoEventMask; }

void forget(Window w) {
    kept().erase(w);
    ownWrites().erase(w);
}

void forgetAll() {
    kept().clear();
    ownWrites().clear();
}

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
