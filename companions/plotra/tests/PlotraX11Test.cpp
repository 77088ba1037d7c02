// Plotra on a private X server, bare or under a window manager: the window id it publishes is its
// own window, which the main program's link to the window manager finds, placed where the placement keys say
// before it is first shown, and kept above or not.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shared/testing/ProgramRun.h"
#include "platform/window/ForeignWindow.h"
#include "platform/window/ManagerLink.h"
#include "platform/window/testing/Desktop.h"
#include "platform/window/testing/QtWindowErrors.h"
#include "platform/window/testing/XvfbEnvironment.h"
#include "runtime/testing/WavBytes.h"

// Last: Xlib's macros would rename things in the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace plotra {
namespace {

using namespace std::chrono_literals;
namespace entry = shared::entry;
using platform::window::ForeignWindow;

[[maybe_unused]] auto* const g_env = ::testing::AddGlobalTestEnvironment(new testkit::XvfbEnvironment);

// The server's reports of the screen's top-level windows, in their order, on a connection that
// watches the root from before the program starts: where a window stood when it was first shown
// (its frame, under a manager that frames it), whatever it did afterwards.
class FirstShowWatch {
public:
    FirstShowWatch() : d_(XOpenDisplay(nullptr)) {
        XSelectInput(d_, DefaultRootWindow(d_), SubstructureNotifyMask);
        XSync(d_, False);
    }
    ~FirstShowWatch() { XCloseDisplay(d_); }
    FirstShowWatch(const FirstShowWatch&) = delete;
    FirstShowWatch& operator=(const FirstShowWatch&) = delete;

    // The top-left corner of `window` when it was first mapped; nothing before then.
    std::optional<std::pair<int, int>> firstShownAt(uint64_t window) {
        while (XPending(d_) > 0) {
            XEvent e;
            XNextEvent(d_, &e);
            reports_.push_back(e);
        }
        Window top = static_cast<Window>(window);
        std::map<Window, std::pair<int, int>> at;
        for (const XEvent& e : reports_) {
            if (e.type == CreateNotify) at[e.xcreatewindow.window] = {e.xcreatewindow.x, e.xcreatewindow.y};
            if (e.type == ConfigureNotify) at[e.xconfigure.window] = {e.xconfigure.x, e.xconfigure.y};
            if (e.type == ReparentNotify && e.xreparent.window == window) top = e.xreparent.parent;
            if (e.type == MapNotify && e.xmap.window == top && at.count(top)) return at[top];
        }
        return std::nullopt;
    }

private:
    Display* d_;
    std::vector<XEvent> reports_;
};

// Gives a run of Plotra what it waits for, but the output, with the placement keys `left`, `top`,
// `width` (twips).
void prepare(shared::testing::ProgramRun& run, const char* left, const char* top, const char* width) {
    run.windowsOnX11();
    run.set(entry::Mode, shared::kOn);
    run.set(entry::Fs, "44100");
    run.set(entry::SonbraNotifySize, "15876");
    run.set(entry::PlotraLeft, left);
    run.set(entry::PlotraTop, top);
    run.set(entry::PlotraWidth, width);
}

void writeOutput(shared::testing::ProgramRun& run) {
    run.folder().write("FOut.dat", wavbytes::pcm16(std::vector<int16_t>(2 * 44100 * 20, 0)));
}

// The window Plotra published, once it is published.
std::optional<ForeignWindow> publishedWindow(shared::testing::ProgramRun& run) {
    std::optional<ForeignWindow> window;
    shared::testing::eventually(
        [&] {
            window = ForeignWindow::find(std::stoll(run.get(entry::PlotraHandle).value_or("0")), "Plotra");
            return window.has_value();
        },
        testkit::kRunGuard);
    return window;
}

TEST(PlotraOnX11, PublishesItsWindowAndPlacesItAsAsked) {
    const struct {
        const char *left, *top, *width;
        int x, y;  // (left + 5, top + 22) twips in pixels
        bool above;  // and on the screen
    } cases[] = {
        {"1500", "3000", "5000", 100, 201, true},
        {"-8000", "-8000", "-8000", -533, -532, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        shared::testing::ProgramRun run;
        prepare(run, c.left, c.top, c.width);
        writeOutput(run);
        FirstShowWatch watch;
        ASSERT_TRUE(run.start(PLOTRA_PROGRAM));

        std::optional<ForeignWindow> window;
        ASSERT_TRUE(shared::testing::eventually(
            [&] {
                const int64_t id = std::stoll(run.get(entry::PlotraHandle).value_or("0"));
                window = ForeignWindow::find(id, "Plotra");
                return window && window->mapped();
            },
            testkit::kRunGuard))
            << run.errorOutput();
        // Named as the program, in both names that tools and window lists read.
        const testkit::WindowNames names = testkit::windowNames(window->id());
        EXPECT_EQ(names.wmName, "Plotra");
        EXPECT_EQ(names.netWmName, "Plotra");
        // It was placed before it was first shown: a window manager took it at its place. Without
        // one it lies where it was asked; a manager keeps a window off the screen from being lost
        // there: it lies at the screen's top-left corner, openbox leaving a corner of it on the
        // screen, metacity showing all of it.
        std::optional<std::pair<int, int>> first;
        ASSERT_TRUE(shared::testing::eventually(
            [&] { return (first = watch.firstShownAt(window->id())).has_value(); }, testkit::kRunGuard));
        const auto [x, y] = *first;
        const std::string manager = testkit::testWindowManager();
        if (c.above || manager.empty()) {
            EXPECT_EQ(*first, std::pair(c.x, c.y));
        } else {
            EXPECT_TRUE(x <= 0 && y <= 0 && x + 286 > 0 && y + 42 > 0) << x << "," << y;
            if (manager == "openbox") {
                EXPECT_TRUE(x < 0 || y < 0) << x << "," << y;
            }
            if (manager == "metacity") {
                EXPECT_EQ(*first, std::pair(0, 0));
            }
        }
        if (c.above || manager.empty()) {
            EXPECT_TRUE(shared::testing::eventually(
                [&] {
                    const auto g = window->geometry();
                    return g && g->x == c.x && g->y == c.y;
                },
                testkit::kRunGuard));
        }
        EXPECT_EQ(window->geometry()->width, 286);
        EXPECT_EQ(window->geometry()->height, 42);
        EXPECT_TRUE(shared::testing::eventually(
            [&] { return platform::window::hasKeepAbove(window->id()) == c.above; }, testkit::kRunGuard));
        // A part of the main window to the user: no taskbar entry of its own.
        for (const char* state : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"})
            EXPECT_TRUE(shared::testing::eventually([&] { return testkit::hasNetWmState(window->id(), state); },
                                                    testkit::kRunGuard))
                << state;

        const auto exit = run.stopAndWait(testkit::kRunGuard);
        ASSERT_TRUE(exit.has_value());
        EXPECT_EQ(*exit, 0) << run.errorOutput();
        EXPECT_EQ(testkit::qtWindowErrors(run.errorOutput()), "");
    }
}

// Its window stays above another program's window activated over it, also under a window manager
// that keeps no layer a program asks for (fvwm): there Plotra raises it again itself, as it reads
// the manager's reports from its event loop.
TEST(PlotraOnX11, ItsWindowStaysAboveAnotherProgramsWindowActivatedOverIt) {
    if (testkit::testWindowManager().empty()) GTEST_SKIP() << "without a window manager there are no layers";
    shared::testing::ProgramRun run;
    prepare(run, "1500", "3000", "5000");
    writeOutput(run);
    ASSERT_TRUE(run.start(PLOTRA_PROGRAM));
    const auto window = publishedWindow(run);
    ASSERT_TRUE(window) << run.errorOutput();
    ASSERT_TRUE(shared::testing::eventually([&] { return platform::window::hasKeepAbove(window->id()) ||
                                                         testkit::underFvwm(); }, testkit::kRunGuard));
    ASSERT_TRUE(shared::testing::eventually([&] { return testkit::viewable(window->id()); }, testkit::kRunGuard));
    // Over it, though not over the whole screen: a manager may take a window of the screen's size
    // for one shown full screen, which it keeps above every other.
    const testkit::StandInWindow other("Stranger", 1000, 700);
    testkit::movePointer(900, 600);  // on the other window, off the oscilloscope's: it comes over it at once
    testkit::showFromOutside(other.id());
    ASSERT_TRUE(shared::testing::eventually([&] { return testkit::viewable(other.id()); }, testkit::kRunGuard));
    testkit::activateFromOutside(other.id());
    ASSERT_TRUE(testkit::caughtUp(testkit::kRunGuard));
    EXPECT_TRUE(shared::testing::eventually([&] { return testkit::stackedAbove(window->id(), other.id()); },
                                            testkit::kRunGuard));

    const auto exit = run.stopAndWait(testkit::kRunGuard);
    ASSERT_TRUE(exit.has_value());
    EXPECT_EQ(*exit, 0) << run.errorOutput();
}

// Whether its centre line shows on the screen with the window's top-left corner at (x, y).
bool centreLineShows(int x, int y) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    XImage* image = XGetImage(d, DefaultRootWindow(d), x, y, 286, 42, AllPlanes, ZPixmap);
    int cyan = 0;
    for (int i = 0; image && i < 286; ++i) cyan += (XGetPixel(image, i, 21) & 0xFFFFFF) == 0x80FFFF;
    if (image) XDestroyImage(image);
    XCloseDisplay(d);
    return cyan > 200;
}

// The main program shows the oscilloscope's window by its id over the lower panel, at (100, 201)
// here, and hides it with a minimise. Started hidden (as a run that starts while the main window
// lies minimised starts it, its placement keys saying "no place"), it draws its plot where the
// main program shows it, before or after it has loaded, and stays there. Started shown, and shown
// and hidden again by the main program before it loads (the main window minimised right after
// the run's start), it does not show itself when it loads: it waits hidden for the restore.
TEST(PlotraOnX11, ItStandsWhereTheMainProgramShowsItAndStaysHiddenWhenItHidItAgain) {
    const struct {
        const char* name;
        bool startedHidden;
        bool shownBeforeItLoads;
        bool hiddenAgain;
    } cases[] = {
        {"started hidden, shown before it loads", true, true, false},
        {"started hidden, shown after it has loaded", true, false, false},
        {"started shown, shown and hidden again before it loads", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shared::testing::ProgramRun run;
        if (c.startedHidden) {
            prepare(run, "-8000", "-8000", "-8000");
            run.setEnv("VELMORA_SHOW", "hidden");
        } else {
            prepare(run, "1500", "3000", "5000");
        }
        ASSERT_TRUE(run.start(PLOTRA_PROGRAM));
        auto window = publishedWindow(run);
        ASSERT_TRUE(window) << run.errorOutput();
        EXPECT_FALSE(window->mapped());
        if (c.shownBeforeItLoads) window->placeOnTop(100, 201);  // it waits for the output meanwhile
        if (c.hiddenAgain) {
            ASSERT_TRUE(shared::testing::eventually([&] { return testkit::viewable(window->id()); }, testkit::kRunGuard));
            window->hide();
        }
        writeOutput(run);
        const bool loaded = shared::testing::eventually([&] { return run.hasOpen("FOut.dat"); },
                                                        testkit::kRunGuard);
        ASSERT_TRUE(loaded) << run.errorOutput();
        if (c.hiddenAgain) {
            // Whatever it asked of the window system as it loaded has been carried out by now.
            ASSERT_TRUE(testkit::caughtUp(testkit::kRunGuard));
            EXPECT_FALSE(testkit::viewable(window->id())) << "it showed itself";
        }
        if (!c.shownBeforeItLoads || c.hiddenAgain) window->placeOnTop(100, 201);
        // Its centre line, drawn where the window is asked to stand, as the screen shows it. The
        // link takes the window system's reports meanwhile, as a program's event loop has it do:
        // a window that a manager maps elsewhere is brought to its place on them.
        EXPECT_TRUE(shared::testing::eventually(
            [] {
                platform::window::takeEvents();
                return centreLineShows(100, 201);
            },
            testkit::kRunGuard));
        const auto g = window->geometry();
        ASSERT_TRUE(g) << "the window is gone: " << run.errorOutput();
        EXPECT_EQ(std::pair(g->x, g->y), std::pair(100, 201));

        const auto exit = run.stopAndWait(testkit::kRunGuard);
        ASSERT_TRUE(exit.has_value());
        EXPECT_EQ(*exit, 0) << run.errorOutput();
        EXPECT_EQ(testkit::qtWindowErrors(run.errorOutput()), "");
    }
}

}  // namespace
}  // namespace plotra
