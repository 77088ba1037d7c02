// The program's link to the window manager, for another program's windows, against bare windows of a private X server, with a window manager or
// without one: under a manager what the link asks for comes later, so the tests wait for it.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock/Clock.h"
#include "platform/window/Asking.h"
#include "platform/window/ForeignWindow.h"
#include "platform/window/testing/Desktop.h"
#include "platform/window/testing/XvfbServer.h"
#include "platform/window/testing/XvfbEnvironment.h"
#include "runtime/testing/HangGuard.h"

// Xlib's macros (None, Bool, ...) clash with GoogleTest's names: included last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using platform::window::ForeignWindow;
using namespace std::chrono_literals;

namespace {

// How long a window manager may take to answer: a bound against a hang only, as a manager on a
// busy machine takes seconds.
constexpr platform::Millis kAnswer = testkit::kManagerGuard;

// How long a test keeps the window manager from its work, as a very busy machine does: longer
// than a second.
constexpr auto kHold = 2s;

// Whether the window carries the state that keeps it above others, where the manager names it.
bool keptAboveAsNamed(Window w) { return testkit::underFvwm() || testkit::keptAbove(w); }

// Whether the running manager gives every window it maps the focus, whatever the window's user
// time asks (fluxbox, pekwm and wmaker do).
bool managerFocusesEveryWindow() {
    const std::string wm = testkit::testWindowManager();
    return wm == "fluxbox" || wm == "pekwm" || wm == "wmaker";
}

// Whether the window itself comes to (x, y) with the size asked, as the X server has it.
bool placedAt(const ForeignWindow& win, const testkit::ScreenRect& asked) {
    return platform::waitFor([&] { return testkit::ownRect(win.id()) == asked; }, kAnswer);
}
bool mappedSoon(const ForeignWindow& win, bool mapped = true) {
    return platform::waitFor([&] { return win.mapped() == mapped && testkit::viewable(win.id()) == mapped; }, kAnswer);
}

[[maybe_unused]] auto* const g_env = ::testing::AddGlobalTestEnvironment(new testkit::XvfbEnvironment);

// Another program's side: a connection of its own with one top-level window.
class OtherProgram {
public:
    OtherProgram() : d_(XOpenDisplay(nullptr)) {}
    // Ends as a program ends, once its windows are gone and the window manager has seen them go:
    // the server gives the next test's program the same window ids, and a manager still behind on
    // its work carries out what was asked for a gone window on the new one (fvwm put it onto the
    // workspace that the window before it was asked onto, where it stayed hidden).
    ~OtherProgram() {
        for (const Window w : made_) XDestroyWindow(d_, w);
        XSync(d_, False);
        testkit::caughtUp(kAnswer);
        XCloseDisplay(d_);
    }

    // A borderless window, as the companions' are. `above`: it stays above others, as a program
    // asks before its window is shown.
    Window makeWindow(const char* wmClass, bool withPid = false, bool shown = true, bool above = false) {
        const Window w = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 10, 20, 120, 80, 0, 0, 0);
        made_.push_back(w);
        if (wmClass) {
            XClassHint hint{const_cast<char*>(wmClass), const_cast<char*>(wmClass)};
            XSetClassHint(d_, w, &hint);
        }
        // No decorations, as the companions' windows ask a manager in the Motif hints: flags,
        // functions, decorations, input mode, status.
        const long motif[5] = {2, 0, 0, 0, 0};
        const Atom hints = XInternAtom(d_, "_MOTIF_WM_HINTS", False);
        XChangeProperty(d_, w, hints, hints, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(motif), 5);
        if (withPid) {
            const unsigned long pid = static_cast<unsigned long>(getpid());
            XChangeProperty(d_, w, XInternAtom(d_, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&pid), 1);
        }
        if (above) {
            const Atom state = XInternAtom(d_, "_NET_WM_STATE_ABOVE", False);
            XChangeProperty(d_, w, XInternAtom(d_, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&state), 1);
        }
        Atom del = XInternAtom(d_, "WM_DELETE_WINDOW", False);
        XSetWMProtocols(d_, w, &del, 1);
        XSelectInput(d_, w, ButtonPressMask);
        if (shown) XMapWindow(d_, w);
        XSync(d_, False);
        if (shown) platform::waitFor([&] { return testkit::viewable(w); }, kAnswer);
        return w;
    }
    // Moves the window to (x, y), as its program asks.
    void moveTo(Window w, int x, int y) {
        XMoveWindow(d_, w, x, y);
        XSync(d_, False);
    }
    void focus(Window w) {
        XSetInputFocus(d_, w, RevertToParent, CurrentTime);
        XSync(d_, False);
    }
    Window focused() {
        Window w = None;
        int revert = 0;
        XGetInputFocus(d_, &w, &revert);
        return w;
    }
    void show(Window w) {
        XMapWindow(d_, w);
        XSync(d_, False);
    }
    // Raises the window, as a program that keeps its window on top does.
    void raiseItself(Window w) {
        XRaiseWindow(d_, w);
        XSync(d_, False);
    }
    // Gives the window the property `name` of 32-bit items, as its program writes it.
    void setProperty(Window w, const char* name, Atom type, const std::vector<unsigned long>& items) {
        XChangeProperty(d_, w, XInternAtom(d_, name, False), type, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(items.data()), static_cast<int>(items.size()));
        XSync(d_, False);
    }
    Atom atom(const char* name) { return XInternAtom(d_, name, False); }
    // Holds the pointer for the window, as a program does while a button is held down on it (a
    // drag), and lets go of it.
    bool holdPointer(Window w) {
        const bool held = XGrabPointer(d_, w, False, ButtonReleaseMask, GrabModeAsync, GrabModeAsync, None, None,
                                       CurrentTime) == GrabSuccess;
        XSync(d_, False);
        return held;
    }
    void letGoOfPointer() {
        XUngrabPointer(d_, CurrentTime);
        XSync(d_, False);
    }
    // Brings the window up as a click on it does: it takes the focus and is raised (fluxbox raises
    // only the window that has the focus, at its program's request).
    void raise(Window w) {
        XSetInputFocus(d_, w, RevertToParent, CurrentTime);
        XRaiseWindow(d_, w);
        XSync(d_, False);
    }
    void destroy(Window w) {
        XDestroyWindow(d_, w);
        XSync(d_, False);
        made_.erase(std::remove(made_.begin(), made_.end(), w), made_.end());
    }
    // From now on counts the changes of the window's properties, as another program hears them.
    void hearProperties(Window w) {
        XSelectInput(d_, w, ButtonPressMask | PropertyChangeMask);
        XSync(d_, False);
    }
    // How many times the window's property `name` was written since hearProperties.
    int writes(Window w, const char* name) {
        XSync(d_, False);
        for (XEvent e; XCheckTypedWindowEvent(d_, w, PropertyNotify, &e);) ++writes_[{w, e.xproperty.atom}];
        return writes_[{w, atom(name)}];
    }
    // How many presses of a pointer button the window has had so far.
    int presses(Window w) {
        XSync(d_, False);
        for (XEvent e; XCheckTypedWindowEvent(d_, w, ButtonPress, &e);) ++presses_[w];
        return presses_[w];
    }
    // Waits (at most 2 s) for the close request that window managers send.
    bool closeRequested(Window w) {
        const Atom del = XInternAtom(d_, "WM_DELETE_WINDOW", False);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < until) {
            XEvent e;
            while (XCheckTypedWindowEvent(d_, w, ClientMessage, &e))
                if (static_cast<Atom>(e.xclient.data.l[0]) == del) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

private:
    Display* d_;
    std::vector<Window> made_;  // its windows
    std::map<Window, int> presses_;
    std::map<std::pair<Window, Atom>, int> writes_;
};

// The window itself stands where it was put, with the size asked, as the link reads it back too:
// under a manager that draws a frame around it (fvwm) as well.
TEST(ForeignWindow, MovesResizesAndReadsBack) {
    OtherProgram other;
    const Window w = other.makeWindow("Sonbra");
    auto win = ForeignWindow::find(static_cast<int64_t>(w), "Sonbra");
    ASSERT_TRUE(win);
    ASSERT_TRUE(win->move(200, 150));
    EXPECT_TRUE(placedAt(*win, {200, 150, 120, 80}));
    ASSERT_TRUE(win->moveResize(5, 6, 300, 40));
    const testkit::ScreenRect asked{5, 6, 300, 40};
    EXPECT_TRUE(placedAt(*win, asked));
    const auto g = win->geometry();
    ASSERT_TRUE(g);
    EXPECT_EQ((testkit::ScreenRect{g->x, g->y, g->width, g->height}), asked);
}

// A window hidden, placed and shown again stands where it was placed: a manager that maps it
// elsewhere (fvwm maps it lower than asked) is asked for the place again.
TEST(ForeignWindow, HidesAndShowsWhereItWasPlaced) {
    OtherProgram other;
    auto win = ForeignWindow::find(static_cast<int64_t>(other.makeWindow("Sonbra")), "sonbra");
    ASSERT_TRUE(win);
    EXPECT_TRUE(win->mapped());
    ASSERT_TRUE(win->hide());
    EXPECT_TRUE(mappedSoon(*win, false));
    ASSERT_TRUE(testkit::caughtUp(kAnswer));  // the manager has let go of it
    ASSERT_TRUE(win->move(300, 200));
    ASSERT_TRUE(win->show());
    EXPECT_TRUE(mappedSoon(*win));
    EXPECT_TRUE(platform::waitFor([&] {
        platform::window::takeEvents();  // the manager's map report
        return testkit::screenPlace(win->id()) == testkit::ScreenPlace{300, 200};
    }, kAnswer));
}

// Waits as a program's event loop does (ui::watchManagerLink): the link's reports are taken
// whenever its connection has some (and by no other call), what the link awaits is looked at each
// second while it awaits any, and the pointer when the link asks, until `done` holds or `bound` has
// passed.
bool loopUntil(const std::function<bool()>& done, platform::Millis bound) {
    using Clock = std::chrono::steady_clock;
    int fd = -1;
    platform::window::watchConnection([&fd](int opened) { fd = opened; });
    std::optional<Clock::time_point> pointerLook;
    platform::window::watchPointerLooks([&](std::chrono::milliseconds within) {
        if (!pointerLook) pointerLook = Clock::now() + within;
    });
    auto nextLook = Clock::now() + platform::window::kQuiet;
    const bool held = platform::waitFor([&] {
        pollfd readable{fd, POLLIN, 0};
        if (fd >= 0 && poll(&readable, 1, 10) > 0) platform::window::takeEvents();
        const auto now = Clock::now();
        if (now >= nextLook) {
            if (platform::window::answersAwaited()) platform::window::actOnOverdueAnswers();
            nextLook = now + platform::window::kQuiet;
        }
        if (pointerLook && now >= *pointerLook) {
            pointerLook.reset();
            platform::window::lookAtPointer();
        }
        return done();
    }, bound);
    platform::window::watchPointerLooks({});
    platform::window::watchConnection({});
    return held;
}

// How a program takes the link's reports: from its event loop, or at its next call of
// the link (one without an event loop).
enum class Reports { EventLoop, NextCall };

// A window shown on top, the window that stays on top, and the window that had the focus.
struct ShownOnTop {
    OtherProgram other;
    const testkit::StandInWindow sonbra{"Sonbra", 120, 80};
    std::optional<ForeignWindow> win = ForeignWindow::find(static_cast<int64_t>(sonbra.id()), "Sonbra");
    const Window top = other.makeWindow("Stranger", false, true, /*above=*/true);

    ShownOnTop() { other.focus(top); }
    // Whether the window comes to be shown at (x, y) above the others, and keeps that state. Each
    // look asks whether the manager has caught up: pekwm on a busy machine may leave a request it
    // has read undone while nothing else happens on the display.
    bool shownAt(int x, int y, Reports reports = Reports::EventLoop) {
        const auto done = [&] {
            return testkit::caughtUp(kAnswer) && testkit::viewable(win->id()) && testkit::screenPlace(win->id()) == testkit::ScreenPlace{x, y} &&
                   keptAboveAsNamed(win->id()) && testkit::stackedAbove(win->id(), top);
        };
        if (reports == Reports::EventLoop) return loopUntil(done, kAnswer);
        return platform::waitFor([&] { return win->mapped() && done(); }, kAnswer);
    }
    // What the server has of the window, for a failure's message.
    std::string seen() const {
        const auto at = testkit::screenPlace(win->id());
        return std::string(testkit::viewable(win->id()) ? "shown" : "not shown") + " at " +
               (at ? std::to_string(at->x) + "," + std::to_string(at->y) : "no place") +
               (testkit::keptAbove(win->id()) ? ", kept above" : ", not kept above") +
               (testkit::stackedAbove(win->id(), top) ? ", above the window on top" : ", not above the window on top");
    }
};

// A window never shown, placed and shown on top, lands where it was placed, above the window
// that was on top and has the focus (a window that stays on top, as the main window does), and
// does not take the focus; all of it read from the server. It was set to stay above others before it
// was shown, so before a window manager took it: the manager keeps it above a window raised later.
TEST(ForeignWindow, AHiddenWindowShowsOnTopWhereItWasPlaced) {
    ShownOnTop shown;
    ASSERT_TRUE(shown.win);
    ASSERT_TRUE(shown.win->placeOnTop(333, 222));
    EXPECT_TRUE(shown.shownAt(333, 222)) << shown.seen();
    if (!managerFocusesEveryWindow()) {
        EXPECT_NE(shown.other.focused(), shown.win->id());
    }
    if (!testkit::testWindowManager().empty()) {
        const Window later = shown.other.makeWindow("Stranger");
        shown.other.moveTo(later, 300, 200);  // over it
        ASSERT_TRUE(testkit::caughtUp(kAnswer));
        shown.other.raise(later);
        ASSERT_TRUE(testkit::caughtUp(kAnswer));  // the manager has carried out the raise
        EXPECT_TRUE(loopUntil([&] { return testkit::stackedAbove(shown.win->id(), later); }, kAnswer));
    }
}

// Holds the window manager from its work for kHold (as a loaded machine holds it) while `act` runs
// on this thread; false when `act` did not return at once (within a second: a hang guard).
bool returnsAtOnceWhileTheManagerIsHeld(const std::function<void()>& act) {
    const bool manager = !testkit::testWindowManager().empty();
    testkit::ManagerHeld busy;
    std::thread release([&busy, manager] {
        if (manager) std::this_thread::sleep_for(kHold);
        busy.release();
    });
    const auto start = std::chrono::steady_clock::now();
    act();
    const bool atOnce = std::chrono::steady_clock::now() - start < 1s;
    release.join();
    return atOnce;
}

// A window hidden and at once shown on top again, while the window manager is still withdrawing
// it (held from its work for longer than a second), ends up shown, at its new place, above the
// others: the link holds the show until the manager has let go of the window, as a manager still
// at the withdrawal drops a show that comes meanwhile (icewm), or its place, or its keep-above
// state. The program takes the manager's report from its event loop, or at its next call of the
// helper. The calls return at once.
TEST(ForeignWindow, AWindowShownRightAfterItsHideEndsUpShownAtItsPlaceAbove) {
    for (const Reports reports : {Reports::EventLoop, Reports::NextCall}) {
        SCOPED_TRACE(reports == Reports::EventLoop ? "reports taken by the event loop" : "reports taken at a call");
        ShownOnTop shown;
        ASSERT_TRUE(shown.win);
        ASSERT_TRUE(shown.win->placeOnTop(333, 222));
        ASSERT_TRUE(shown.shownAt(333, 222)) << shown.seen();
        bool hidden = false, again = false;
        EXPECT_TRUE(returnsAtOnceWhileTheManagerIsHeld([&] {
            hidden = shown.win->hide();
            again = shown.win->placeOnTop(60, 50);
        }));
        ASSERT_TRUE(hidden && again);
        EXPECT_TRUE(shown.shownAt(60, 50, reports)) << shown.seen();
    }
}

// A hide that comes while the show that followed the hide before is held takes the show back: the
// window stays hidden once the manager has let go of it.
TEST(ForeignWindow, AHideTakesBackAShowHeldForTheManager) {
    if (testkit::testWindowManager().empty()) GTEST_SKIP() << "no manager to withdraw the window";
    ShownOnTop shown;
    ASSERT_TRUE(shown.win);
    ASSERT_TRUE(shown.win->placeOnTop(333, 222));
    ASSERT_TRUE(shown.shownAt(333, 222)) << shown.seen();
    EXPECT_TRUE(returnsAtOnceWhileTheManagerIsHeld([&] {
        EXPECT_TRUE(shown.win->hide());
        EXPECT_TRUE(shown.win->placeOnTop(60, 50));
        EXPECT_TRUE(shown.win->mapped());  // to be shown
        EXPECT_TRUE(shown.win->hide());
    }));
    // The manager has let go of the window, and the link has read that (its call reads the
    // reports that came), and whatever it did then is carried out.
    ASSERT_TRUE(testkit::caughtUp(kAnswer));
    EXPECT_FALSE(shown.win->mapped());
    ASSERT_TRUE(testkit::caughtUp(kAnswer));
    EXPECT_FALSE(testkit::viewable(shown.win->id()));
}

// A window that is gone while its show is held: the held show goes with it. Nothing is asked of
// the manager about it, and no X error comes of it (one outside the link's traps would end this
// program).
TEST(ForeignWindow, AWindowGoneWhileItsShowIsHeldIsLeftAlone) {
    if (testkit::testWindowManager().empty()) GTEST_SKIP() << "no manager to withdraw the window";
    OtherProgram other;
    const Window w = other.makeWindow("Sonbra");
    auto win = ForeignWindow::find(static_cast<int64_t>(w), "Sonbra");
    ASSERT_TRUE(win);
    testkit::ManagerRequests heard;
    EXPECT_TRUE(returnsAtOnceWhileTheManagerIsHeld([&] {
        EXPECT_TRUE(win->hide());
        EXPECT_TRUE(win->placeOnTop(60, 50));
        other.destroy(w);
    }));
    ASSERT_TRUE(testkit::caughtUp(kAnswer));
    EXPECT_FALSE(win->mapped());
    ASSERT_TRUE(testkit::caughtUp(kAnswer));
    EXPECT_FALSE(heard.take("_NET_WM_STATE", w));
    EXPECT_FALSE(heard.take("_NET_RESTACK_WINDOW", w));
}

TEST(ForeignWindow, CloseSendsTheCloseRequest) {
    OtherProgram other;
    const Window w = other.makeWindow("Quorvix");
    auto win = ForeignWindow::find(static_cast<int64_t>(w), "Quorvix");
    ASSERT_TRUE(win);
    ASSERT_TRUE(win->close());
    EXPECT_TRUE(other.closeRequested(w));
}

// A window set to stay above others stays above a window raised over it after it, and falls below
// one once that is taken away: another program's window, and one of this program's own. A bare
// server keeps no layers: there the window carries the state for a manager to come.
TEST(ForeignWindow, KeepAboveComesAndGoes) {
    const bool manager = !testkit::testWindowManager().empty();
    const std::pair<const char*, std::function<bool(Window, bool)>> setters[] = {
        {"another program's window",
         [](Window w, bool above) {
             auto win = ForeignWindow::find(static_cast<int64_t>(w), "Sonbra");
             return win && win->setKeepAbove(above);
         }},
        {"a window of this program's", [](Window w, bool above) { return platform::window::setOwnKeepAbove(w, above); }},
    };
    for (const auto& [whose, setKeepAbove] : setters) {
        SCOPED_TRACE(whose);
        OtherProgram other;
        const Window w = other.makeWindow("Sonbra");
        const Window later = other.makeWindow("Stranger");
        // Over it, wherever the manager put the two.
        const auto at = testkit::screenPlace(w);
        ASSERT_TRUE(at);
        other.moveTo(later, at->x, at->y);
        for (const bool above : {true, false}) {
            SCOPED_TRACE(above ? "kept above" : "no longer");
            ASSERT_TRUE(setKeepAbove(w, above));
            if (!manager) {
                EXPECT_EQ(platform::window::hasKeepAbove(w), above);
                continue;
            }
            ASSERT_TRUE(testkit::caughtUp(kAnswer));  // the manager has taken the state
            // Raised again while it does not stand as expected: a manager may carry out a raise
            // that comes at once before it has moved the window between its layers (fluxbox). A
            // window kept above by its program's raises (fvwm) comes back up as the program reads
            // the manager's reports.
            EXPECT_TRUE(platform::waitFor([&] {
                other.raise(later);
                return platform::waitFor([&] {
                    platform::window::takeEvents();
                    return testkit::caughtUp(kAnswer) && testkit::stackedAbove(w, later) == above;
                }, 500ms);
            }, kAnswer));
        }
    }
    EXPECT_FALSE(platform::window::setOwnKeepAbove(0, true));
}

// A window that the link keeps above while it is hidden, and whose own program takes the state
// away as it shows it (Qt writes a window's states as it maps it), is asked for the state again once
// the manager has taken it: a manager takes such a request only from a window it has taken.
TEST(ForeignWindow, AKeptWindowShownWithoutTheStateByItsProgramIsAskedForItAgain) {
    if (testkit::underFvwm() || testkit::testWindowManager() == "pekwm" || testkit::testWindowManager().empty())
        GTEST_SKIP() << "only a manager names the state on a window, and neither fvwm nor pekwm does";
    OtherProgram other;
    const Window w = other.makeWindow("Sonbra", false, /*shown=*/false);
    auto win = ForeignWindow::find(static_cast<int64_t>(w), "Sonbra");
    ASSERT_TRUE(win && win->setKeepAbove(true));
    other.setProperty(w, "_NET_WM_STATE", XA_ATOM, {});
    other.show(w);
    EXPECT_TRUE(loopUntil([&] { return testkit::keptAbove(w); }, kAnswer));
}

// Takes the link's reports as a program's event loop does for `span`.
void loopFor(platform::Millis span) {
    loopUntil([] { return false; }, span);
}

// Takes the link's reports as a program's event loop does until `done` has held for `stay` (at most
// `bound`).
bool loopUntilStays(const std::function<bool()>& done, platform::Millis stay, platform::Millis bound) {
    auto since = std::chrono::steady_clock::now();
    return loopUntil([&] {
        const auto now = std::chrono::steady_clock::now();
        if (!done()) since = now;
        return now - since >= stay;
    }, bound);
}

// A window shown on top while the window manager is held from its work for longer than the link
// waits for an answer (a very busy machine) is being shown at the link's looks meanwhile, not
// hidden: once the manager has mapped it, elsewhere than its place (fvwm maps it lower), it is
// asked there again.
TEST(ForeignWindow, AWindowTheManagerShowsOnlyAfterTheLinksLooksEndsAtItsPlace) {
    ShownOnTop shown;
    ASSERT_TRUE(shown.win);
    {
        testkit::ManagerHeld busy;
        ASSERT_TRUE(shown.win->placeOnTop(333, 222));
        loopUntilStays([] { return true; }, kHold + 1s, kAnswer);
    }
    EXPECT_TRUE(shown.shownAt(333, 222)) << shown.seen();
}

// Another program's window that the link keeps above others ("Sonbra", as the link keeps the
// oscilloscope's window above), and the windows of other programs that come over it.
struct KeptAboveOthers {
    OtherProgram other;
    const Window kept = other.makeWindow("Sonbra");

    KeptAboveOthers() {
        testkit::movePointer(1000, 700);  // away from the windows of the test, where it hands none the focus
        auto win = ForeignWindow::find(static_cast<int64_t>(kept), "Sonbra");
        EXPECT_TRUE(win && win->setKeepAbove(true));
        // The manager's report of the raise has come, and the link has read it.
        EXPECT_TRUE(testkit::caughtUp(kAnswer));
        loopFor(300ms);
    }
    // Where the kept window stands.
    testkit::ScreenPlace at() const { return testkit::screenPlace(kept).value_or(testkit::ScreenPlace{}); }
    // A window of another program over the kept one, its middle covered, raised as its program
    // raises it (`withPid`: a window of this process).
    Window over(bool withPid = false) {
        const Window w = other.makeWindow("Stranger", withPid);
        other.moveTo(w, at().x + 40, at().y + 30);
        other.raise(w);
        return w;
    }
};

// Another program's window activated over a window that the link keeps above (as a taskbar or
// `xdotool windowactivate` does it), with the pointer resting where it covers the kept window or
// another window that the system keeps above beside it (the main window beside the oscilloscope's),
// stays the active window, and every press of the user there lands, on the window on top: the kept
// one under a manager that keeps it above itself; under one that does not (fvwm, as it comes), the
// activated one, over which the link raises the kept window only once the pointer has left the
// windows kept above (a manager whose focus follows the pointer would hand the window under it the
// focus). Then the kept window stands over the activated one, and under fvwm the activated one is
// still active.
TEST(ForeignWindow, AWindowActivatedOverAKeptWindowKeepsTheFocusAndEveryPressAndEndsUnderIt) {
    if (testkit::testWindowManager().empty()) GTEST_SKIP() << "without a window manager no window is active";
    // Where the pointer rests and where it goes, from the kept window's corner: the activated
    // window stands at +40,+30 (see KeptAboveOthers::over), the system's other window at +130,+95.
    const struct {
        const char* what;
        testkit::ScreenPlace rests, leaves;
    } cases[] = {
        {"on the kept window", {60, 40}, {100, 100}},
        {"on the system's other window", {145, 105}, {145, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KeptAboveOthers k;
        const Window beside = k.other.makeWindow("Velmora");
        k.other.setProperty(beside, "_VELMORA_KEPT_ABOVE", XA_CARDINAL, {1});
        k.other.moveTo(beside, k.at().x + 130, k.at().y + 95);
        const auto pointerAt = [&](testkit::ScreenPlace p) { testkit::movePointer(k.at().x + p.x, k.at().y + p.y); };
        pointerAt(c.rests);
        const Window activated = k.over();
        testkit::activateFromOutside(activated);
        EXPECT_TRUE(loopUntilStays([&] { return testkit::activeWindow() == activated; }, 1s, kAnswer));
        constexpr int kPresses = 10;
        for (int press = 0; press < kPresses; ++press) {
            loopFor(100ms);
            testkit::clickWhereThePointerRests();
        }
        loopFor(500ms);  // the program reads what the last press made of the stacking
        ASSERT_TRUE(testkit::caughtUp(kAnswer));
        EXPECT_EQ(k.other.presses(k.kept) + k.other.presses(beside) + k.other.presses(activated), kPresses);
        if (testkit::underFvwm()) {
            EXPECT_EQ(k.other.presses(activated), kPresses);
            EXPECT_EQ(testkit::activeWindow(), activated);
            EXPECT_TRUE(testkit::stackedAbove(activated, k.kept)) << "the kept window came over it meanwhile";
        }
        pointerAt(c.leaves);  // on the activated window alone
        EXPECT_TRUE(loopUntilStays(
            [&] {
                return testkit::stackedAbove(k.kept, activated) &&
                       (!testkit::underFvwm() || testkit::activeWindow() == activated);
            },
            1s, kAnswer))
            << (testkit::stackedAbove(k.kept, activated) ? "above" : "under") << " the activated window, "
            << (testkit::activeWindow() == activated ? "which is" : "which is not") << " the active one";
    }
}

// What the link raises a window that it keeps above over, under a manager that does not keep it
// above itself (fvwm): another program's window that comes over it, but none that the desktop's
// layers keep over it: a window of the program's own, one that another program of the system keeps
// above (it carries their mark), one kept above by its own state, the active window shown full
// screen; nor a window that does not cover it. Under a manager that keeps the layers, the manager
// decides, and the link leaves its stacking be. None of it costs a request for the state, which
// the link has asked once again already as it kept the window above (a manager that keeps a
// window over it by a rule of its own, such as pekwm for a window shown full screen, would take
// the state and a raise for nothing).
TEST(ForeignWindow, AKeptWindowComesOverOnlyWindowsTheLayersPutUnderIt) {
    if (testkit::testWindowManager().empty()) GTEST_SKIP() << "without a window manager there are no layers";
    // Each window is raised over the kept one once its program or the user has done this with it.
    using Then = std::function<void(KeptAboveOthers&, Window)>;
    const struct {
        const char* what;
        bool ofThisProgram;
        Then then;
        bool comesOver;
    } cases[] = {
        {"another program's window", false, {}, true},
        {"a window of this program's", true, {}, false},
        {"a window that another program of the system keeps above", false,
         [](KeptAboveOthers& k, Window w) { k.other.setProperty(w, "_VELMORA_KEPT_ABOVE", XA_CARDINAL, {1}); }, false},
        {"a window kept above by its own state", false,
         [](KeptAboveOthers& k, Window w) {
             testkit::changeStateFromOutside(w, "_NET_WM_STATE_ABOVE", true);
             EXPECT_TRUE(testkit::caughtUp(kAnswer));
             // Where the manager names no such state (fvwm), its program keeps it on the window.
             if (!testkit::keptAbove(w))
                 k.other.setProperty(w, "_NET_WM_STATE", XA_ATOM, {k.other.atom("_NET_WM_STATE_ABOVE")});
         },
         false},
        {"the active window shown full screen", false,
         [](KeptAboveOthers&, Window w) {
             testkit::changeStateFromOutside(w, "_NET_WM_STATE_FULLSCREEN", true);
             testkit::activateFromOutside(w);
         },
         false},
        {"a window beside it", false, [](KeptAboveOthers& k, Window w) { k.other.moveTo(w, k.at().x + 200, k.at().y); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KeptAboveOthers k;
        testkit::ManagerRequests asked;
        const Window w = k.over(c.ofThisProgram);
        if (c.then) c.then(k, w);
        k.other.raise(w);
        // As the manager stacked it, before the link took the manager's reports.
        ASSERT_TRUE(testkit::caughtUp(kAnswer));
        const bool keptOver = testkit::stackedAbove(k.kept, w);
        if (testkit::underFvwm()) {
            ASSERT_FALSE(keptOver) << "fvwm did not raise the window";
        }
        if (c.comesOver) {
            EXPECT_TRUE(loopUntil([&] { return testkit::stackedAbove(k.kept, w); }, kAnswer));
        } else {
            loopFor(1s);
            ASSERT_TRUE(testkit::caughtUp(kAnswer));
            EXPECT_EQ(testkit::stackedAbove(k.kept, w), keptOver);
        }
        EXPECT_FALSE(asked.take("_NET_WM_STATE", k.kept));
    }
}

// A window that raises itself back over windows that the link keeps above, every 1.5 s (longer
// than the quiet second of the link's looks), ends the trade within a few of its raises, over them:
// two programs that each keep a window on top settle. Each kept window comes over it as often as
// the other (the main window and the oscilloscope's both). What the user does gives the raises
// afresh: after a click on it, its next raise has the kept windows come over it again, and so has
// its activation, as a manager that keeps the layers stacks them.
TEST(ForeignWindow, AWindowThatRaisesItselfOverKeptWindowsEndsTheTradeUntilTheUserActs) {
    if (testkit::testWindowManager().empty()) GTEST_SKIP() << "without a window manager there are no layers";
    KeptAboveOthers k;
    const Window second = k.other.makeWindow("Sonbra");
    k.other.moveTo(second, k.at().x + 100, k.at().y + 90);
    auto win = ForeignWindow::find(static_cast<int64_t>(second), "Sonbra");
    ASSERT_TRUE(win && win->setKeepAbove(true));
    ASSERT_TRUE(testkit::caughtUp(kAnswer));
    const Window rival = k.over();
    const auto keptOverIt = [&] { return testkit::stackedAbove(k.kept, rival) && testkit::stackedAbove(second, rival); };
    const auto raiseItself = [&] {
        k.other.raiseItself(rival);
        EXPECT_TRUE(testkit::caughtUp(kAnswer));
        const bool over = testkit::stackedAbove(rival, k.kept) || testkit::stackedAbove(rival, second);
        loopFor(1500ms);
        EXPECT_TRUE(testkit::caughtUp(kAnswer));
        return over;
    };
    for (int raise = 1; raise <= 6; ++raise) {
        SCOPED_TRACE("raise " + std::to_string(raise));
        const bool rivalOver = raiseItself();
        if (raise <= 3) {
            EXPECT_TRUE(keptOverIt()) << "the kept windows did not come over it again";
        } else {
            EXPECT_FALSE(rivalOver && (testkit::stackedAbove(k.kept, rival) || testkit::stackedAbove(second, rival)))
                << "a kept window came over it again";
        }
    }
    testkit::movePointer(k.at().x + 140, k.at().y + 45);  // on it alone
    testkit::clickWhereThePointerRests();
    raiseItself();
    EXPECT_TRUE(keptOverIt()) << "after the user's click";
    testkit::movePointer(1000, 700);
    testkit::activateFromOutside(k.kept);  // the user works with another window first
    ASSERT_TRUE(testkit::caughtUp(kAnswer));
    loopFor(100ms);
    testkit::activateFromOutside(rival);
    EXPECT_TRUE(loopUntil([&] { return testkit::stackedAbove(k.kept, rival); }, kAnswer));
}

// The active window shown full screen stays over a window that the link keeps above; once it
// leaves full screen, the kept window comes over it again (where a manager that takes no layer
// restacks nothing as it leaves, the link hears the window's states), also after the user has
// worked in it a while: the clicks that raise it (fvwm raises a window clicked in) spend none of
// the raises over it.
TEST(ForeignWindow, AWindowThatLeavesFullScreenComesUnderAKeptWindowAgain) {
    if (testkit::testWindowManager().empty()) GTEST_SKIP() << "without a window manager there are no layers";
    KeptAboveOthers k;
    const Window w = k.over();
    testkit::movePointer(k.at().x + 140, k.at().y + 95);  // on it alone
    for (int click = 0; click < 4; ++click) {
        testkit::clickWhereThePointerRests();
        loopFor(500ms);
    }
    testkit::changeStateFromOutside(w, "_NET_WM_STATE_FULLSCREEN", true);
    testkit::activateFromOutside(w);
    ASSERT_TRUE(platform::waitFor(
        [&] { return testkit::caughtUp(kAnswer) && testkit::hasNetWmState(w, "_NET_WM_STATE_FULLSCREEN"); }, kAnswer));
    loopFor(1s);
    if (testkit::underFvwm()) {
        ASSERT_TRUE(testkit::caughtUp(kAnswer));
        ASSERT_TRUE(testkit::stackedAbove(w, k.kept)) << "the link raised the kept window over it";
    }
    testkit::changeStateFromOutside(w, "_NET_WM_STATE_FULLSCREEN", false);
    EXPECT_TRUE(loopUntil([&] { return testkit::stackedAbove(k.kept, w); }, kAnswer));
}

// A window put onto every workspace stands on each one shown; put onto one workspace afterwards,
// it stands on that one alone: a window shown already, one hidden meanwhile (it carries the
// workspace and the state for the manager to read when it takes the window again), and one that
// the user made sticky (on every workspace by that state alone, as `wmctrl -b add,sticky` makes it),
// which gives the state up. A manager may take a window onto every workspace only by the sticky
// state (pekwm).
TEST(ForeignWindow, AWindowGoesOntoEveryWorkspaceAndBackOntoOne) {
    if (testkit::testWindowManager().empty()) GTEST_SKIP() << "without a window manager there are no workspaces";
    if (testkit::testWindowManager() == "wmaker") GTEST_SKIP() << "wmaker, as it comes, has one workspace";
    enum class Way { Shown, HiddenMeanwhile, StickyByTheUser };
    const std::pair<Way, const char*> ways[] = {{Way::Shown, "shown"},
                                                {Way::HiddenMeanwhile, "hidden meanwhile"},
                                                {Way::StickyByTheUser, "made sticky by the user"}};
    // Whether the window stands on the workspace shown, once the manager is done.
    const auto standsOn = [](Window w, uint32_t desktop) {
        testkit::showWorkspace(desktop);
        return platform::waitFor([&] { return testkit::caughtUp(kAnswer) && testkit::viewable(w); }, kAnswer);
    };
    const auto absentFrom = [](Window w, uint32_t desktop) {
        testkit::showWorkspace(desktop);
        return platform::waitFor([&] { return testkit::caughtUp(kAnswer) && !testkit::viewable(w); }, kAnswer);
    };
    for (const auto& [way, name] : ways) {
        SCOPED_TRACE(name);
        // openbox has no sticky state (only the desktop number for every workspace).
        if (way == Way::StickyByTheUser && !testkit::managerSupports("_NET_WM_STATE_STICKY")) continue;
        OtherProgram other;
        const Window w = other.makeWindow("Sonbra");
        auto win = ForeignWindow::find(static_cast<int64_t>(w), "Sonbra");
        ASSERT_TRUE(win);
        if (way == Way::HiddenMeanwhile) {
            ASSERT_TRUE(win->hide());
            ASSERT_TRUE(mappedSoon(*win, false));
            ASSERT_TRUE(testkit::caughtUp(kAnswer));
        }
        if (way == Way::StickyByTheUser) {
            testkit::setStickyFromOutside(w, true);
        } else {
            ASSERT_TRUE(win->setWorkspaces({platform::window::kEveryWorkspace}));
        }
        if (way == Way::HiddenMeanwhile) {
            ASSERT_TRUE(win->show());
        }
        EXPECT_TRUE(standsOn(w, 1));
        EXPECT_TRUE(standsOn(w, 0));
        ASSERT_TRUE(win->setWorkspaces({1}));
        EXPECT_TRUE(absentFrom(w, 0));
        EXPECT_TRUE(standsOn(w, 1));
        EXPECT_FALSE(testkit::hasNetWmState(w, "_NET_WM_STATE_STICKY"));
        testkit::showWorkspace(0);
    }
}

// Keeping above a window that stands on a workspace not shown leaves the workspace the user shows:
// a manager asked to raise such a window may show its workspace (fluxbox does).
TEST(ForeignWindow, KeepingAWindowAboveOnAWorkspaceNotShownLeavesTheShownOne) {
    if (testkit::testWindowManager().empty()) GTEST_SKIP() << "without a window manager there are no workspaces";
    if (testkit::testWindowManager() == "wmaker") GTEST_SKIP() << "wmaker, as it comes, has one workspace";
    OtherProgram other;
    const Window w = other.makeWindow("Sonbra");
    auto win = ForeignWindow::find(static_cast<int64_t>(w), "Sonbra");
    ASSERT_TRUE(win);
    ASSERT_TRUE(win->setWorkspaces({1}));
    testkit::showWorkspace(0);
    ASSERT_TRUE(platform::waitFor([] { return testkit::caughtUp(kAnswer) && testkit::shownWorkspace() == 0U; }, kAnswer));
    ASSERT_TRUE(platform::window::setOwnKeepAbove(w, true));
    ASSERT_TRUE(testkit::caughtUp(kAnswer));
    EXPECT_EQ(testkit::shownWorkspace(), 0U);
}

// Placing the window leaves its program's own size hints as that program last wrote them: a
// program that changes its minimum size while the link places the window keeps every change.
TEST(ForeignWindow, PlacingKeepsTheSizeHintsItsProgramWritesMeanwhile) {
    OtherProgram other;
    const Window w = other.makeWindow("Sonbra");
    auto win = ForeignWindow::find(static_cast<int64_t>(w), "Sonbra");
    ASSERT_TRUE(win);
    std::atomic<bool> done{false};
    int lost = 0;
    std::thread program([&] {
        // The window's program on a connection of its own: each change is read back at once.
        Display* d = XOpenDisplay(nullptr);
        XSizeHints* hints = XAllocSizeHints();
        for (int width = 1; width <= 2000; ++width) {
            hints->flags = PMinSize;
            hints->min_width = width;
            hints->min_height = 1;
            XSetWMNormalHints(d, w, hints);
            XSync(d, False);
            long supplied = 0;
            if (XGetWMNormalHints(d, w, hints, &supplied) && (!(hints->flags & PMinSize) || hints->min_width < width))
                ++lost;
        }
        XFree(hints);
        XCloseDisplay(d);
        done = true;
    });
    for (int i = 0; !done; ++i) win->move(100 + i % 50, 100);
    program.join();
    EXPECT_EQ(lost, 0) << "changes of the program's own size hints replaced by an older value";
}

// A shown window given one place after another (it follows the main window's drag) has its size
// hints written once: a manager reads the place there only as it maps the window, and each write
// holds the whole server. Hidden, it is given its next place there, for the manager's next map.
TEST(ForeignWindow, AShownWindowThatFollowsADragHasItsSizeHintsWrittenOnce) {
    OtherProgram other;
    const Window w = other.makeWindow("Sonbra");
    auto win = ForeignWindow::find(static_cast<int64_t>(w), "Sonbra");
    ASSERT_TRUE(win);
    other.hearProperties(w);
    for (int step = 0; step < 20; ++step) ASSERT_TRUE(win->move(100 + 5 * step, 100));
    EXPECT_EQ(other.writes(w, "WM_NORMAL_HINTS"), 1);
    ASSERT_TRUE(win->hide());
    ASSERT_TRUE(mappedSoon(*win, false));
    ASSERT_TRUE(win->move(300, 200));
    XSizeHints hints{};
    long supplied = 0;
    Display* d = XOpenDisplay(nullptr);
    ASSERT_TRUE(XGetWMNormalHints(d, w, &hints, &supplied));
    XCloseDisplay(d);
    EXPECT_TRUE(hints.flags & USPosition);
    EXPECT_EQ(hints.x, 300);
    EXPECT_EQ(hints.y, 200);
}

// Putting a window onto a workspace leaves the hints its program wrote (WM_HINTS) as they are: only
// under a manager that keeps a record of its own of the workspaces (ctwm, not among these) is the
// window's initial state set to normal.
TEST(ForeignWindow, PuttingAWindowOntoAWorkspaceLeavesItsProgramsHintsAlone) {
    OtherProgram other;
    const Window w = other.makeWindow("Sonbra");
    auto win = ForeignWindow::find(static_cast<int64_t>(w), "Sonbra");
    ASSERT_TRUE(win);
    ASSERT_TRUE(win->setWorkspaces({1}));
    Display* d = XOpenDisplay(nullptr);
    XWMHints* hints = XGetWMHints(d, w);
    EXPECT_EQ(hints, nullptr) << "the window's hints were written";
    if (hints) XFree(hints);
    XCloseDisplay(d);
}

TEST(ForeignWindow, AWindowThatIsGoneIsLeftAlone) {
    OtherProgram other;
    const Window w = other.makeWindow("Sonbra");
    auto win = ForeignWindow::find(static_cast<int64_t>(w), "Sonbra");
    ASSERT_TRUE(win);
    other.destroy(w);
    EXPECT_FALSE(win->move(1, 1));
    EXPECT_FALSE(win->show());
    EXPECT_FALSE(win->close());
    EXPECT_FALSE(win->placeOnTop(0, 0));
    EXPECT_FALSE(win->geometry());
    EXPECT_FALSE(ForeignWindow::find(static_cast<int64_t>(w), "Sonbra"));
}

TEST(ForeignWindow, RefusesIdsThatNameNoWindowOfTheProgram) {
    OtherProgram other;
    const Window stranger = other.makeWindow("Stranger");
    const Window unnamed = other.makeWindow(nullptr);
    EXPECT_FALSE(ForeignWindow::find(static_cast<int64_t>(stranger), "Sonbra"));
    EXPECT_FALSE(ForeignWindow::find(static_cast<int64_t>(unnamed), "Sonbra"));
    EXPECT_FALSE(ForeignWindow::find(0, "Sonbra"));
    EXPECT_FALSE(ForeignWindow::find(-5, "Sonbra"));
    EXPECT_FALSE(ForeignWindow::find(0x7ffffff0, "Sonbra"));
    // The stranger was not touched.
    EXPECT_FALSE(platform::window::hasKeepAbove(stranger));
}

TEST(ForeignWindow, TheWindowsProcessNamesItsProgram) {
    OtherProgram other;
    const Window w = other.makeWindow(nullptr, /*withPid=*/true);
    char exe[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
    const std::string name = std::string(exe).substr(std::string(exe).rfind('/') + 1);
    EXPECT_TRUE(ForeignWindow::find(static_cast<int64_t>(w), name));
    EXPECT_FALSE(ForeignWindow::find(static_cast<int64_t>(w), "Sonbra"));
}

}  // namespace
