// Qt's headers come before Xlib's, whose macros (Bool, Status) clash with them.
#include "platform/window/Trace.h"

#include "platform/window/link/AboveOthers.h"

#include <X11/Xatom.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <vector>

#include "platform/window/link/Link.h"
#include "platform/window/link/States.h"

namespace platform::window::link::above {

namespace {

struct Kept {
    std::set<Window> windows;   // kept above others by the link
    bool rootHeard = false;     // the link's connection hears the root's property changes
    int raisesLeft = kAsksAgain;  // raises left until another window is activated
};

Kept& kept() {
    static Kept k;
    return k;
}

// A window of this process: a page or a box of the program may stand over its own windows.
bool ours(Display* d, Window w) {
    const auto pid = cardinals(d, w, atom(d, "_NET_WM_PID"), XA_CARDINAL);
    return !pid.empty() && pid[0] == static_cast<unsigned long>(getpid());
}

// A window of another program (not one the link keeps above too) that stands above `w` in the
// manager's stacking; None when there is none.
Window coveredBy(Display* d, Window w, const std::vector<unsigned long>& stacking) {
    const auto at = std::find(stacking.begin(), stacking.end(), w);
    if (at == stacking.end()) return None;
    for (auto above = at + 1; above != stacking.end(); ++above) {
        const Window other = static_cast<Window>(*above);
        if (!kept().windows.contains(other) && !ours(d, other)) return other;
    }
    return None;
}

// Each window kept above whose state the manager refused (it has taken the window and does not
// name the state on it) is raised over another program's window that stands above it, a bounded
// number of times until another window is activated: two programs that each raise a window over
// the other's end.
void lookAtStacking(Display* d) {
    std::vector<Window> refused;
    for (const Window w : kept().windows)
        if (isMapped(d, w) && managed(d, w) && !states::hasState(d, w, "_NET_WM_STATE_ABOVE")) refused.push_back(w);
    if (refused.empty()) return;
    const auto stacking = cardinals(d, DefaultRootWindow(d), atom(d, "_NET_CLIENT_LIST_STACKING"), XA_WINDOW);
    for (const Window w : refused) {
        const Window cover = coveredBy(d, w, stacking);
        if (cover == None || kept().raisesLeft == 0) continue;
        --kept().raisesLeft;
        WINDOW_TRACE << traceName(w) << "below 0x" << QString::number(cover, 16)
                     << ", kept above by no state of the manager's: raised";
        XRaiseWindow(d, w);
    }
}

}  // namespace

// The window's end is heard too (see reportsWanted), so that a window gone is forgotten. The
// stacking is looked at when the manager reports it changed (the raise that keepAbove asks changes
// it).
void keep(Display* d, Window w, bool above) {
    if (above)
        kept().windows.insert(w);
    else
        kept().windows.erase(w);
    selectReports(d, w);
    if (above && !kept().rootHeard) {
        XSelectInput(d, DefaultRootWindow(d), PropertyChangeMask);
        kept().rootHeard = true;
    }
}

long reportsWanted(Window w) { return kept().windows.contains(w) ? StructureNotifyMask : NoEventMask; }

// The manager's stacking changed, or another window was activated (which starts the raises
// afresh).
void heard(Display* d, const XEvent& e) {
    if (e.type != PropertyNotify || e.xproperty.window != DefaultRootWindow(d) || kept().windows.empty()) return;
    const bool activated = e.xproperty.atom == atom(d, "_NET_ACTIVE_WINDOW");
    if (activated) kept().raisesLeft = kAsksAgain;
    if (activated || e.xproperty.atom == atom(d, "_NET_CLIENT_LIST_STACKING")) lookAtStacking(d);
}

void forget(Window w) { kept().windows.erase(w); }

void forgetAll() { kept() = {}; }

}  // namespace platform::window::link::above
