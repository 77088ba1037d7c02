// Qt's headers come before Xlib's, whose macros (Bool, Status) clash with them.
#include "platform/window/Trace.h"

#include "platform/window/link/Places.h"

#include <X11/Xutil.h>

#include <map>
#include <vector>

#include "platform/window/XManager.h"


namespace platform::window::link::places {

namespace {

// A window that the link placed, and whether it is being brought to its given place: from its last
// given place or show until the link sees it shown there, or has asked as often as the rule allows.
struct Placing {
    GivenPlace place;
    bool bringing = false;
};

std::map<Window, Placing>& placing() {
    static std::map<Window, Placing> windows;
    return windows;
}

QString text(Place p) { return QString("%1,%2").arg(p.x).arg(p.y); }

// Nothing more is asked for this place: the window stands there, is left where the manager keeps
// it, or is hidden.
void settled(Placing& p) { p.bringing = false; }

// Asks the manager once more for the given place of a window that stands at `standing`, as the
// rule allows; settled when the window is at its place or is left where it stands.
void askAgainFrom(Display* d, Window w, Placing& p, Place standing) {
    if (!p.place.place()) return;
    const Place at = *p.place.place();
    if (standing == at) {
        settled(p);
        return;
    }
    if (!p.place.askAgain(standing)) {
        WINDOW_TRACE << traceName(w) << "stays at " << text(standing) << ", not at its place " << text(at);
        settled(p);
        return;
    }
    WINDOW_TRACE << traceName(w) << "stands at " << text(standing) << ": asked again for " << text(at);
    XMoveWindow(d, w, at.x, at.y);
    p.place.heard(Clock::now());
}

// The place is asked for in a way window managers honour: as a position in the size hints, which a
// manager keeps when it maps the window instead of placing it by rules of its own, with the gravity
// that places the window itself there, not a frame that the manager draws around it. The position
// is flagged as the user's (USPosition), not the program's (PPosition): a manager keeps a user's
// place as given, where it may move a program's place onto the screen (openbox puts a window asked
// for off the screen wholly in the screen's corner, as the oscilloscope's place is when the lower
// panel is closed). A manager reads the position only as it maps the window: the hints of a mapped
// window that carry the flags and the gravity already are left alone (the window follows the main
// window's drag with a move each step, and each write holds the server). The program's other hints
// (sizes) stay: read and written while the server holds the window's own program, which may change
// them meanwhile.
void askInHints(Display* d, Window w, Place at) {
    XSizeHints* hints = XAllocSizeHints();
    if (!hints) return;
    const auto readHints = [&] {
        long supplied = 0;
        if (!XGetWMNormalHints(d, w, hints, &supplied)) hints->flags = 0;
    };
    const auto tellsManager = [&] {
        const bool flagged = (hints->flags & (USPosition | PWinGravity)) == (USPosition | PWinGravity) &&
                             hints->win_gravity == StaticGravity;
        return flagged && (isMapped(d, w) || (hints->x == at.x && hints->y == at.y));
    };
    readHints();
    if (!tellsManager()) {
        const ServerHeld held(d);
        readHints();
        hints->flags |= USPosition | PWinGravity;
        hints->x = at.x;
        hints->y = at.y;
        hints->win_gravity = StaticGravity;
        XSetWMNormalHints(d, w, hints);
    }
    XFree(hints);
}

}  // namespace

void give(Display* d, Window w, Place at) {
    Placing& p = placing()[w];
    p.place.give(at);
    p.place.heard(Clock::now());
    p.bringing = true;
    WINDOW_TRACE << traceName(w) << "given " << text(at);
    askInHints(d, w, at);
    selectReports(d, w);
    answerAwaited();
}

void toGivenAsShown(Display* d, Window w) {
    const auto found = placing().find(w);
    if (found == placing().end() || !found->second.place.place()) return;
    Placing& p = found->second;
    p.place.shown();
    p.place.heard(Clock::now());
    p.bringing = true;
    askInHints(d, w, *p.place.place());
    XMoveWindow(d, w, p.place.place()->x, p.place.place()->y);
}

// The show brings the window to its place also where a look while the manager was still to map it
// found it unmapped, and left it as hidden (a busy manager maps it seconds late).
void lookAt(Display* d, Window w) {
    const auto found = placing().find(w);
    if (found == placing().end() || !found->second.place.place()) return;
    found->second.bringing = true;
    if (const auto standing = ownPlace(d, w)) askAgainFrom(d, w, found->second, *standing);
}

// A report of where a window stands: the manager answered, and the window may stand at its place.
// It is there for good only once it is shown: a manager may still map it elsewhere (fvwm maps it
// lower than its place).
void heard(Display* d, const XEvent& e) {
    if (e.type != ConfigureNotify) return;
    const auto found = placing().find(e.xconfigure.window);
    if (found == placing().end() || !found->second.bringing) return;
    Placing& p = found->second;
    p.place.heard(Clock::now());
    // Shown first, then where: a manager that maps the window in between has framed it by then.
    const bool shown = managerTakesRequests(d) ? shownByManager(d, e.xconfigure.window) : isMapped(d, e.xconfigure.window);
    const auto standing = ownPlace(d, e.xconfigure.window);
    WINDOW_TRACE << traceName(e.xconfigure.window) << "report" << (e.xconfigure.send_event ? " (the manager's)" : "")
                 << ", stands at " << (standing ? text(*standing) : QString("?")) << (shown ? ", shown" : "");
    if (standing && p.place.place() == standing && shown) settled(p);
}

// The reports of a window's place while it is brought there, and of its end for as long as the
// link keeps its given place: the link forgets a window that is gone.
long reportsWanted(Window w) { return placing().contains(w) ? StructureNotifyMask : NoEventMask; }

// A shown window that the manager has said nothing of for a while and that stands elsewhere than
// its given place is asked there again; a hidden one is no longer brought there (its next show
// brings it, or the manager's show of it, where the manager has yet to map it).
void actOnOverdue(Display*, Clock::time_point now) {
    std::vector<Window> due;
    for (const auto& [w, p] : placing())
        if (p.bringing && p.place.untilQuiet(now) == Clock::duration::zero()) due.push_back(w);
    for (const Window w : due)
        guarded(w, [](Display* d, Window w) {
            const auto found = placing().find(w);
            if (found == placing().end() || !found->second.bringing) return;
            const auto standing = isMapped(d, w) ? ownPlace(d, w) : std::nullopt;
            if (standing)
                askAgainFrom(d, w, found->second, *standing);
            else
                settled(found->second);
        });
}

bool awaited() {
    for (const auto& [w, p] : placing())
        if (p.bringing) return true;
    return false;
}

void forget(Window w) { placing().erase(w); }
void forgetAll() { placing().clear(); }

}  // namespace platform::window::link::places
