// Qt's headers come before Xlib's, whose macros (Bool, Status) clash with them.
#include "platform/window/Trace.h"

#include "platform/window/link/ShowWaits.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <map>
#include <vector>

#include "platform/window/ManagerLink.h"
#include "platform/window/XManager.h"
#include "platform/window/XTree.h"
#include "platform/window/link/AboveOthers.h"
#include "platform/window/link/Places.h"
#include "platform/window/link/States.h"
#include "platform/window/link/Workspaces.h"

namespace platform::window::link::shows {

namespace {

// What the link does once the window manager has let go of a window that it is withdrawing:
// nothing; the show that came meanwhile, which was held; or, for a window of this program that Qt
// showed meanwhile, Qt's map made again if the manager dropped it.
enum class AfterWithdrawal { Nothing, Show, ShowOnTop, MapIfDropped };

// A window hidden while a window manager had it, until the manager has let go of it, and what is
// held for then.
struct Withdrawal {
    AfterWithdrawal after = AfterWithdrawal::Nothing;
    Clock::time_point heldSince;  // when `after` was held
};
std::map<Window, Withdrawal>& withdrawing() {
    static std::map<Window, Withdrawal> windows;
    return windows;
}

// Windows whose show waits for the window manager. Until the manager has mapped one, its map may
// have been dropped, and is asked again at each look (a second apart) after the first that found it
// waiting, kAsksAgain looks at most. Another program's window that the link shows is followed on
// the reports until the manager has shown it: then a window shown on top is raised, and its place
// looked at. One of the program's own that Qt shows (`own`) is followed until a look finds it
// mapped, or Qt hides it (forgetOwnShow): a manager may unmap it again right after it mapped it
// (fluxbox at a restore), so no report of a map ends its watch.
struct ShowWatch {
    bool raise = false;
    bool own = false;
    bool seen = false;  // a look found it waiting: the manager has had a whole second since the show
    int looksLeft = kAsksAgain;
    bool taken = false;  // another program's window mapped since the show: never asked again, whatever
                         // comes of it since (its program may hide it)
};
std::map<Window, ShowWatch>& showing() {
    static std::map<Window, ShowWatch> windows;
    return windows;
}

// Whether the window manager has let go of a window withdrawn from it, as the rules for clients
// have it: it has marked the window withdrawn (or taken its state away) and, when it had put the
// window into a frame of its own, given it back to the root. A window that is gone is let go.
bool letGo(Display* d, Window w) {
    if (managed(d, w)) return false;
    std::vector<Window> children;
    Window parent = None;
    return !queryTree(d, w, children, &parent) || parent == DefaultRootWindow(d);
}

// Whether the window manager is through with the withdrawal of a window: it has let go of the
// window, or the window is mapped again (the manager took a map that came meanwhile). Managers
// take the window's state and workspace away after they gave it back to the root, and mark it
// withdrawn last: what is held for the withdrawal waits for that mark.
bool withdrawalOver(Display* d, Window w) { return letGo(d, w) || isMapped(d, w); }

// Whether a window manager runs and dropped the map of the window that was asked of it: it neither
// mapped it nor minimised it. Untaken (pekwm leaves about one in a hundred new windows unmapped and
// untaken), or marked shown and left unmapped (fluxbox on a busy machine now and then takes a map
// request so). A window that the manager is still withdrawing waits for that instead. A window on a
// workspace not shown is no dropped map: a manager may keep the windows of such a workspace
// unmapped in the normal state (sawfish does), and one asked to map such a window may show its
// workspace, undoing the user's switch.
bool mapDropped(Display* d, Window w) {
    return managerTakesRequests(d) && !withdrawing().contains(w) && !isMapped(d, w) && wmState(d, w) != IconicState &&
           workspaces::onShownWorkspace(d, w);
}

// Tells a window manager not to give the window the focus when it maps it: a user time of 0, on
// the window that carries the program's user times (a window of its own that the program may name)
// or else on the window itself.
void notFocusedWhenShown(Display* d, Window w) {
    const auto timeWindow = cardinals(d, w, atom(d, "_NET_WM_USER_TIME_WINDOW"), XA_WINDOW);
    const Window carrier = timeWindow.empty() ? w : static_cast<Window>(timeWindow[0]);
    const long never = 0;
    XChangeProperty(d, carrier, atom(d, "_NET_WM_USER_TIME"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&never), 1);
}

// Once the window manager has shown a window whose show is watched: a window shown on top is put
// above the others of its layer, as a pager asks (a manager may ignore a plain raise of a window
// that is not the active program's, and may map one that does not take the focus below the active
// window), and the window's place is looked at. True when the watch is over so.
bool seenShown(Display* d, Window w) {
    const auto found = showing().find(w);
    if (found == showing().end() || !shownByManager(d, w)) return false;
    const bool raise = found->second.raise;
    showing().erase(found);
    selectReports(d, w);
    WINDOW_TRACE << traceName(w) << "shown by the manager";
    if (raise) askManager(d, w, "_NET_RESTACK_WINDOW", {2 /* a pager asks */, static_cast<long>(None), Above});
    places::lookAt(d, w);
    return true;
}

// Watches the show of a window until the manager has shown it (a window shown on top is raised
// then), asking its map again where the manager dropped it.
void watchShow(Display* d, Window w, bool raise, bool own = false) {
    showing()[w] = ShowWatch{.raise = raise, .own = own};
    answerAwaited();
    selectReports(d, w);
}

// Shows the window now (see show), at its given place (one asked while a manager was withdrawing
// the window may have been dropped), giving it back the states kept at its hide. On a bare server
// that is all; under a manager the show is watched until the manager has shown the window.
void showGivingStatesBack(Display* d, Window w, bool onTop) {
    states::giveBack(d, w);
    if (onTop) above::keep(d, w, true, states::Map::NotAsked);
    places::toGivenAsShown(d, w);
    if (onTop) notFocusedWhenShown(d, w);
    XMapWindow(d, w);
    if (onTop) XRaiseWindow(d, w);
    WINDOW_TRACE << traceName(w) << "map asked" << (onTop ? ", on top" : "");
    if (!managerTakesRequests(d)) return;
    // Watched before the look, so that no report between the two is missed.
    watchShow(d, w, onTop && followsDesktopRules(d));
    seenShown(d, w);
}

// What comes once the window manager has let go of a window that it was withdrawing, or once the
// link has given up waiting for that: the withdrawal is over, and what was held for it is done.
void endWithdrawal(Display* d, Window w) {
    const auto found = withdrawing().find(w);
    if (found == withdrawing().end()) return;
    const AfterWithdrawal after = found->second.after;
    withdrawing().erase(found);
    selectReports(d, w);
    switch (after) {
    case AfterWithdrawal::Nothing:
        break;
    case AfterWithdrawal::Show:
        showGivingStatesBack(d, w, false);
        break;
    case AfterWithdrawal::ShowOnTop:
        showGivingStatesBack(d, w, true);
        break;
    case AfterWithdrawal::MapIfDropped:
        if (isMapped(d, w)) break;
        WINDOW_TRACE << traceName(w) << "map made again after the withdrawal";
        XMapWindow(d, w);
        break;
    }
}

// Holds the show `after` of a window that the window manager is still withdrawing: a manager
// still at the withdrawal when a show comes takes it as a part of the withdrawal, and drops it
// (icewm leaves the window unmapped), or the place asked (openbox), or the keep-above state. The
// show is made when the manager's report that it let go comes. False when no withdrawal holds the
// window up: the show can be made now.
bool holdShow(Display* d, Window w, AfterWithdrawal after) {
    const auto found = withdrawing().find(w);
    if (found == withdrawing().end()) return false;
    // Its report not read yet, or no manager to report it any more.
    if (withdrawalOver(d, w) || !managerTakesRequests(d)) {
        endWithdrawal(d, w);  // nothing was held yet
        return false;
    }
    found->second = {after, Clock::now()};
    WINDOW_TRACE << traceName(w) << "show held for the withdrawal";
    answerAwaited();
    return true;
}

// Follows the manager's withdrawal of a window withdrawn while it had the window; one it has not
// taken needs none.
void followWithdrawal(Display* d, Window w) {
    withdrawing()[w] = {};
    // Watched before the look, so that no report of the withdrawal is missed.
    selectReports(d, w);
    if (!managerTakesRequests(d) || !managed(d, w)) endWithdrawal(d, w);
}

// A watched show's window was mapped: taken, never asked again, whatever comes of it since (its
// program may hide it).
void taken(ShowWatch& watch) { watch.taken = true; }

}  // namespace

void show(Display* d, Window w, bool onTop) {
    if (!holdShow(d, w, onTop ? AfterWithdrawal::ShowOnTop : AfterWithdrawal::Show)) showGivingStatesBack(d, w, onTop);
}

void withdrawKeepingStates(Display* d, Window w) {
    showing().erase(w);
    withdrawing().erase(w);
    if (managerTakesRequests(d) && managed(d, w)) states::keepForNextShow(d, w);
    followWithdrawal(d, w);
    WINDOW_TRACE << traceName(w) << "withdrawn";
    XWithdrawWindow(d, w, DefaultScreen(d));
}

// A map asked that the manager has yet to carry out counts: a manager may hold it for seconds (fvwm
// while the user drags a window), and a move meanwhile is to reach the window.
bool shownOrHeld(Display* d, Window w) {
    const auto held = withdrawing().find(w);
    return isMapped(d, w) || mapAsked(w) ||
           (held != withdrawing().end() &&
            (held->second.after == AfterWithdrawal::Show || held->second.after == AfterWithdrawal::ShowOnTop));
}

bool mapAsked(Window w) {
    const auto found = showing().find(w);
    return found != showing().end() && !found->second.own && !found->second.taken;
}

// A withdrawal is over once the manager is through with it, and what was held for it comes; a
// watched show is over once the manager has shown the window, and a map before that marks it taken.
void heard(Display* d, const XEvent& e) {
    const Window w = e.xany.window;
    if (withdrawing().contains(w) && withdrawalOver(d, w)) endWithdrawal(d, w);
    const auto found = showing().find(w);
    if (found == showing().end() || found->second.own || seenShown(d, w)) return;
    if (e.type == MapNotify) taken(found->second);  // mapped, not yet viewable (on a workspace not shown)
}

long reportsWanted(Window w) {
    long mask = NoEventMask;
    if (withdrawing().contains(w)) mask |= StructureNotifyMask | PropertyChangeMask;
    if (showing().contains(w)) mask |= StructureNotifyMask | PropertyChangeMask | VisibilityChangeMask;
    return mask;
}

// A show held for a withdrawal is made once no manager runs any more, or none has let go within
// kWithdrawn. A watched show not yet taken is looked at each second from the second look that
// finds it: mapped by now, it is taken; where the manager dropped its map, the map is asked again;
// every look counts, so that the looks end whatever the manager does.
void actOnOverdue(Display* d, Clock::time_point now) {
    // Looked at one by one: a look may answer reports that end a wait.
    std::vector<Window> held, due;
    const bool managerGone = !managerTakesRequests(d);
    for (const auto& [w, withdrawal] : withdrawing())
        if (withdrawal.after != AfterWithdrawal::Nothing && (managerGone || now - withdrawal.heldSince >= kWithdrawn))
            held.push_back(w);
    for (auto& [w, watch] : showing()) {
        if (!watch.taken && watch.looksLeft > 0 && watch.seen) due.push_back(w);
        watch.seen = true;
    }
    for (const Window w : held) guarded(w, endWithdrawal);
    for (const Window w : due)
        guarded(w, [](Display* d, Window w) {
            const auto watch = showing().find(w);
            if (watch == showing().end()) return;
            --watch->second.looksLeft;
            if (isMapped(d, w) && watch->second.own) {
                showing().erase(watch);
                selectReports(d, w);
            } else if (isMapped(d, w)) {
                taken(watch->second);
            } else if (mapDropped(d, w)) {
                WINDOW_TRACE << traceName(w) << "map dropped by the manager: asked again";
                XMapWindow(d, w);
            }
        });
}

bool awaited() {
    return std::any_of(withdrawing().begin(), withdrawing().end(),
                       [](const auto& held) { return held.second.after != AfterWithdrawal::Nothing; }) ||
           std::any_of(showing().begin(), showing().end(),
                       [](const auto& shown) { return !shown.second.taken && shown.second.looksLeft > 0; });
}

void forget(Window w) {
    withdrawing().erase(w);
    showing().erase(w);
}

void forgetAll() {
    withdrawing().clear();
    showing().clear();
}

}  // namespace platform::window::link::shows

namespace platform::window {

void watchOwnWithdrawal(uint64_t id) {
    if (id != 0) link::guarded(id, link::shows::followWithdrawal);
}

void showOwnAfterWithdrawal(uint64_t id) {
    if (id != 0)
        link::guarded(id, [](Display* d, Window w) { link::shows::holdShow(d, w, link::shows::AfterWithdrawal::MapIfDropped); });
}

// Not looked at now: Qt's hide before this show may not have reached the server yet, which would
// then still have the window shown. The looks to come decide.
void watchOwnShow(uint64_t id) {
    if (id != 0)
        link::guarded(id, [](Display* d, Window w) {
            if (managerTakesRequests(d)) link::shows::watchShow(d, w, false, true);
        });
}

void forgetOwnShow(uint64_t id) {
    if (id != 0)
        link::guarded(id, [](Display* d, Window w) {
            link::shows::showing().erase(w);
            link::selectReports(d, w);
        });
}

}  // namespace platform::window
