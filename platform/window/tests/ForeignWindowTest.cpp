// The window helper against bare windows of a private X server, with a window manager or
// without one: under a manager what the helper asks for comes later, so the tests wait for it.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "platform/clock/Clock.h"
#include "platform/window/ForeignWindow.h"
#include "platform/window/testing/Desktop.h"
#include "platform/window/testing/XvfbServer.h"
#include "platform/window/testing/XvfbEnvironment.h"

// Xlib's macros (None, Bool, ...) clash with GoogleTest's names: included last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using platform::window::ForeignWindow;

namespace {

// How long a window manager may take to answer.
constexpr platform::Millis kAnswer{5000};

// Whether the window comes to (x, y) with its frame, as the X server has it.
bool placedAt(const ForeignWindow& win, int x, int y) {
    return platform::waitFor([&] {
        const auto r = testkit::outerRect(win.id());
        return r && r->x == x && r->y == y;
    }, kAnswer);
}
bool mappedSoon(const ForeignWindow& win, bool mapped = true) {
    return platform::waitFor([&] { return win.mapped() == mapped && testkit::viewable(win.id()) == mapped; }, kAnswer);
}

[[maybe_unused]] auto* const g_env = ::testing::AddGlobalTestEnvironment(new testkit::XvfbEnvironment);

// Another program's side: a connection of its own with one top-level window.
class OtherProgram {
public:
    OtherProgram() : d_(XOpenDisplay(nullptr)) {}
    ~OtherProgram() { XCloseDisplay(d_); }

    // `above`: the window stays above others, as a program asks before its window is shown.
    Window makeWindow(const char* wmClass, bool withPid = false, bool shown = true, bool above = false) {
        const Window w = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 10, 20, 120, 80, 0, 0, 0);
        if (wmClass) {
            XClassHint hint{const_cast<char*>(wmClass), const_cast<char*>(wmClass)};
            XSetClassHint(d_, w, &hint);
        }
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
        if (shown) XMapWindow(d_, w);
        XSync(d_, False);
        if (shown) platform::waitFor([&] { return testkit::viewable(w); }, kAnswer);
        return w;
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
    void raise(Window w) {
        XRaiseWindow(d_, w);
        XSync(d_, False);
    }
    void destroy(Window w) {
        XDestroyWindow(d_, w);
        XSync(d_, False);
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
};

TEST(ForeignWindow, MovesResizesAndReadsBack) {
    OtherProgram other;
    const Window w = other.makeWindow("Sonbra");
    auto win = ForeignWindow::find(static_cast<int64_t>(w), "Sonbra");
    ASSERT_TRUE(win);
    ASSERT_TRUE(win->move(200, 150));
    EXPECT_TRUE(placedAt(*win, 200, 150));
    ASSERT_TRUE(win->moveResize(5, 6, 300, 40));
    const testkit::ScreenRect asked{5, 6, 300, 40};
    EXPECT_TRUE(platform::waitFor([&] { return testkit::outerRect(w) == asked; }, kAnswer));
    // What the helper reads back is what the server has.
    const auto g = win->geometry();
    ASSERT_TRUE(g);
    EXPECT_EQ((testkit::ScreenRect{g->x, g->y, g->width, g->height}), asked);
}

TEST(ForeignWindow, HidesAndShows) {
    OtherProgram other;
    auto win = ForeignWindow::find(static_cast<int64_t>(other.makeWindow("Sonbra")), "sonbra");
    ASSERT_TRUE(win);
    EXPECT_TRUE(win->mapped());
    ASSERT_TRUE(win->hide());
    EXPECT_TRUE(mappedSoon(*win, false));
    ASSERT_TRUE(win->show());
    EXPECT_TRUE(mappedSoon(*win));
}

// Waits as a program's event loop does: the window helper's reports are taken whenever its
// connection has some (and by no other call), until `done` holds or `bound` has passed.
bool loopUntil(const std::function<bool()>& done, platform::Millis bound) {
    int fd = -1;
    platform::window::watchConnection([&fd](int opened) { fd = opened; });
    const bool held = platform::waitFor([&] {
        pollfd readable{fd, POLLIN, 0};
        if (fd >= 0 && poll(&readable, 1, 10) > 0) platform::window::takeEvents();
        return done();
    }, bound);
    platform::window::watchConnection({});
    return held;
}

// A window shown on top, the window that stays on top, and the window that had the focus.
struct ShownOnTop {
    OtherProgram other;
    const testkit::StandInWindow sonbra{"Sonbra", 120, 80};
    std::optional<ForeignWindow> win = ForeignWindow::find(static_cast<int64_t>(sonbra.id()), "Sonbra");
    const Window top = other.makeWindow("Stranger", false, true, /*above=*/true);

    ShownOnTop() { other.focus(top); }
    // Whether the window comes to be shown at (x, y) above the others, and keeps that state.
    bool shownAt(int x, int y) {
        return loopUntil(
            [&] {
                return testkit::viewable(win->id()) && testkit::screenPlace(win->id()) == testkit::ScreenPlace{x, y} &&
                       testkit::keptAbove(win->id()) && testkit::stackedAbove(win->id(), top);
            },
            kAnswer);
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
    EXPECT_TRUE(shown.shownAt(333, 222));
    EXPECT_NE(shown.other.focused(), shown.win->id());
    if (!testkit::testWindowManager().empty()) {
        const Window later = shown.other.makeWindow("Stranger");
        shown.other.raise(later);
        ASSERT_TRUE(testkit::caughtUp(kAnswer));  // the manager has carried out the raise
        EXPECT_TRUE(testkit::stackedAbove(shown.win->id(), later));
    }
}

// A window hidden and at once shown on top again, while the window manager is still withdrawing
// it (held from its work for a moment, as a loaded machine holds it), ends up shown, at its new
// place, above the others: a manager that finishes the withdrawal after the show came must not
// drop the show, its place or its keep-above state.
TEST(ForeignWindow, AWindowShownRightAfterItsHideEndsUpShownAtItsPlaceAbove) {
    ShownOnTop shown;
    ASSERT_TRUE(shown.win);
    ASSERT_TRUE(shown.win->placeOnTop(333, 222));
    ASSERT_TRUE(shown.shownAt(333, 222));
    bool again = false;
    {
        testkit::ManagerHeld busy;
        ASSERT_TRUE(shown.win->hide());
        std::thread release([&busy] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            busy.release();
        });
        again = shown.win->placeOnTop(60, 50);
        release.join();
    }
    ASSERT_TRUE(again);
    EXPECT_TRUE(shown.shownAt(60, 50));
}

// A show right after a hide is held up only for a while by a manager that does not withdraw the
// window (held from its work the whole time), and not at all once the window is gone.
TEST(ForeignWindow, AShowRightAfterAHideWaitsNeitherForAStuckManagerNorForAWindowThatIsGone) {
    if (testkit::testWindowManager().empty()) GTEST_SKIP() << "no manager to withdraw the window";
    for (const bool gone : {false, true}) {
        SCOPED_TRACE(gone ? "gone" : "stays");
        OtherProgram other;
        const Window w = other.makeWindow("Sonbra");
        auto win = ForeignWindow::find(static_cast<int64_t>(w), "Sonbra");
        ASSERT_TRUE(win);
        testkit::ManagerHeld stuck;
        ASSERT_TRUE(win->hide());
        if (gone) other.destroy(w);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(win->placeOnTop(60, 50), !gone);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));  // guards a hang only
    }
}

TEST(ForeignWindow, CloseSendsTheCloseRequest) {
    OtherProgram other;
    const Window w = other.makeWindow("Quorvix");
    auto win = ForeignWindow::find(static_cast<int64_t>(w), "Quorvix");
    ASSERT_TRUE(win);
    ASSERT_TRUE(win->close());
    EXPECT_TRUE(other.closeRequested(w));
}

TEST(ForeignWindow, KeepAboveComesAndGoes) {
    OtherProgram other;
    auto win = ForeignWindow::find(static_cast<int64_t>(other.makeWindow("Sonbra")), "Sonbra");
    ASSERT_TRUE(win);
    ASSERT_TRUE(win->placeOnTop(30, 40));
    EXPECT_TRUE(platform::waitFor([&] { return platform::window::hasKeepAbove(win->id()); }, kAnswer));
    EXPECT_TRUE(placedAt(*win, 30, 40));
    ASSERT_TRUE(win->setKeepAbove(false));
    EXPECT_TRUE(platform::waitFor([&] { return !platform::window::hasKeepAbove(win->id()); }, kAnswer));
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

TEST(OwnWindow, KeepAboveIsSetAndTakenAway) {
    OtherProgram self;
    const Window w = self.makeWindow("Velmora");
    ASSERT_TRUE(platform::window::setOwnKeepAbove(w, true));
    EXPECT_TRUE(platform::waitFor([&] { return platform::window::hasKeepAbove(w); }, kAnswer));
    ASSERT_TRUE(platform::window::setOwnKeepAbove(w, false));
    EXPECT_TRUE(platform::waitFor([&] { return !platform::window::hasKeepAbove(w); }, kAnswer));
    EXPECT_FALSE(platform::window::setOwnKeepAbove(0, true));
}

}  // namespace
