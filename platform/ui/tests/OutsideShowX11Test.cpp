// Windows that another program shows and hides by their published ids, on a real X server, bare
// or under a window manager (fluxbox among them, which frames a window it maps only afterwards):
// Qt follows such a show, and the window stands where the other program put it. And a window that
// the program itself shows again right after its hide, while the manager is still withdrawing it.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/NoAttention.h"
#include "platform/ui/OutsideShow.h"
#include "platform/ui/QtX11.h"
#include "platform/ui/TopLevel.h"
#include "platform/ui/WindowPlace.h"
#include "platform/ui/testing/QtTestApp.h"
#include "platform/ui/testing/X11CaughtUp.h"
#include "platform/window/ForeignWindow.h"
#include "platform/window/testing/Desktop.h"
#include "runtime/testing/Eventually.h"
#include "runtime/testing/HangGuard.h"

#include "platform/ui/tests/StubManager.h"  // last: it brings Xlib's macros

namespace {

using namespace std::chrono_literals;
// How long the window system and a manager may take to answer: a bound against a hang only, as a
// manager on a busy machine takes seconds.
constexpr auto kAnswer = testkit::kManagerGuard;
using testkit::StubManager;
using testkit::thisProgram;
using testkit::underOwnManager;

// A window of this program's that another program shows at (60, 50) by its id, as the main
// program shows the player's window, or the oscilloscope's at a restore. Qt showed it at (300, 200)
// first, and it was hidden since: by Qt itself (the player hides its window), or by the other
// program (the oscilloscope's at a minimise), the hide read by this program before the show comes,
// or both read afterwards (a restore right after the minimise, or a program slow to read). `serve`
// lets a window manager of the test's own work.
enum class Hide { ByItself, ByTheOtherRead, ByTheOtherUnread };

struct ShownAgainByAnotherProgram {
    QWidget window{nullptr, Qt::FramelessWindowHint};
    std::optional<platform::window::ForeignWindow> other;

    ShownAgainByAnotherProgram(const std::function<void()>& serve, Hide hide) {
        window.resize(120, 40);
        ui::followOutsideShow(window);
        window.move(300, 200);
        window.show();
        EXPECT_TRUE(testkit::pumpUntil(
            [&] {
                serve();
                return window.windowHandle()->isExposed();
            },
            kAnswer));
        // The manager is done with the show (a manager still at it when the window is hidden may
        // show it all the same).
        EXPECT_TRUE(testkit::windowSystemCaughtUp(kAnswer));
        other = platform::window::ForeignWindow::find(ui::publishedId(window), thisProgram());
        EXPECT_TRUE(other);
        if (hide == Hide::ByItself) {
            window.hide();
        } else {
            EXPECT_TRUE(other && other->hide());
        }
        QGuiApplication::sync();
        serve();
        EXPECT_TRUE(testkit::eventually([&] { return !testkit::viewable(window.winId()); }, kAnswer));
        // The manager is done with the hide as well: one still at it when the other program shows
        // the window again may drop that show, or its place (a race of the manager's own).
        serve();
        EXPECT_TRUE(testkit::caughtUp(kAnswer));
        if (hide != Hide::ByTheOtherUnread) {
            EXPECT_TRUE(testkit::reportsHandled(window, kAnswer));
        }
        EXPECT_TRUE(other && other->placeOnTop(60, 50));
    }
    // Whether Qt shows it and it stays at (60, 50), where Qt has it as well.
    bool standsThere(const std::function<void()>& serve) {
        const bool stays = testkit::pumpUntilStays(
            [&] {
                serve();
                const auto at = testkit::screenPlace(window.winId());
                return window.isVisible() && testkit::viewable(window.winId()) && at && at->x == 60 && at->y == 50;
            },
            600ms, kAnswer);
        return stays && window.pos() == QPoint(60, 50);
    }
    std::string where() const {
        const auto at = testkit::screenPlace(window.winId());
        return std::string(window.isVisible() ? "shown" : "hidden") + " to Qt at " + std::to_string(window.pos().x()) +
               "," + std::to_string(window.pos().y()) + ", " +
               (testkit::viewable(window.winId()) ? "shown" : "not shown") + " on the screen at " +
               (at ? std::to_string(at->x) + "," + std::to_string(at->y) : "no place");
    }
};

// Whether the window is shown on the screen, and which of `states` it has.
std::string shownWith(uint64_t window, const std::vector<const char*>& states) {
    std::string seen = testkit::viewable(window) ? "shown, with" : "not shown, with";
    for (const char* state : states)
        if (testkit::hasNetWmState(window, state)) seen += std::string(" ") + state;
    return seen;
}

// The window stands where the other program put it, shown to Qt too: Qt does not put it back at
// its own last place, however it was hidden.
TEST(X11Window, AWindowThatAnotherProgramShowsAgainStandsWhereItPutIt) {
    const auto nothing = [] {};
    const std::pair<Hide, const char*> hides[] = {{Hide::ByItself, "hidden by itself"},
                                                  {Hide::ByTheOtherRead, "hidden by the other, read first"},
                                                  {Hide::ByTheOtherUnread, "hidden by the other and shown again unread"}};
    for (const auto& [hide, name] : hides) {
        SCOPED_TRACE(name);
        ShownAgainByAnotherProgram w(nothing, hide);
        EXPECT_TRUE(w.standsThere(nothing)) << w.where();
    }
}

// The same under a manager that maps the window at the screen's corner before it places it: what
// the program reads of the window's place at the map is no place to keep.
TEST(X11Window, AWindowThatAnotherProgramShowsAgainStandsWhereItPutItThoughTheManagerMapsItElsewhereFirst) {
    if (!underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    StubManager manager(StubManager::Answers::AtOnceAfterMapping);
    const auto serve = [&] { manager.serve(); };
    ShownAgainByAnotherProgram w(serve, Hide::ByTheOtherRead);
    manager.serve();  // mapped at the corner
    ASSERT_TRUE(testkit::reportsHandled(w.window, kAnswer));
    EXPECT_TRUE(w.standsThere(serve)) << w.where();
}

// A window of this program that follows shows from outside, and the other program's hold on it.
// It asks for no attention, or is kept off the taskbar (the oscilloscope's, a part of the main
// window to the user), or is kept mapped as Qt has it as well (as a panel is).
struct FollowingWindow {
    enum class Kept { FromAttention, OffTaskbar, MappedAsQtHasIt };
    explicit FollowingWindow(Kept kept = Kept::FromAttention, QSize size = {120, 40}) {
        w.resize(size);
        if (kept == Kept::OffTaskbar) ui::keepOffTaskbar(w);
        if (kept == Kept::MappedAsQtHasIt) ui::keepMappedAsQtHasIt(w);
        ui::followOutsideShow(w);
        if (kept == Kept::FromAttention) ui::askNoAttention(w);
        other = platform::window::ForeignWindow::find(ui::publishedId(w), thisProgram());
    }
    QWidget w{nullptr, Qt::FramelessWindowHint};
    std::optional<platform::window::ForeignWindow> other;
};

// A show from outside of a window that is kept mapped as Qt has it too is that program's show,
// which Qt follows: the map is no map of Qt's hidden window to take back.
TEST(X11Window, AWindowShownFromOutsideIsNotWithdrawnAgainAsHiddenToQt) {
    FollowingWindow f(FollowingWindow::Kept::MappedAsQtHasIt);
    ASSERT_TRUE(f.other);
    ASSERT_TRUE(f.other->show());
    EXPECT_TRUE(testkit::pumpUntilStays([&] { return f.w.isVisible() && testkit::viewable(f.w.winId()); }, 1s, kAnswer));
}

// A window that Qt has not shown (the oscilloscope of a run started while the main window lies
// minimised), shown by another program and hidden again (a restore and a minimise right after it)
// before this program reads either, or after it read the show but before it acts on it and reads
// the hide (a program slow to read, on a busy machine): it stays hidden.
TEST(X11Window, AWindowShownAndHiddenAgainByAnotherProgramBeforeItReadsEitherStaysHidden) {
    for (const bool showRead : {false, true}) {
        SCOPED_TRACE(showRead ? "the show read first" : "neither read");
        FollowingWindow following;
        QWidget& w = following.w;
        auto& other = following.other;
        ASSERT_TRUE(other);
        ASSERT_TRUE(other->placeOnTop(60, 50));
        ASSERT_TRUE(testkit::eventually([&] { return testkit::viewable(w.winId()); }, kAnswer));
        if (showRead) {
            // One pass of the event loop at a time, until the show is read: what it queued has not
            // run yet.
            const auto until = std::chrono::steady_clock::now() + kAnswer;
            while (!ui::everShownFromOutside(w) && std::chrono::steady_clock::now() < until)
                QCoreApplication::processEvents();
            ASSERT_TRUE(ui::everShownFromOutside(w));
            ASSERT_FALSE(w.isVisible());
        }
        ASSERT_TRUE(other->hide());
        ASSERT_TRUE(testkit::eventually([&] { return !testkit::viewable(w.winId()); }, kAnswer));
        QCoreApplication::sendPostedEvents();  // what the show queued, before the hide's report is read
        ASSERT_TRUE(testkit::reportsHandled(w, kAnswer));
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(testkit::pumpUntilStays([&] { return !testkit::viewable(w.winId()); }, 600ms, kAnswer));
    }
}

// A window kept off the taskbar (the oscilloscope's, a part of the main window to the user) stays
// off it when another program shows it: first, as the oscilloscope started hidden, or again after
// it hid it, as at a restore; and above the others, as that program asked. A manager drops those
// states from a window that is hidden; when the program has read the hide before the show, they
// are back before the show (a manager reads them as it maps the window): shown again while this
// program reads nothing, the window has them at once. (Shown again at once after the hide, a
// manager still at the hide may drop the other program's request to keep it above: only the
// taskbar states are this program's to keep then.)
TEST(X11Window, AWindowKeptOffTheTaskbarStaysOffItWhenAnotherProgramShowsIt) {
    enum class Before { NeverShown, HiddenRead, HiddenUnread };
    const std::pair<Before, const char*> cases[] = {{Before::NeverShown, "shown first by the other"},
                                                    {Before::HiddenRead, "hidden by the other, read first"},
                                                    {Before::HiddenUnread, "hidden by the other and shown again unread"}};
    for (const auto& [before, name] : cases) {
        SCOPED_TRACE(name);
        FollowingWindow following(FollowingWindow::Kept::OffTaskbar);
        QWidget& w = following.w;
        auto& other = following.other;
        ASSERT_TRUE(other);
        std::vector<const char*> states{"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"};
        if (before != Before::HiddenUnread) states.push_back("_NET_WM_STATE_ABOVE");
        const auto hasAll = [&] {
            return std::all_of(states.begin(), states.end(),
                               [&](const char* state) { return testkit::hasNetWmState(w.winId(), state); });
        };
        if (before != Before::NeverShown) {
            w.show();
            ASSERT_TRUE(testkit::pumpUntil([&] { return w.windowHandle()->isExposed(); }, kAnswer));
            ASSERT_TRUE(testkit::windowSystemCaughtUp(kAnswer));
            ASSERT_TRUE(other->hide());
            // The manager is done with the hide, whatever this program has read: one still at it
            // may drop the show that follows (a race of the manager's own).
            ASSERT_TRUE(testkit::eventually([&] { return !testkit::viewable(w.winId()); }, kAnswer));
            ASSERT_TRUE(testkit::caughtUp(kAnswer));
            if (before == Before::HiddenRead) {
                ASSERT_TRUE(testkit::reportsHandled(w, kAnswer));
                // Its states back, it asks for nothing more while it is hidden (its own change of
                // them must not bring the next request: a loop would keep a core busy).
                testkit::ManagerRequests heard;
                testkit::pumpEvents(500);
                EXPECT_FALSE(heard.take("_NET_WM_STATE", w.winId())) << "asks for its states again and again";
            }
        }
        ASSERT_TRUE(other->placeOnTop(60, 50));
        if (before != Before::HiddenUnread) {
            EXPECT_TRUE(testkit::eventually([&] { return testkit::viewable(w.winId()) && hasAll(); }, kAnswer))
                << shownWith(w.winId(), states);
        }
        EXPECT_TRUE(testkit::pumpUntilStays([&] { return testkit::viewable(w.winId()) && hasAll(); }, 600ms, kAnswer))
            << shownWith(w.winId(), states);
    }
}

// Hidden by the other program and shown again before this program has read the hide, under a
// manager that takes a window's states away as it lets go of it (as managers do): the window
// carries its taskbar states when the manager is asked to map it (fluxbox keeps the pager's state
// only as the window carries it, and drops a request for it).
TEST(X11Window, AWindowHiddenAndShownAgainByAnotherProgramCarriesItsStatesToTheManager) {
    if (!underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    StubManager manager(StubManager::Answers::AtOnce);
    FollowingWindow following(FollowingWindow::Kept::OffTaskbar);
    QWidget& w = following.w;
    auto& other = following.other;
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->placeOnTop(60, 50));
    ASSERT_TRUE(testkit::pumpUntil(
        [&] {
            manager.serve();
            return w.isVisible() && testkit::viewable(w.winId());
        },
        kAnswer));
    ASSERT_TRUE(testkit::reportsHandled(w, kAnswer));
    ASSERT_TRUE(other->hide());
    manager.serve();  // let go of, its states taken away
    ASSERT_FALSE(testkit::hasNetWmState(w.winId(), "_NET_WM_STATE_SKIP_TASKBAR"));
    ASSERT_TRUE(other->placeOnTop(60, 50));
    for (const char* state : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_ABOVE"})
        EXPECT_TRUE(testkit::hasNetWmState(w.winId(), state)) << state;
}

// The states of a shown window are the manager's: one that the user has the manager take away
// (a taskbar entry asked for through a pager or the window menu) stays away while it is shown.
TEST(X11Window, AShownWindowKeptOffTheTaskbarLeavesChangesOfItsStatesToTheManager) {
    if (underOwnManager()) GTEST_SKIP() << "runs under a window manager";
    QWidget w(nullptr, Qt::FramelessWindowHint);
    w.resize(120, 40);
    ui::keepOffTaskbar(w);
    w.show();
    ASSERT_TRUE(testkit::pumpUntil([&] { return w.windowHandle()->isExposed(); }, kAnswer));
    ASSERT_TRUE(testkit::pumpUntil([&] { return testkit::hasNetWmState(w.winId(), "_NET_WM_STATE_SKIP_TASKBAR"); },
                                   kAnswer));
    testkit::changeStateFromOutside(w.winId(), "_NET_WM_STATE_SKIP_TASKBAR", false);
    EXPECT_TRUE(testkit::pumpUntilStays(
        [&] { return !testkit::hasNetWmState(w.winId(), "_NET_WM_STATE_SKIP_TASKBAR"); }, 600ms, kAnswer));
}

// A window that another program shows over the active window, without the focus (the
// oscilloscope over the lower panel, the player), first and again after it hid it: the manager
// does not leave it marked as demanding attention (metacity marks one over the active window,
// icewm one that Qt had not shown before, and gives it a taskbar entry).
TEST(X11Window, AWindowThatAnotherProgramShowsOverTheActiveWindowDemandsNoAttention) {
    QWidget active(nullptr, Qt::FramelessWindowHint);
    active.resize(400, 300);
    active.move(100, 100);
    ui::keepPlace(active);
    ui::askNoAttention(active);
    ui::showAsStarted(active);
    ASSERT_TRUE(testkit::pumpUntil([&] { return QGuiApplication::focusWindow() == active.windowHandle(); }, kAnswer));
    FollowingWindow following(FollowingWindow::Kept::FromAttention, QSize(200, 40));
    QWidget& w = following.w;
    auto& other = following.other;
    ASSERT_TRUE(other);
    for (const char* show : {"shown first", "shown again"}) {
        SCOPED_TRACE(show);
        ASSERT_TRUE(other->placeOnTop(150, 150));
        EXPECT_TRUE(testkit::pumpUntilStays(
            [&] {
                return testkit::viewable(w.winId()) && w.isVisible() &&
                       !testkit::hasNetWmState(w.winId(), "_NET_WM_STATE_DEMANDS_ATTENTION");
            },
            1s, kAnswer))
            << (w.isVisible() ? "" : "hidden to Qt, ") << shownWith(w.winId(), {"_NET_WM_STATE_DEMANDS_ATTENTION"});
        EXPECT_FALSE(testkit::hasNetWmState(active.winId(), "_NET_WM_STATE_DEMANDS_ATTENTION"));
        ASSERT_TRUE(other->hide());
        ASSERT_TRUE(testkit::eventually([&] { return !testkit::viewable(w.winId()); }, kAnswer));
        ASSERT_TRUE(testkit::windowSystemCaughtUp(kAnswer));
    }
}

// The manager is asked to take the attention mark away only from a window that carries it: a
// window whose states change (kept off the taskbar, kept above and not, hidden and shown again by
// another program) without the mark asks nothing about it.
TEST(X11Window, AWindowWithoutTheAttentionMarkAsksNothingAboutIt) {
    if (underOwnManager()) GTEST_SKIP() << "the manager takes the requests";
    testkit::ManagerRequests requests;
    FollowingWindow following(FollowingWindow::Kept::FromAttention, QSize(200, 40));
    QWidget& w = following.w;
    ui::keepOffTaskbar(w);
    ASSERT_TRUE(following.other);
    // Shown by Qt first: icewm marks a window that another program maps before.
    w.show();
    ASSERT_TRUE(testkit::pumpUntil([&] { return testkit::viewable(w.winId()); }, kAnswer));
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(following.other->setKeepAbove(round == 0));
        ASSERT_TRUE(testkit::windowSystemCaughtUp(kAnswer));
        ASSERT_TRUE(testkit::reportsHandled(w, kAnswer));
        ASSERT_TRUE(following.other->hide());
        ASSERT_TRUE(testkit::eventually([&] { return !testkit::viewable(w.winId()); }, kAnswer));
        ASSERT_TRUE(testkit::windowSystemCaughtUp(kAnswer));
        ASSERT_TRUE(testkit::reportsHandled(w, kAnswer));
        ASSERT_TRUE(following.other->show());
        ASSERT_TRUE(testkit::pumpUntil([&] { return testkit::viewable(w.winId()); }, kAnswer));
        ASSERT_TRUE(testkit::windowSystemCaughtUp(kAnswer));
        ASSERT_TRUE(testkit::reportsHandled(w, kAnswer));
    }
    EXPECT_FALSE(requests.take("_NET_WM_STATE", w.winId(), "_NET_WM_STATE_DEMANDS_ATTENTION"));
}

// Qt learns that a window another program showed first is mapped, though it shows the window only
// after it has read the map: a request of its own that waits for the map (an activation, which
// takes the focus on a bare server) is carried out.
TEST(X11Window, QtKnowsAWindowFirstShownByAnotherProgramIsMapped) {
    if (!underOwnManager()) GTEST_SKIP() << "a manager decides about the focus";
    FollowingWindow following;
    QWidget& w = following.w;
    auto& other = following.other;
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->placeOnTop(60, 50));
    ASSERT_TRUE(testkit::pumpUntil([&] { return w.isVisible() && w.windowHandle()->isExposed(); }, kAnswer));
    ASSERT_TRUE(testkit::reportsHandled(w, kAnswer));
    w.activateWindow();
    EXPECT_TRUE(testkit::pumpUntil([&] { return QGuiApplication::focusWindow() == w.windowHandle(); }, kAnswer));
}

// A window of the program's own, closed and shown again at once (a panel closed and opened again)
// while the window manager is kept from its work for longer than a second, as on a very busy
// machine: the calls return at once, and the window is shown once the manager has let go of it (a
// manager still at the withdrawal may drop the program's map: icewm does); hidden again
// meanwhile, it stays hidden: the link does not map it. (metacity and pekwm map it all the same:
// they take the program's map that came before its second hide, and leave its withdrawal then.)
TEST(X11Window, AWindowShownAgainRightAfterItsHideIsShownOnceTheManagerHasLetGoOfIt) {
    if (underOwnManager()) GTEST_SKIP() << "without a manager nothing withdraws a window";
    const std::string wm = testkit::testWindowManager();
    for (const bool hiddenAgain : {false, true}) {
        SCOPED_TRACE(hiddenAgain ? "hidden again" : "shown again");
        if (hiddenAgain && (wm == "metacity" || wm == "pekwm")) continue;
        QWidget w(nullptr, Qt::FramelessWindowHint);
        w.resize(120, 40);
        ui::keepMappedAsQtHasIt(w);
        w.show();
        ASSERT_TRUE(testkit::pumpUntil([&] { return w.windowHandle()->isExposed(); }, kAnswer));
        ASSERT_TRUE(testkit::windowSystemCaughtUp(kAnswer));
        {
            testkit::ManagerHeld busy;
            std::thread release([&busy] {
                std::this_thread::sleep_for(2s);
                busy.release();
            });
            const auto start = std::chrono::steady_clock::now();
            w.hide();
            w.show();
            if (hiddenAgain) w.hide();
            xcb_flush(ui::qtXcbConnection());  // as the event loop sends them, while the manager is held
            EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);  // guards a hang only
            release.join();
        }
        const auto shown = [&] { return testkit::viewable(w.winId()) == !hiddenAgain; };
        EXPECT_TRUE(testkit::pumpUntilStays(shown, 600ms, kAnswer)) << (testkit::viewable(w.winId()) ? "shown" : "not shown");
    }
}

}  // namespace
