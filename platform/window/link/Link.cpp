#include "platform/window/link/Link.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/window/ManagerLink.h"
#include "platform/window/XManager.h"
#include "platform/window/link/AboveOthers.h"
#include "platform/window/link/Places.h"
#include "platform/window/link/ShowWaits.h"
#include "platform/window/link/States.h"

namespace platform::window {

namespace link {

namespace {

struct DisplayCloser {
    void operator()(Display* d) const { XCloseDisplay(d); }
};

// One connection of our own per process, opened on first use; Qt keeps its own.
std::unique_ptr<Display, DisplayCloser>& connection() {
    static std::unique_ptr<Display, DisplayCloser> c;
    return c;
}

std::function<void(int)>& connectionWatch() {
    static std::function<void(int)> watch;
    return watch;
}

std::function<void()>& awaitedWatch() {
    static std::function<void()> watch;
    return watch;
}

std::function<void(std::chrono::milliseconds)>& pointerLookWatch() {
    static std::function<void(std::chrono::milliseconds)> watch;
    return watch;
}

// A part of the link, as the link's connection serves it: each duty it has, or none.
struct Part {
    void (*heard)(Display*, const XEvent&);            // takes a report of the server
    long (*reportsWanted)(Window);                      // the reports it waits for of the window
    void (*actOnOverdue)(Display*, Clock::time_point);  // looks where an answer is overdue
    bool (*awaited)();                                  // whether it awaits answers that look is for
    void (*forget)(Window);                             // the window is gone
    void (*forgetAll)();                                // the connection goes
};

// The parts of the link, one entry each, in the order they are served.
constexpr Part kParts[] = {
    {shows::heard, shows::reportsWanted, shows::actOnOverdue, shows::awaited, shows::forget, shows::forgetAll},
    {places::heard, places::reportsWanted, places::actOnOverdue, places::awaited, places::forget, places::forgetAll},
    {states::heard, states::reportsWanted, nullptr, nullptr, states::forget, states::forgetAll},
    {above::heard, above::reportsWanted, above::actOnOverdue, above::awaited, above::forget, above::forgetAll},
};

// One report of the server, to every part of the link that waits for reports: a window that is
// gone is forgotten, with all that waited for it.
void answer(Display* d, const XEvent& e) {
    if (e.type == DestroyNotify) {
        forget(e.xany.window);
        return;
    }
    for (const Part& part : kParts)
        if (part.heard) part.heard(d, e);
}

}  // namespace

Display* display() {
    auto& c = connection();
    if (!c) {
        c.reset(XOpenDisplay(nullptr));
        if (c && connectionWatch()) connectionWatch()(ConnectionNumber(c.get()));
    }
    return c.get();
}

Atom atom(Display* d, const char* name) { return XInternAtom(d, name, False); }

namespace {

// Waits until the server has answered every request sent, and its errors have come: a round trip,
// made only where a request is still unanswered (a trap around reports that asked nothing, such as
// the pointer's moves, costs none).
void settle(Display* d) {
    if (LastKnownRequestProcessed(d) != NextRequest(d) - 1) XSync(d, False);
}

}  // namespace

ErrorTrap::ErrorTrap(Display* d) : d_(d) {
    settle(d_);
    failed_ = false;
    previous_ = XSetErrorHandler(&ErrorTrap::record);
}

ErrorTrap::~ErrorTrap() {
    settle(d_);
    XSetErrorHandler(previous_);
}

bool ErrorTrap::failed() {
    settle(d_);
    return failed_;
}

int ErrorTrap::record(Display*, XErrorEvent*) {
    failed_ = true;
    return 0;
}

void takeQueued(Display* d) {
    // The trap's last look at the server may read further reports: those are taken too.
    while (XPending(d) > 0) {
        ErrorTrap trap(d);
        while (XPending(d) > 0) {
            XEvent e;
            XNextEvent(d, &e);
            answer(d, e);
        }
    }
}

void forget(Window w) {
    for (const Part& part : kParts) part.forget(w);
}

void selectReports(Display* d, Window w) {
    long wanted = NoEventMask;
    for (const Part& part : kParts)
        if (part.reportsWanted) wanted |= part.reportsWanted(w);
    XSelectInput(d, w, wanted);
}

void answerAwaited() {
    if (awaitedWatch()) awaitedWatch()();
}

void askPointerLook(std::chrono::milliseconds within) {
    if (pointerLookWatch()) pointerLookWatch()(within);
}

bool followsDesktopRules(Display* d) {
    return !cardinals(d, DefaultRootWindow(d), atom(d, "_NET_SUPPORTING_WM_CHECK"), XA_WINDOW).empty();
}

unsigned long wmState(Display* d, Window w) {
    const Atom wmState = atom(d, "WM_STATE");
    const auto items = cardinals(d, w, wmState, wmState);
    return items.empty() ? WithdrawnState : items[0];
}

bool managed(Display* d, Window w) { return wmState(d, w) != WithdrawnState; }

bool isMapped(Display* d, Window w) {
    XWindowAttributes a{};
    return XGetWindowAttributes(d, w, &a) && a.map_state != IsUnmapped;
}

bool shownByManager(Display* d, Window w) {
    XWindowAttributes a{};
    return managed(d, w) && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
}

std::optional<Place> ownPlace(Display* d, Window w) {
    Place at;
    Window child = None;
    if (!XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &at.x, &at.y, &child)) return std::nullopt;
    return at;
}

}  // namespace link

bool windowManagerRuns() {
    Display* d = link::display();
    return d && managerTakesRequests(d);
}

bool managerFollowsDesktopRules() {
    Display* d = link::display();
    return d && managerTakesRequests(d) && link::followsDesktopRules(d);
}

void closeDisplay() {
    for (const link::Part& part : link::kParts) part.forgetAll();
    if (link::connection() && link::connectionWatch()) link::connectionWatch()(-1);
    link::connection().reset();
}

void watchConnection(std::function<void(int fd)> watch) {
    link::connectionWatch() = std::move(watch);
    if (link::connection() && link::connectionWatch()) link::connectionWatch()(ConnectionNumber(link::connection().get()));
}

void takeEvents() {
    if (Display* d = link::connection().get()) link::takeQueued(d);
}

void watchAwaitedAnswers(std::function<void()> awaited) { link::awaitedWatch() = std::move(awaited); }

void actOnOverdueAnswers() {
    Display* d = link::connection().get();
    if (!d) return;
    link::takeQueued(d);
    const auto now = link::Clock::now();
    for (const link::Part& part : link::kParts)
        if (part.actOnOverdue) part.actOnOverdue(d, now);
    // The reports that the looks read meanwhile are taken too: none waits unseen in the
    // connection's queue, where the program's event loop cannot see it coming.
    link::takeQueued(d);
}

void watchPointerLooks(std::function<void(std::chrono::milliseconds within)> look) {
    link::pointerLookWatch() = std::move(look);
}

void lookAtPointer() {
    Display* d = link::connection().get();
    if (!d) return;
    link::takeQueued(d);
    link::above::lookAtPointer(d);
    link::takeQueued(d);
}

bool answersAwaited() {
    return std::any_of(std::begin(link::kParts), std::end(link::kParts),
                       [](const link::Part& part) { return part.awaited && part.awaited(); });
}

}  // namespace platform::window
