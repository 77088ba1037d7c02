// Qt's headers come before Xlib's, whose macros (Bool, Status) clash with them.
#include "platform/window/Trace.h"

#include <QRect>

#include "platform/window/link/AboveOthers.h"

#include <X11/Xatom.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "platform/window/link/Link.h"
#include "platform/window/link/States.h"

namespace platform::window::link::above {

namespace {

struct Kept {
    std::set<Window> windows;   // kept above others by the link
    bool rootHeard = false;     // the link's connection hears the root's property changes
    int raisesLeft = kAsksAgain;  // raises left in this run of raises
    Clock::time_point lastRaise;  // the last raise
};

Kept& kept() {
    static Kept k;
    return k;
}

// Where the window stands on the screen, and its size.
std::optional<QRect> rectOf(Display* d, Window w) {
    XWindowAttributes a{};
    const auto at = ownPlace(d, w);
    if (!at || !XGetWindowAttributes(d, w, &a)) return std::nullopt;
    return QRect(at->x, at->y, a.width, a.height);
}

// The mark that a program of the system leaves on a window it keeps above others: the system's
// programs leave each other's such windows be (the main window and the oscilloscope's, each kept
// above by its own program, would else raise themselves over each other by turns).
constexpr const char* kKeptMark = "_VELMORA_KEPT_ABOVE";

// A window of this process (a page or a box of the program may stand over its own windows), or one
// that a program of the system keeps above others too.
bool friendly(Display* d, Window w) {
    const auto pid = cardinals(d, w, atom(d, "_NET_WM_PID"), XA_CARDINAL);
    return (!pid.empty() && pid[0] == static_cast<unsigned long>(getpid())) ||
           !cardinals(d, w, atom(d, kKeptMark), XA_CARDINAL).empty();
}

// A window of another program (not one the link keeps above too, nor one another program of the
// system keeps above) that stands over `w`: above it in the manager's stacking, and over a part of
// it. None when there is none.
Window coveredBy(Display* d, Window w, const std::vector<unsigned long>& stacking) {
    const auto at = std::find(stacking.begin(), stacking.end(), w);
    const auto mine = at == stacking.end() ? std::nullopt : rectOf(d, w);
    if (!mine) return None;
    for (auto above = at + 1; above != stacking.end(); ++above) {
        const Window other = static_cast<Window>(*above);
        if (kept().windows.contains(other) || friendly(d, other)) continue;
        if (const auto r = rectOf(d, other); r && mine->intersects(*r)) return other;
    }
    return None;
}

// Each window kept above whose state the manager refused (it has taken the window and does not
// name the state on it) is raised over another program's window that covers it: kAsksAgain times
// at most in a run of raises each within a second (kQuiet) of the one before, so that two programs
// that each raise a window over the other's end; a raise a second after the last starts afresh.
void lookAtStacking(Display* d) {
    std::vector<Window> refused;
    for (const Window w : kept().windows)
        if (isMapped(d, w) && managed(d, w) && !states::hasState(d, w, "_NET_WM_STATE_ABOVE")) refused.push_back(w);
    if (refused.empty()) return;
    const auto stacking = cardinals(d, DefaultRootWindow(d), atom(d, "_NET_CLIENT_LIST_STACKING"), XA_WINDOW);
    for (const Window w : refused) {
        const Window cover = coveredBy(d, w, stacking);
        if (cover == None) continue;
        const auto now = Clock::now();
        if (now - kept().lastRaise >= kQuiet) kept().raisesLeft = kAsksAgain;
        if (kept().raisesLeft == 0) continue;
        --kept().raisesLeft;
        kept().lastRaise = now;
        WINDOW_TRACE << traceName(w) << "covered by 0x" << QString::number(cover, 16)
                     << ", kept above by no state of the manager's: the state asked again, and raised";
        // A manager may take the state now that it has taken the window (wmaker does, where the
        // window's own program took it away as it showed the window); one that takes no layer
        // (fvwm) carries out the raise.
        states::askState(d, w, atom(d, "_NET_WM_STATE_ABOVE"), true);
        XRaiseWindow(d, w);
    }
}

}  // namespace

// The window's end is heard too (see reportsWanted), so that a window gone is forgotten. The
// stacking is looked at when the manager reports it changed (the raise that keepAbove asks changes
// it).
void keep(Display* d, Window w, bool above) {
    if (above) {
        kept().windows.insert(w);
        const long one = 1;
        XChangeProperty(d, w, atom(d, kKeptMark), XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&one), 1);
    } else {
        kept().windows.erase(w);
        XDeleteProperty(d, w, atom(d, kKeptMark));
    }
    selectReports(d, w);
    if (above && !kept().rootHeard) {
        XSelectInput(d, DefaultRootWindow(d), PropertyChangeMask);
        kept().rootHeard = true;
    }
}

long reportsWanted(Window w) { return kept().windows.contains(w) ? StructureNotifyMask : NoEventMask; }

// The manager's stacking changed.
void heard(Display* d, const XEvent& e) {
    if (e.type == PropertyNotify && e.xproperty.window == DefaultRootWindow(d) && !kept().windows.empty() &&
        e.xproperty.atom == atom(d, "_NET_CLIENT_LIST_STACKING"))
        lookAtStacking(d);
}

void forget(Window w) { kept().windows.erase(w); }

void forgetAll() { kept() = {}; }

}  // namespace platform::window::link::above
