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

// The states that the link wrote into a window's state property itself, or that the window's
// program or its toolkit wrote there before a window manager took the window (Qt writes a window's
// states as it maps it): a manager that read the property before has not taken them, though the
// property names them. Kept from the link's write on until a manager that has taken the window
// (framed it, or marked it taken) writes the property: what it writes is its own.
struct OwnWrite {
    unsigned long request = 0;
    bool heard = false;  // the report of the link's write has come: the next ones are someone else's
    bool taken = false;  // a manager has taken the window, as the reports tell so far
    std::vector<unsigned long> added;
};

std::map<Window, OwnWrite>& ownWrites() {
    static std::map<Window, OwnWrite> windows;
    return windows;
}

Atom stateAtom(Display* d) { return atom(d, "_NET_WM_STATE"); }

// The record of the window's states that are not the manager's, from now on.
OwnWrite& record(Display* d, Window w) {
    const auto [found, first] = ownWrites().try_emplace(w);
    if (first) found->second.taken = managed(d, w);
    // Its reports come only where the link hears the window's property changes by then.
    selectReports(d, w);
    return found->second;
}

// Writes the window's state property: the states `items` appended, or the whole list replaced by
// them. What the link added is remembered until a manager that has taken the window writes it.
void write(Display* d, Window w, const std::vector<unsigned long>& items, int mode) {
    OwnWrite& own = record(d, w);
    const auto written = [&](unsigned long item) { return std::find(items.begin(), items.end(), item) != items.end(); };
    if (mode == PropModeReplace)
        std::erase_if(own.added, [&](unsigned long item) { return !written(item); });
    else
        own.added.insert(own.added.end(), items.begin(), items.end());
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
    return !followsDesktopRules(d) || (map != Map::Asked && !managed(d, w) && !isMapped(d, w));
}

void setState(Display* d, Window w, const char* name, bool on, Map map) {
    const Atom item = atom(d, name);
    if (const auto found = kept().find(w); !on && found != kept().end()) std::erase(found->second, item);
    if (!heldByWindow(d, w, map)) {
        askState(d, w, item, on);
        return;
    }
    if (on && map == Map::ByToolkit) {
        // The toolkit's write to come, and all that the window carries until then, is its program's.
        OwnWrite& own = record(d, w);
        if (own.request == 0) own.heard = true;  // no write of the link's awaits its report
        own.added = cardinals(d, w, stateAtom(d), XA_ATOM);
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

// Reports come in the order of what they report. Of the state property's: the first at or after the
// link's write is its own (an earlier one has an earlier request); one before a manager took the
// window is its program's, and none of the states it names is the manager's; one after that is the
// manager's. A manager takes a window by framing it or marking it taken (WM_STATE), whichever it
// does first, and lets go of it so too.
void heard(Display* d, const XEvent& e) {
    const auto own = ownWrites().find(e.xany.window);
    if (own == ownWrites().end()) return;
    const Window w = own->first;
    if (e.type == ReparentNotify) {
        own->second.taken = e.xreparent.parent != DefaultRootWindow(d);
        return;
    }
    if (e.type != PropertyNotify) return;
    if (e.xproperty.atom == atom(d, "WM_STATE")) {
        own->second.taken = managed(d, w);
        return;
    }
    if (e.xproperty.atom != stateAtom(d)) return;
    if (!own->second.heard) {
        own->second.heard = e.xproperty.serial >= own->second.request;
    } else if (!own->second.taken) {
        own->second.added = cardinals(d, w, stateAtom(d), XA_ATOM);
    } else {
        ownWrites().erase(own);
        selectReports(d, w);
    }
}

long reportsWanted(Window w) {
    return ownWrites().contains(w) ? PropertyChangeMask | StructureNotifyMask : NoEventMask;
}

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
