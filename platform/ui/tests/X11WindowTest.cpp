// The shared window services on a real X server, bare or under a window manager: places, moves
// that others make, stacking, shapes, and finding a published window.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "platform/ui/DroppedMap.h"
#include "platform/ui/ManagerLinkWatch.h"
#include "platform/ui/TopLevel.h"
#include "platform/ui/WindowPlace.h"
#include "platform/ui/WindowShape.h"
#include "platform/ui/testing/QtTestApp.h"
#include "platform/ui/testing/X11CaughtUp.h"
#include "platform/ui/testing/X11Shape.h"
#include "platform/window/Asking.h"
#include "platform/window/ForeignWindow.h"
#include "platform/window/testing/Desktop.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/ui/tests/StubManager.h"  // last: it brings Xlib's macros

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testkit::StubManager;
using testkit::thisProgram;
using testkit::underOwnManager;

// A window of the program's own, 80 x 60, without a frame of its own; not yet shown.
struct PlainWindow : QWidget {
    PlainWindow() : QWidget(nullptr, Qt::FramelessWindowHint) { resize(80, 60); }
};

// A window of the program's own, shown under `manager` (at (50, 50), or where the manager puts
// it): one the user may move, whose moves by others from then on are counted, or one tied to the
// program's places.
struct KeptWindow {
    PlainWindow window;
    std::vector<QPoint> movedBy;
    explicit KeptWindow(StubManager& manager, bool userMoves = true) {
        window.move(50, 50);
        if (userMoves)
            ui::onMovedByOthers(window, [this](QPoint by) { movedBy.push_back(by); });
        else
            ui::keepPlace(window);
        window.show();
        // Exposed once Qt has seen the map, as the keeper has, and the manager's own place taken.
        EXPECT_TRUE(testkit::pumpUntil(
            [&] {
                manager.serve();
                return window.windowHandle() && window.windowHandle()->isExposed() &&
                       ui::windowPlace(window) == onServer();
            },
            5s));
        movedBy.clear();
    }
    QPoint onServer() const {
        const auto at = testkit::screenPlace(window.winId());
        return at ? QPoint(at->x, at->y) : QPoint(-1, -1);
    }
};

// Lets the manager and the program work for `span`: the time between two moves a test asks for.
void workFor(StubManager& manager, std::chrono::milliseconds span) {
    const auto until = Clock::now() + span;
    while (Clock::now() < until) {
        manager.serve();
        testkit::pumpEvents(10);
    }
}

// A check for pumpUntil that lets the manager work before each look.
std::function<bool()> serving(StubManager& manager, std::function<bool()> done) {
    return [&manager, done = std::move(done)] {
        manager.serve();
        return done();
    };
}

// Lets the manager and the program work until the window is viewable (at most 5 s).
bool viewableServing(StubManager& manager, const QWidget& window) {
    return testkit::pumpUntil(
        [&] {
            manager.serve();
            return testkit::viewable(window.winId());
        },
        5s);
}

// Lets the manager and the program work until the window stands at `at` (at most 5 s).
bool standsServing(StubManager& manager, const KeptWindow& w, QPoint at) {
    return testkit::pumpUntil(
        [&] {
            manager.serve();
            return w.onServer() == at;
        },
        5s);
}

// Lets the manager and the program work until the manager has given every answer it owes and the
// program has read them all (at most 5 s); false when `keeps` stops holding meanwhile or they do
// not all come.
bool holdsUntilAnswered(StubManager& manager, QWidget& window, const std::function<bool()>& keeps) {
    QGuiApplication::sync();  // the program's requests have reached the manager
    const auto until = Clock::now() + 5s;
    for (manager.serve(); manager.owesAnswers(); manager.serve()) {
        testkit::pumpEvents(10);
        if (!keeps() || Clock::now() > until) return false;
    }
    return testkit::reportsHandled(window, 5s) && keeps();
}


// The two kinds of window whose shows the link follows: one of the program's own, whose map is
// asked again where the manager drops it, and another program's, which the link shows.
struct BothKinds {
    QWidget own{nullptr, Qt::FramelessWindowHint};
    const testkit::StandInWindow sonbra{"Sonbra", 100, 60};
    std::optional<platform::window::ForeignWindow> other =
        platform::window::ForeignWindow::find(static_cast<int64_t>(sonbra.id()), "Sonbra");
    BothKinds() {
        own.resize(60, 40);
        ui::askMapAgainWhenDropped(own);
        EXPECT_TRUE(other);
    }
    // Qt shows its own window, the link the other program's.
    void show() {
        own.show();
        EXPECT_TRUE(other && other->show());
    }
    // How often `manager` was asked to map each.
    void expectMapRequests(const StubManager& manager, int count) const {
        EXPECT_EQ(manager.mapRequestsOf(own.winId()), count) << "the program's own window";
        EXPECT_EQ(manager.mapRequestsOf(sonbra.id()), count) << "another program's window";
    }
};

// A manager that maps a window in its frame before it maps the frame drops a move asked in between
// (fvwm on a busy machine): a place given while the window is being shown is asked once the
// window is on the screen, and the window ends there.
TEST(X11WindowPlace, APlaceGivenWhileTheManagerMapsTheWindowIsWhereItEnds) {
    if (!underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    StubManager manager(StubManager::Answers::AtOnceMappingInTwoTurns);
    PlainWindow window;
    ui::placeWindow(window, QPoint(50, 50));
    window.show();
    ui::placeWindow(window, QPoint(200, 120));
    // The manager maps the window in its frame; the program reads that before the manager's next
    // turn, which maps the frame.
    QGuiApplication::sync();
    manager.serve();
    ASSERT_TRUE(testkit::reportsHandled(window, 5s));
    const auto onServer = [&window] { return testkit::screenPlace(window.winId()).value_or(testkit::ScreenPlace{-1, -1}); };
    EXPECT_TRUE(testkit::pumpUntil(
        [&] {
            manager.serve();
            return testkit::viewable(window.winId()) && onServer() == testkit::ScreenPlace{200, 120};
        },
        5s))
        << "stands at " << onServer().x << "," << onServer().y;
}

// A window shown again right after its hide, before the program has read that the window system
// unmapped it, is being shown, not shown: a place given then is asked once it is on the screen. A
// manager that maps it late carries out a move asked before on the window, and then maps it where
// it took it when it was asked to map it (fluxbox).
TEST(X11WindowPlace, APlaceGivenAsAWindowIsShownAgainRightAfterItsHideIsWhereItEnds) {
    if (!underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    StubManager manager(StubManager::Answers::AtOnceMappingLate);
    KeptWindow w(manager);
    w.window.hide();
    w.window.show();
    ui::placeWindow(w.window, QPoint(200, 120));
    EXPECT_TRUE(testkit::pumpUntil(
        [&] {
            manager.serve();
            return testkit::viewable(w.window.winId()) && w.onServer() == QPoint(200, 120);
        },
        5s))
        << "stands at " << w.onServer().x() << "," << w.onServer().y();
}

// Moves asked step by step and answered 2 s later are still the program's: its place stays the
// last one asked until the answers have come, and no answer counts as a move of someone else's.
TEST(X11WindowPlace, AnswersThatComeLateAreAnswers) {
    if (!underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    StubManager manager(StubManager::Answers::Late);
    KeptWindow w(manager);
    for (int x : {60, 70, 80, 90}) {
        w.window.move(x, 50);
        workFor(manager, 100ms);
    }
    EXPECT_TRUE(holdsUntilAnswered(manager, w.window, [&] { return ui::windowPlace(w.window) == QPoint(90, 50); }))
        << "the place went back to " << ui::windowPlace(w.window).x();
    EXPECT_EQ(w.onServer(), QPoint(90, 50));
    EXPECT_TRUE(w.movedBy.empty());
    // Then the user moves it through the manager.
    manager.moveAsUser(w.window.winId(), 200, 120);
    EXPECT_TRUE(testkit::pumpUntil([&] { return ui::windowPlace(w.window) == QPoint(200, 120); }, 5s));
    EXPECT_TRUE(testkit::pumpUntil([&] { return w.movedBy == std::vector{QPoint(110, 70)}; }, 5s));
}

// A move that the manager dropped is asked again once the manager has said nothing for a while,
// and one report answers both asks: Qt has the window where it stands, and a move that someone
// makes afterwards is theirs.
TEST(X11WindowPlace, AMoveAskedAgainIsAnsweredByOneReport) {
    if (!underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    StubManager manager(StubManager::Answers::AtOnce);
    KeptWindow w(manager);
    manager.dropNextMove();
    ui::placeWindow(w.window, QPoint(90, 70));
    EXPECT_TRUE(standsServing(manager, w, QPoint(90, 70)));
    ASSERT_TRUE(testkit::reportsHandled(w.window, 5s));
    EXPECT_EQ(w.window.mapToGlobal(QPoint(0, 0)), QPoint(90, 70)) << "Qt's idea of the place";
    manager.moveAsUser(w.window.winId(), 200, 120);
    EXPECT_TRUE(testkit::pumpUntil([&] { return w.movedBy == std::vector{QPoint(110, 50)}; }, 5s));
}

// Someone moves a window (a pager, through the manager) while the program's request for a place
// is unanswered, or after it was answered, and the program looks at the window once the manager
// has been quiet before it has read the report of that move (a busy machine): a window the user
// may move stays where it was put, its move counted once; a window tied to the program's places
// is asked back there.
TEST(X11WindowPlace, AMoveReportedAfterTheProgramLooksIsSomeoneElses) {
    if (!underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    const struct {
        const char* what;
        bool userMoves;
        bool answered;  // the manager answered the program's request before the move
        QPoint ends;
    } cases[] = {
        {"a window the user may move, its request unanswered", true, false, {200, 120}},
        {"a window the user may move, its request answered", true, true, {200, 120}},
        {"a window tied to the program's places, its request unanswered", false, false, {90, 70}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One that frames the window: a move of the frame is reported by the manager alone.
        StubManager manager(StubManager::Answers::AtOnceMappingInTwoTurns);
        KeptWindow w(manager, c.userMoves);
        ASSERT_TRUE(testkit::reportsHandled(w.window, 5s));  // the map settled
        if (!c.answered) manager.dropNextMove();
        ui::placeWindow(w.window, QPoint(90, 70));
        QGuiApplication::sync();
        manager.serve();
        ASSERT_TRUE(testkit::reportsHandled(w.window, 5s));
        manager.moveAsUserUntold(w.window.winId(), 200, 120);
        // The program looks while the manager says nothing, and reads the report of the move only
        // afterwards; then the manager takes what the program asked meanwhile.
        const auto quiet = std::chrono::duration_cast<std::chrono::milliseconds>(platform::window::kQuiet);
        testkit::pumpEvents(static_cast<int>(quiet.count() * 3 / 2));
        manager.tellUntoldMoves();
        ASSERT_TRUE(testkit::reportsHandled(w.window, 5s));
        workFor(manager, 2 * quiet);
        ASSERT_TRUE(testkit::reportsHandled(w.window, 5s));
        EXPECT_EQ(w.onServer(), c.ends);
        EXPECT_EQ(ui::windowPlace(w.window), c.ends);
        if (c.userMoves) {
            EXPECT_EQ(w.movedBy, std::vector{QPoint(110, 50)});
        }
    }
}

// A move back to a place whose answer came while a later move still waits for its own, as a
// slide turns: the window ends there, not at the later place.
TEST(X11WindowPlace, AMoveBackToAPlaceAnsweredWhileALaterMoveWaitsIsMade) {
    if (!underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    StubManager manager(StubManager::Answers::Late);
    KeptWindow w(manager);
    w.window.move(60, 50);
    workFor(manager, 1000ms);
    w.window.move(70, 50);
    ASSERT_TRUE(standsServing(manager, w, QPoint(60, 50)));
    ASSERT_TRUE(testkit::reportsHandled(w.window, 5s));
    w.window.move(60, 50);
    EXPECT_TRUE(holdsUntilAnswered(manager, w.window, [] { return true; }));
    EXPECT_EQ(w.onServer(), QPoint(60, 50));
    EXPECT_EQ(ui::windowPlace(w.window), QPoint(60, 50));
}

// A window moved step by step as soon as it is shown, as a panel slides out: the manager maps it,
// puts it in a place of its own and reports that before it answers the moves. The window ends
// where the program moved it, its place is the program's all along, and nobody else moved it.
TEST(X11WindowPlace, AManagersOwnPlaceForAWindowItMapsIsNoMoveOfSomeoneElses) {
    if (!underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    StubManager manager(StubManager::Answers::Late);
    PlainWindow window;
    window.move(50, 50);
    std::vector<QPoint> movedBy;
    ui::onMovedByOthers(window, [&](QPoint by) { movedBy.push_back(by); });
    window.show();
    for (int x : {60, 70, 80, 90}) window.move(x, 50);
    EXPECT_TRUE(holdsUntilAnswered(manager, window, [&] { return ui::windowPlace(window) == QPoint(90, 50); }))
        << "the place went to " << ui::windowPlace(window).x() << "," << ui::windowPlace(window).y();
    const auto at = testkit::screenPlace(window.winId());
    EXPECT_TRUE(at && at->x == 90 && at->y == 50);
    EXPECT_TRUE(movedBy.empty());
}

// A window shown again, which the manager maps and at once puts at a place of its own rules (the
// screen's corner) and reports there, read before the program has settled the map: a part of the
// map, no move of someone else's. The window is asked back to its place, and ends there.
TEST(X11WindowPlace, AManagersOwnPlaceForAWindowShownAgainIsNoMoveOfSomeoneElses) {
    if (!underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    StubManager manager(StubManager::Answers::Late);
    KeptWindow w(manager);
    EXPECT_TRUE(holdsUntilAnswered(manager, w.window, [] { return true; }));
    ASSERT_EQ(w.onServer(), QPoint(50, 50));
    w.window.hide();
    w.window.show();
    EXPECT_TRUE(testkit::pumpUntil(
        [&] {
            manager.serve();
            return testkit::viewable(w.window.winId()) && !manager.owesAnswers() && w.onServer() == QPoint(50, 50);
        },
        5s))
        << "stands at " << w.onServer().x() << "," << w.onServer().y();
    EXPECT_TRUE(w.movedBy.empty());
}

// A manager that maps a window lower in a frame, under a title bar it takes away right afterwards:
// the window stands where the program put it all along, and nobody else moved it.
TEST(X11WindowPlace, AWindowMappedLowUnderATitleBarThatGoesStandsWhereItWasPut) {
    if (!underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    StubManager manager(StubManager::Answers::AtOnceMappingLate);
    PlainWindow window;
    window.move(50, 50);
    std::vector<QPoint> movedBy;
    ui::onMovedByOthers(window, [&](QPoint by) { movedBy.push_back(by); });
    window.show();
    workFor(manager, 300ms);
    ASSERT_TRUE(testkit::reportsHandled(window, 5s));
    EXPECT_EQ(ui::windowPlace(window), QPoint(50, 50));
    EXPECT_TRUE(movedBy.empty()) << "moved by " << movedBy.front().x() << "," << movedBy.front().y();
}

// A manager that carries out the moves asked before it maps a window, maps it at the place it had
// when its map was asked and reports that place before it answers the moves asked since: the
// window ends where the program moved it, and nobody else moved it.
TEST(X11WindowPlace, MovesAnsweredBeforeTheMapLeaveTheManagersPlacementOpen) {
    if (!underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    StubManager manager(StubManager::Answers::AtOnceMappingLate);
    PlainWindow window;
    window.move(50, 50);
    std::vector<QPoint> movedBy;
    ui::onMovedByOthers(window, [&](QPoint by) { movedBy.push_back(by); });
    window.show();
    for (int x : {60, 70}) window.move(x, 50);
    QGuiApplication::sync();
    manager.serve();  // the moves, carried out before the map
    ASSERT_TRUE(testkit::reportsHandled(window, 5s));
    manager.serve();  // the map, at the place the window had before the moves
    ASSERT_TRUE(testkit::reportsHandled(window, 5s));
    manager.serve();  // that place reported
    // Asked before the program reads that report, and answered after it has (Qt drops a report
    // that a later one for the same window follows in its queue). Given as the program gives its
    // places: of the window's own corner, whatever frame the manager has put around it just now.
    ui::placeWindow(window, QPoint(80, 50));
    QGuiApplication::sync();
    ASSERT_TRUE(testkit::reportsHandled(window, 5s));
    EXPECT_TRUE(holdsUntilAnswered(manager, window, [&] { return ui::windowPlace(window) == QPoint(80, 50); }))
        << "the place went to " << ui::windowPlace(window).x() << "," << ui::windowPlace(window).y();
    const auto at = testkit::screenPlace(window.winId());
    EXPECT_TRUE(at && at->x == 80 && at->y == 50);
    EXPECT_TRUE(movedBy.empty());
}

// A move asked while the window was shown before, answered only after the window is shown again,
// answers nothing of the new showing: the place that the manager gives the window it maps again,
// reported before it answers the moves asked since, is still no move of someone else's. The
// window ends where the program moved it, as a panel that slides out right after it is shown.
TEST(X11WindowPlace, ALateAnswerToAMoveOfTheShowingBeforeLeavesTheNewShowingsPlacementOpen) {
    if (!underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    StubManager manager(StubManager::Answers::Late);
    KeptWindow w(manager);
    w.window.move(60, 50);
    w.window.hide();
    // The answer comes while the window is hidden; the program reads it after it has shown the
    // window again and moved it on.
    ASSERT_TRUE(manager.answerAllUnread());
    w.window.show();
    for (int x : {70, 80, 90}) w.window.move(x, 50);
    EXPECT_TRUE(holdsUntilAnswered(manager, w.window, [&] { return ui::windowPlace(w.window) == QPoint(90, 50); }))
        << "the place went to " << ui::windowPlace(w.window).x() << "," << ui::windowPlace(w.window).y();
    EXPECT_EQ(w.onServer(), QPoint(90, 50));
    EXPECT_TRUE(w.movedBy.empty());
}

// A manager that never answers leaves the program its place until the window system reports the
// window elsewhere (then that place counts, and the move is someone else's, from where the
// program had the window). A place the program gives afterwards stays its own, also when the
// window is shown again where it really is: it is asked again there.
TEST(X11WindowPlace, AMoveNeverAnsweredLastsUntilTheWindowIsReportedElsewhere) {
    if (!underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    StubManager manager(StubManager::Answers::Never);
    KeptWindow w(manager);
    w.window.move(90, 70);
    EXPECT_TRUE(holdsUntilAnswered(manager, w.window, [&] { return ui::windowPlace(w.window) == QPoint(90, 70); }));
    EXPECT_EQ(w.onServer(), QPoint(50, 50));
    manager.moveAsUser(w.window.winId(), 200, 120);
    EXPECT_TRUE(testkit::pumpUntil([&] { return ui::windowPlace(w.window) == QPoint(200, 120); }, 5s));
    EXPECT_TRUE(testkit::pumpUntil([&] { return w.movedBy == std::vector{QPoint(110, 50)}; }, 5s));

    w.window.move(250, 150);
    w.window.hide();
    w.window.show();
    ASSERT_TRUE(testkit::pumpUntil(
        [&] {
            manager.serve();
            return testkit::viewable(w.window.winId());
        },
        5s));
    workFor(manager, 1500ms);
    EXPECT_EQ(w.onServer(), QPoint(200, 120));
    EXPECT_EQ(ui::windowPlace(w.window), QPoint(250, 150));
}

// A manager may map a window elsewhere than the program had it and say nothing of that place (no
// report but the server's own): the place of the map is read from the server, Qt is told it, and a
// move that someone makes afterwards is measured from there.
TEST(X11WindowPlace, AMapElsewhereThatNoReportCarriesIsReadFromTheServer) {
    if (!underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    StubManager manager(StubManager::Answers::Never);
    manager.mapLowerUntold();
    PlainWindow window;
    std::vector<QPoint> movedBy;
    ui::onMovedByOthers(window, [&movedBy](QPoint by) { movedBy.push_back(by); });
    window.show();
    ASSERT_TRUE(viewableServing(manager, window));
    ASSERT_TRUE(testkit::reportsHandled(window, 5s));
    workFor(manager, 200ms);
    const auto at = testkit::screenPlace(window.winId());
    ASSERT_TRUE(at);
    EXPECT_EQ(window.mapToGlobal(QPoint(0, 0)), QPoint(at->x, at->y)) << "Qt's idea of the place";
    movedBy.clear();
    manager.moveAsUser(window.winId(), at->x + 100, at->y + 50);
    EXPECT_TRUE(testkit::pumpUntil([&] { return !movedBy.empty(); }, 5s));
    EXPECT_EQ(movedBy, std::vector{QPoint(100, 50)});
}

// A manager may put a window it maps into a new frame at the screen's corner and place the frame
// only afterwards (openbox): Qt asks the server where the window stands as it reads a report of the
// server's, and one read while the frame stands at the corner would give Qt the corner. Qt keeps
// the window's true place all along.
TEST(X11WindowPlace, QtKeepsTheTruePlaceOfAWindowFramedAtTheCornerFirst) {
    if (!underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    StubManager manager(StubManager::Answers::AtOnce);
    manager.frameAtTheCornerFirst();
    PlainWindow window;
    ui::placeWindow(window, QPoint(120, 90));
    window.show();
    // The manager's first turn: the window is reported, framed at the corner and mapped there.
    QGuiApplication::sync();
    manager.serve();
    ASSERT_TRUE(testkit::reportsHandled(window, 5s));
    const auto qtPlace = [&window] { return window.mapToGlobal(QPoint(0, 0)); };
    EXPECT_EQ(qtPlace(), QPoint(120, 90));
    ASSERT_TRUE(viewableServing(manager, window));
    EXPECT_TRUE(testkit::pumpUntil([&] { return qtPlace() == QPoint(120, 90); }, 5s))
        << "Qt has " << qtPlace().x() << "," << qtPlace().y();
}

// What the link asks of a window manager once the manager has taken a window is asked
// from the program's event loop: a window of another program shown on top is raised (the manager
// is asked to restack it) after the manager has taken it, while nothing of the program calls the
// helper.
TEST(X11Window, ARaiseThatWaitsForTheManagerGoesOutFromTheEventLoop) {
    if (!underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    StubManager manager(StubManager::Answers::Late);
    manager.announce();
    testkit::ManagerRequests requests;
    ui::watchManagerLink();
    const testkit::StandInWindow sonbra("Sonbra", 100, 60);
    auto window = platform::window::ForeignWindow::find(static_cast<int64_t>(sonbra.id()), "Sonbra");
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->placeOnTop(120, 110));
    // The manager takes the window only now, after the call.
    EXPECT_TRUE(testkit::pumpUntil(
        [&] {
            manager.serve();
            return requests.take("_NET_RESTACK_WINDOW", sonbra.id());
        },
        5s));
}

// A manager that maps a window elsewhere than the program placed it may go on placing it right
// after the map, and the program's place is asked again meanwhile; a move that comes well after
// the map is someone's move (here the user's), and counts as one.
TEST(X11WindowPlace, AMoveWellAfterTheMapIsSomeonesMove) {
    if (!underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    StubManager manager(StubManager::Answers::Never);
    PlainWindow window;
    window.move(50, 50);
    std::vector<QPoint> movedBy;
    ui::onMovedByOthers(window, [&movedBy](QPoint by) { movedBy.push_back(by); });
    window.show();
    ASSERT_TRUE(viewableServing(manager, window));
    window.hide();
    workFor(manager, 200ms);
    ui::placeWindow(window, QPoint(200, 100));  // the manager answers no move: it maps the window at 50,50
    window.show();
    workFor(manager, 3000ms);
    movedBy.clear();
    manager.moveAsUser(window.winId(), 300, 200);
    EXPECT_TRUE(testkit::pumpUntil(
        [&] {
            manager.serve();
            return !movedBy.empty();
        },
        5s))
        << "the user's move was taken for the manager's placing";
}

// The place of a window whose place is kept only from after a manager framed it (a drag of a
// window shown long before) is read on the screen, not within the frame: a resize that the server
// reports leaves it where it stands.
TEST(X11WindowPlace, APlaceKeptFromAfterTheFramingIsThePlaceOnTheScreen) {
    PlainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, testkit::kExposed));
    ASSERT_TRUE(testkit::windowSystemCaughtUp(testkit::kRunGuard));
    ui::placeWindow(window, QPoint(200, 150));
    const auto standsAt = [&window](QPoint at, QSize size) {
        return testkit::pumpUntil(
            [&] {
                const auto own = testkit::ownRect(window.winId());
                return own && QPoint(own->x, own->y) == at && QSize(own->width, own->height) == size;
            },
            testkit::kRunGuard) &&
               testkit::reportsHandled(window, testkit::kRunGuard);
    };
    ASSERT_TRUE(standsAt(QPoint(200, 150), QSize(80, 60)));
    window.resize(100, 70);
    ASSERT_TRUE(standsAt(QPoint(200, 150), QSize(100, 70)));
    EXPECT_EQ(ui::windowPlace(window), QPoint(200, 150));
}

// Another program's window, shown long since, whose move the manager dropped: asked again from
// the program's event loop once the manager has said nothing for a while.
TEST(X11Window, AMoveOfAnotherProgramsWindowThatTheManagerDroppedIsAskedAgain) {
    if (!underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    StubManager manager(StubManager::Answers::AtOnce);
    ui::watchManagerLink();
    const testkit::StandInWindow sonbra("Sonbra", 100, 60);
    auto window = platform::window::ForeignWindow::find(static_cast<int64_t>(sonbra.id()), "Sonbra");
    ASSERT_TRUE(window);
    const auto standsAt = [&](testkit::ScreenPlace at) {
        return testkit::pumpUntil(
            [&] {
                manager.serve();
                return testkit::viewable(sonbra.id()) && testkit::screenPlace(sonbra.id()) == at &&
                       !platform::window::answersAwaited();
            },
            5s);
    };
    ASSERT_TRUE(window->move(50, 40));
    ASSERT_TRUE(window->show());
    ASSERT_TRUE(standsAt({50, 40}));
    // The program's look at answers awaited ends at its next round once none is.
    workFor(manager, std::chrono::duration_cast<std::chrono::milliseconds>(platform::window::kQuiet * 3 / 2));
    manager.dropNextMove();
    ASSERT_TRUE(window->move(120, 90));
    EXPECT_TRUE(standsAt({120, 90}));
}

// A busy manager may map another program's window that the link shows only after the link's looks
// have found it unmapped (fvwm on a machine at a load of 25): the window is being shown, not
// hidden, and once the manager has mapped it lower than its place, it is asked there again.
TEST(X11Window, AWindowTheManagerMapsOnlyAfterTheLinksLooksIsAskedToItsPlace) {
    if (!underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    StubManager manager(StubManager::Answers::Busy);
    ui::watchManagerLink();
    const testkit::StandInWindow plotra("Plotra", 286, 42);
    auto window = platform::window::ForeignWindow::find(static_cast<int64_t>(plotra.id()), "Plotra");
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->placeOnTop(120, 90));
    // The manager reads nothing while the link looks each second.
    const std::chrono::milliseconds looks = 3 * platform::window::kQuiet;
    testkit::pumpEvents(static_cast<int>(looks.count()));
    const auto onServer = [&] { return testkit::screenPlace(plotra.id()).value_or(testkit::ScreenPlace{-1, -1}); };
    EXPECT_TRUE(testkit::pumpUntil(
        serving(manager, [&] { return testkit::viewable(plotra.id()) && onServer() == testkit::ScreenPlace{120, 90}; }),
        30s))
        << "stands at " << onServer().x << "," << onServer().y;
}

// A manager that carries out no move (one that keeps windows where it wants them) is asked again
// for a given place a bounded number of times, for the program's own window and another program's,
// and afresh once each time the window is shown again.
TEST(X11Window, AMoveTheManagerNeverMakesIsAskedABoundedNumberOfTimesAtEachShow) {
    if (!underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    using platform::window::kAsksAgain;
    StubManager manager(StubManager::Answers::Never);
    ui::watchManagerLink();
    KeptWindow own(manager);
    const testkit::StandInWindow sonbra("Sonbra", 100, 60);
    auto other = platform::window::ForeignWindow::find(static_cast<int64_t>(sonbra.id()), "Sonbra");
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->show());
    ASSERT_TRUE(testkit::pumpUntil(
        [&] {
            manager.serve();
            return testkit::viewable(sonbra.id());
        },
        5s));
    const auto asks = [&] {
        return std::vector{manager.moveRequestsOf(own.window.winId()), manager.moveRequestsOf(sonbra.id())};
    };
    ui::placeWindow(own.window, QPoint(90, 70));
    ASSERT_TRUE(other->move(90, 70));
    // Asked once, then again each second the manager says nothing, as often as the bound allows.
    const std::vector<int> bound{1 + kAsksAgain, 1 + kAsksAgain};
    EXPECT_TRUE(testkit::pumpUntil(
        [&] {
            manager.serve();
            return asks() == bound;
        },
        60s));
    workFor(manager, std::chrono::duration_cast<std::chrono::milliseconds>(platform::window::kQuiet * 5 / 2));
    EXPECT_EQ(asks(), bound);

    // Shown again: the link moves another program's window to its place as it shows it; both are
    // asked again once the manager has shown them elsewhere.
    own.window.hide();
    own.window.show();
    ASSERT_TRUE(other->hide());
    ASSERT_TRUE(other->show());
    EXPECT_TRUE(testkit::pumpUntil(
        [&] {
            manager.serve();
            return asks()[0] > bound[0] && asks()[1] > bound[1] + 1;
        },
        5s))
        << asks()[0] << " and " << asks()[1] << " asks";
}

// A manager may drop a request to map a window and say nothing of it (pekwm leaves about one in a
// hundred new windows unmapped), or mark the window shown and leave it unmapped (fluxbox on a busy
// machine): the program's own window, and another program's that it shows, are mapped all the same.
// One may also map a window and unmap it again at once (fluxbox at a restore, now and then): the
// program's own window is mapped all the same; another program's, whose program may hide it, is
// left so once it was mapped.
TEST(X11Window, AMapThatTheManagerDroppedIsAskedAgain) {
    if (!underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    StubManager manager(StubManager::Answers::AtOnce);
    manager.announce();
    const auto shown = [&manager](uint64_t id) {
        return testkit::pumpUntil(
            [&] {
                manager.serve();
                return testkit::viewable(id);
            },
            5s);
    };
    using Drop = StubManager::Drop;
    const std::tuple<Drop, const char*, bool> drops[] = {{Drop::Untaken, "untaken", true},
                                                         {Drop::MarkedShown, "marked shown", true},
                                                         {Drop::UnmappedAgain, "unmapped again", false}};
    for (const auto& [drop, how, othersToo] : drops) {
        QWidget own(nullptr, Qt::FramelessWindowHint);
        own.resize(60, 40);
        ui::askMapAgainWhenDropped(own);
        manager.dropNextMap(drop);
        own.show();
        EXPECT_TRUE(shown(own.winId())) << "the program's own window, " << how;
        if (!othersToo) continue;

        const testkit::StandInWindow sonbra("Sonbra", 100, 60);
        auto window = platform::window::ForeignWindow::find(static_cast<int64_t>(sonbra.id()), "Sonbra");
        ASSERT_TRUE(window);
        manager.dropNextMap(drop);
        ASSERT_TRUE(window->show());
        EXPECT_TRUE(shown(sonbra.id())) << "another program's window, " << how;
    }
}

// A look at the shows that wait for the manager that comes right after a show (the looks run each
// second while anything waits) asks nothing: the manager has a whole second to map the window
// before its map counts as dropped. The program's own window and another program's.
TEST(X11Window, ALookRightAfterAShowAsksNoMapAgain) {
    if (!underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    StubManager manager(StubManager::Answers::AtOnce);
    manager.announce();
    BothKinds windows;
    windows.show();
    QGuiApplication::sync();  // Qt's map has reached the server, where the manager has not read it yet
    platform::window::actOnOverdueAnswers();
    ASSERT_TRUE(viewableServing(manager, windows.own));
    EXPECT_TRUE(testkit::pumpUntil(
        [&] {
            manager.serve();
            return testkit::viewable(windows.sonbra.id());
        },
        5s));
    windows.expectMapRequests(manager, 1);
}

// A window on a workspace not shown that the manager takes and leaves unmapped in the normal state,
// as sawfish keeps such windows, is no dropped map: its map is not asked again (a manager asked so
// may show that workspace, and undo the user's switch), the program's own window nor another
// program's that it shows.
TEST(X11Window, AWindowOnAWorkspaceNotShownIsNoDroppedMap) {
    if (!underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    StubManager manager(StubManager::Answers::AtOnce);
    manager.announce();
    manager.keepOtherWorkspacesUnmapped();
    BothKinds windows;
    ASSERT_TRUE(platform::window::setOwnWorkspaces(windows.own.winId(), {1}, /*beforeMap=*/true));
    ASSERT_TRUE(windows.other && windows.other->setWorkspaces({1}));
    windows.show();
    workFor(manager, 3 * platform::window::kQuiet + 500ms);
    windows.expectMapRequests(manager, 1);
}

// Whether another program can take the pointer now: no client holds it.
bool pointerFree() {
    Display* d = XOpenDisplay(nullptr);
    const bool free = XGrabPointer(d, DefaultRootWindow(d), False, 0, GrabModeAsync, GrabModeAsync, None, None,
                                   CurrentTime) == GrabSuccess;
    XUngrabPointer(d, CurrentTime);
    XCloseDisplay(d);
    return free;
}

// Another program's window kept above by the link, and one of yet another program over which the
// manager activates the window (which it raises so), the pointer away from both; the manager takes
// no layer (fvwm, as it comes).
struct KeptAndCover {
    explicit KeptAndCover(StubManager& manager) {
        testkit::movePointer(1000, 700);  // away from both
        manager.announce();
        manager.takeNoLayers();
        ui::watchManagerLink();
        ready = kept && kept->placeOnTop(200, 200) && cover && cover->move(240, 230) && cover->show() &&
                testkit::pumpUntil(serving(manager, [&] {
                                       return testkit::viewable(sonbra.id()) && testkit::viewable(stranger.id());
                                   }),
                                   5s);
    }
    const testkit::StandInWindow sonbra{"Sonbra", 100, 60};
    std::optional<platform::window::ForeignWindow> kept =
        platform::window::ForeignWindow::find(static_cast<int64_t>(sonbra.id()), "Sonbra");
    testkit::StandInWindow stranger{"Stranger", 100, 60};
    std::optional<platform::window::ForeignWindow> cover =
        platform::window::ForeignWindow::find(static_cast<int64_t>(stranger.id()), "Stranger");
    bool ready = false;
};

// Another program's window that the manager activates over a window that the link keeps above,
// under a manager that takes no layer, with the pointer resting where the two overlap: the pointer
// is never held, and every press there lands on the activated window, which the user works in; once
// the pointer has moved off the kept window, the kept window comes over the activated one: moved by
// the user, or put there by a program (a warp, which moves no device) after a long rest. So too
// where the manager drops every raise (fvwm3 on a busy machine): the presses land all the same.
TEST(X11Window, EveryPressLandsOnAWindowActivatedOverAKeptOneWhichComesOverItOnceThePointerMovesOn) {
    if (!underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    const struct {
        const char* what;
        bool dropsRaises;
        std::chrono::milliseconds rest;  // after the presses
        void (*moveOff)(int x, int y);
    } cases[] = {
        {"the user moves the pointer off", false, 0ms, testkit::movePointer},
        {"a program warps the pointer off after a long rest", false, 12s, testkit::warpPointer},
        {"the manager drops every raise", true, 0ms, testkit::movePointer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StubManager manager(StubManager::Answers::AtOnce);
        if (c.dropsRaises) manager.dropEveryRestack();
        KeptAndCover windows(manager);
        ASSERT_TRUE(windows.ready);
        testkit::movePointer(250, 240);  // on both
        manager.activate(windows.stranger.id());
        constexpr int kPresses = 10;
        for (int press = 0; press < kPresses; ++press) {
            workFor(manager, 100ms);
            ASSERT_TRUE(pointerFree()) << "press " << press;
            testkit::clickWhereThePointerRests();
        }
        EXPECT_TRUE(testkit::pumpUntil(serving(manager, [&] { return windows.stranger.presses() == kPresses; }), 5s))
            << windows.stranger.presses() << " of " << kPresses << " presses landed";
        workFor(manager, c.rest);
        EXPECT_TRUE(testkit::stackedAbove(windows.stranger.id(), windows.sonbra.id()));
        c.moveOff(320, 280);  // on the activated window alone
        if (!c.dropsRaises) {
            EXPECT_TRUE(testkit::pumpUntil(
                serving(manager, [&] { return testkit::stackedAbove(windows.sonbra.id(), windows.stranger.id()); }), 5s));
        }
    }
}

// A raise of a window kept above that the manager drops (fvwm3 on a busy machine), or carries out
// and undoes at once as it raises the other window again, is made again: the kept window comes back
// over the window activated over it.
TEST(X11Window, ADroppedRaiseOfAWindowKeptAboveIsMadeAgain) {
    if (!underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    StubManager manager(StubManager::Answers::AtOnce);
    const KeptAndCover windows(manager);
    ASSERT_TRUE(windows.ready);
    manager.dropNextRestack();
    manager.activate(windows.stranger.id());
    EXPECT_TRUE(testkit::pumpUntil(
        serving(manager, [&] { return testkit::stackedAbove(windows.sonbra.id(), windows.stranger.id()); }), 10s));
}

// The writes of a window's states that another connection hears from the moment the object is made.
class StateWrites {
public:
    explicit StateWrites(WId window) : d_(XOpenDisplay(nullptr)), window_(static_cast<Window>(window)) {
        XSelectInput(d_, window_, PropertyChangeMask);
        XSync(d_, False);
    }
    ~StateWrites() { XCloseDisplay(d_); }
    StateWrites(const StateWrites&) = delete;
    StateWrites& operator=(const StateWrites&) = delete;
    int count() {
        XSync(d_, False);
        for (XEvent e; XCheckTypedWindowEvent(d_, window_, PropertyNotify, &e);)
            count_ += e.xproperty.atom == XInternAtom(d_, "_NET_WM_STATE", False);
        return count_;
    }

private:
    Display* d_;
    Window window_;
    int count_ = 0;
};

// A window of the program's own that stays on top, kept above as the main window is (at (200, 200)),
// and another program's window beside it (at (400, 200)), which the link may keep above as it keeps
// the oscilloscope's; neither shown yet.
struct OwnAndOthersKept {
    QWidget own{nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint};
    const testkit::StandInWindow plotra{"Plotra", 100, 60};
    std::optional<platform::window::ForeignWindow> other =
        platform::window::ForeignWindow::find(static_cast<int64_t>(plotra.id()), "Plotra");
    OwnAndOthersKept() {
        own.resize(100, 60);
        own.move(200, 200);
        ui::backOnTopWhenActivated(own);
        EXPECT_TRUE(other && other->move(400, 200));
    }
    void show() {
        own.show();
        testkit::showFromOutside(plotra.id());
    }
    // Shows another program's window over both, has the manager activate it, and expects each of
    // the two over it.
    void expectRaisedOverAWindowActivatedOverThem(StubManager& manager) {
        const testkit::StandInWindow cover{"Stranger", 400, 100};
        auto stranger = platform::window::ForeignWindow::find(static_cast<int64_t>(cover.id()), "Stranger");
        ASSERT_TRUE(stranger && stranger->move(150, 180) && stranger->show());
        ASSERT_TRUE(testkit::pumpUntil(serving(manager, [&] { return testkit::viewable(cover.id()); }), 5s));
        manager.activate(cover.id());
        EXPECT_TRUE(testkit::pumpUntil(serving(manager, [&] { return testkit::stackedAbove(own.winId(), cover.id()); }), 5s))
            << "the program's own window";
        EXPECT_TRUE(testkit::pumpUntil(serving(manager, [&] { return testkit::stackedAbove(plotra.id(), cover.id()); }), 5s))
            << "another program's window";
    }
};

// The states of a window whose map is asked are the manager's: the program asks for a state then,
// and never writes it on the window. A manager may read the window's states as it takes the window
// and mark it taken only later (fvwm, dropping the states it keeps no layer for in between): a
// state written meanwhile would never be read, and the program would take it for the manager's.
// Shown by a window of the program's own kept above and off the taskbar (as the main window and
// the oscilloscope are) and kept above once more after its show; and by another program's window
// whose own program asked the map before the link kept it above: the state that the link writes on
// that window, the link does not take for the manager's. Each is then raised over a window that the
// manager activates over it.
TEST(X11Window, TheStatesOfAWindowWhoseMapIsAskedAreAskedForNotWritten) {
    if (!underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    StubManager manager(StubManager::Answers::AtOnce);
    manager.announce();
    manager.takeNoLayers();
    manager.holdMaps();
    ui::watchManagerLink();
    testkit::movePointer(1000, 700);
    OwnAndOthersKept windows;
    ASSERT_TRUE(windows.other);
    ui::keepOffTaskbar(windows.own);
    windows.show();
    QGuiApplication::sync();
    manager.serve();  // both taken, their states dropped
    StateWrites writes(windows.own.winId());
    ui::setKeepAbove(windows.own, true);
    EXPECT_TRUE(windows.other->setKeepAbove(true));
    workFor(manager, 300ms);
    EXPECT_EQ(writes.count(), 0) << "the program's own window";
    manager.mapHeld();
    windows.expectRaisedOverAWindowActivatedOverThem(manager);
}

// A state that the window's program or its toolkit writes after the link, before a manager has
// taken the window (Qt writes a window's states as it maps it), is never taken for the manager's:
// under a manager that takes no layer and leaves the states it reads on the window, the window is
// still raised over a window that the manager activates over it. Shown by a window of the
// program's own kept above (Qt names the state too), and by another program's window that the link
// keeps above while it is hidden and whose program then writes its states itself.
TEST(X11Window, AStateTheProgramWroteAfterTheLinkIsNeverTakenForTheManagers) {
    if (!underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    StubManager manager(StubManager::Answers::AtOnce);
    manager.announce();  // it keeps no layer, and leaves the windows' states as they are
    ui::watchManagerLink();
    testkit::movePointer(1000, 700);
    OwnAndOthersKept windows;
    ASSERT_TRUE(windows.other && windows.other->setKeepAbove(true));
    {
        // Its program writes its states as it shows it.
        Display* d = XOpenDisplay(nullptr);
        const Atom above = XInternAtom(d, "_NET_WM_STATE_ABOVE", False);
        XChangeProperty(d, static_cast<Window>(windows.plotra.id()), XInternAtom(d, "_NET_WM_STATE", False), XA_ATOM,
                        32, PropModeReplace, reinterpret_cast<const unsigned char*>(&above), 1);
        XCloseDisplay(d);
    }
    windows.show();
    ASSERT_TRUE(testkit::pumpUntil(serving(manager, [&] {
        return testkit::viewable(windows.own.winId()) && testkit::viewable(windows.plotra.id());
    }), 5s));
    ASSERT_TRUE(testkit::keptAbove(windows.own.winId()));
    ASSERT_TRUE(testkit::keptAbove(windows.plotra.id()));
    windows.expectRaisedOverAWindowActivatedOverThem(manager);
}

// A show that comes while the manager withdraws the window is held until the manager has let go of
// it; a manager that never will (it ends meanwhile, or is stuck at the withdrawal) has the show made
// all the same, from the program's event loop: another program's window that the link shows, and
// the program's own window that Qt shows again, whose map the manager never read.
TEST(X11Window, AShowHeldForAManagerThatNeverLetsGoIsMadeAllTheSame) {
    if (!underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    ui::watchManagerLink();
    const struct {
        const char* what;
        bool own;
        bool managerEnds;  // else it never lets go
    } cases[] = {
        {"another program's window, the manager ends", false, true},
        {"the program's own window, the manager ends", true, true},
        {"another program's window, the manager never lets go", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const testkit::StandInWindow sonbra("Sonbra", 100, 60);
        auto window = platform::window::ForeignWindow::find(static_cast<int64_t>(sonbra.id()), "Sonbra");
        ASSERT_TRUE(window);
        QWidget own(nullptr, Qt::FramelessWindowHint);
        own.resize(60, 40);
        ui::keepMappedAsQtHasIt(own);
        const uint64_t id = c.own ? own.winId() : sonbra.id();
        std::optional<StubManager> manager(std::in_place, StubManager::Answers::AtOnce);
        if (!c.managerEnds) manager->neverLetGo();
        const auto serving = [&manager](const std::function<bool()>& done) {
            return [&manager, done] {
                if (manager) manager->serve();
                return done();
            };
        };
        if (c.own) {
            own.show();
        } else {
            ASSERT_TRUE(window->show());
        }
        ASSERT_TRUE(testkit::pumpUntil(serving([&] { return testkit::viewable(id); }), 5s));
        if (c.own) {
            own.hide();
            own.show();
            QGuiApplication::sync();  // Qt's map has reached the manager, which reads it no more
        } else {
            ASSERT_TRUE(window->hide());
            ASSERT_TRUE(window->show());
            EXPECT_TRUE(window->mapped());  // to be shown
        }
        if (c.managerEnds) manager.reset();
        EXPECT_TRUE(testkit::pumpUntil(serving([&] { return testkit::viewable(id); }), platform::window::kWithdrawn + 5s));
    }
}

// Another program's window that the link shows under a manager of the test's own that maps it onto
// a workspace not shown, in a frame that stays unmapped: mapped, and not to be seen.
class ShownOnAWorkspaceNotShown : public ::testing::Test {
protected:
    void SetUp() override {
        if (!underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
        manager.emplace(StubManager::Answers::AtOnce);
        manager->mapOntoAWorkspaceNotShown();
        ui::watchManagerLink();
        ASSERT_TRUE(window);
        ASSERT_TRUE(window->show());
    }
    // Whether the server has the window mapped, seen from another connection.
    bool mapped() {
        XWindowAttributes a{};
        return XGetWindowAttributes(other, static_cast<Window>(sonbra.id()), &a) && a.map_state != IsUnmapped;
    }
    void TearDown() override { XCloseDisplay(other); }

    std::optional<StubManager> manager;
    const testkit::StandInWindow sonbra{"Sonbra", 100, 60};
    std::optional<platform::window::ForeignWindow> window =
        platform::window::ForeignWindow::find(static_cast<int64_t>(sonbra.id()), "Sonbra");
    Display* other = XOpenDisplay(nullptr);
};

// The look at shows that wait for the manager ends once the manager has mapped the window, also
// where it cannot be seen: nothing is looked at each second for ever.
TEST_F(ShownOnAWorkspaceNotShown, TheShowWaitsNoLongerOnceTheManagerMappedTheWindow) {
    EXPECT_TRUE(platform::window::answersAwaited());
    EXPECT_TRUE(testkit::pumpUntil(
        [&] {
            manager->serve();
            return !platform::window::answersAwaited();
        },
        5s));
    EXPECT_FALSE(testkit::viewable(sonbra.id()));
}

// A window that the manager has mapped and that its program withdraws before the next look at
// shows that wait is not mapped again: mapped once since its show, it is the manager's and its
// program's.
TEST_F(ShownOnAWorkspaceNotShown, AWindowMappedOnceIsNotMappedAgainWhenItsProgramWithdrawsIt) {
    // The link reads the manager's map as it comes, before its look a second after the show.
    ASSERT_TRUE(testkit::pumpUntil(
        [&] {
            manager->serve();
            return mapped();
        },
        5s));
    testkit::pumpEvents(50);
    XWithdrawWindow(other, static_cast<Window>(sonbra.id()), DefaultScreen(other));
    XSync(other, False);
    workFor(*manager, 2500ms);
    EXPECT_FALSE(mapped());
}

// A manager that drops every request to map a window is asked again a bounded number of times, for
// the program's own window and another program's, and the looks at them end.
TEST(X11Window, AManagerThatDropsEveryMapIsAskedABoundedNumberOfTimes) {
    if (!underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    StubManager manager(StubManager::Answers::AtOnce);
    manager.announce();
    manager.dropEveryMap();
    BothKinds windows;
    windows.show();
    workFor(manager, platform::window::kAsksAgain * platform::window::kQuiet + 3s);
    windows.expectMapRequests(manager, 1 + platform::window::kAsksAgain);
    EXPECT_FALSE(platform::window::answersAwaited());
}

// A window that the program shows and hides again before the manager reads the show stays hidden:
// the manager maps it all the same (the hide came first and changed nothing), and the program
// withdraws it again; Qt counts it hidden, so its next show is no error of Qt's.
TEST(X11Window, AWindowHiddenBeforeTheManagerReadItsShowStaysHidden) {
    if (!underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    StubManager manager(StubManager::Answers::AtOnce);
    QWidget w(nullptr, Qt::FramelessWindowHint);
    w.resize(60, 40);
    ui::keepMappedAsQtHasIt(w);
    w.show();
    w.hide();
    QGuiApplication::sync();  // the show and the hide reached the server before the manager reads either
    EXPECT_TRUE(testkit::pumpUntilStays(serving(manager, [&] { return !testkit::viewable(w.winId()); }), 1s, 5s))
        << "the window mapped by the manager stays shown";
    w.show();
    EXPECT_TRUE(testkit::pumpUntil(serving(manager, [&] { return w.windowHandle()->isExposed(); }), 5s));
}

TEST(X11Window, TheShapeFromThePictureIsTheWindowsRealShape) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(0xFFFF00FF);
    for (int y = 5; y < 25; ++y)
        for (int x = 3 + y % 4; x < 37; ++x) image.setPixel(x, y, 0xFF336699);
    int32_t key = 0;
    const QRegion region = ui::makeWindowRegion(image, key);
    QWidget w(nullptr, Qt::FramelessWindowHint);
    w.resize(40, 30);
    ui::applyShape(w, region);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, testkit::kExposed));
    EXPECT_TRUE((testkit::shapeOnServer(w.winId()) ^ region).isEmpty());
}

TEST(X11Window, KeepAboveIsTakenAwayWhileADialogIsOpen) {
    if (testkit::underFvwm()) GTEST_SKIP() << "fvwm, as it comes, names no layer state on a window";
    QWidget w(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    w.resize(50, 50);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, testkit::kExposed));
    const auto id = static_cast<uint64_t>(ui::publishedId(w));
    ASSERT_NE(id, 0u);
    // Under a window manager the state changes once the manager has answered.
    const auto keptAbove = [id](bool above) {
        return testkit::pumpUntil([&] { return platform::window::hasKeepAbove(id) == above; }, std::chrono::seconds(5));
    };
    ui::setKeepAbove(w, true);
    EXPECT_TRUE(keptAbove(true));
    {
        ui::KeepAboveSuspended dialogOpen;
        EXPECT_TRUE(keptAbove(false));
    }
    EXPECT_TRUE(keptAbove(true));
}

// A window that refuses the focus (as the oscilloscope's does) is not made the active window when
// it is shown: it does not offer to take the focus either (WM_TAKE_FOCUS), which a manager that
// does not read the refusal takes for a window that takes it (wmaker).
TEST(X11Window, AWindowThatRefusesTheFocusIsNotMadeActive) {
    if (underOwnManager()) GTEST_SKIP() << "without a window manager no window is active";
    QWidget w(nullptr, Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    w.setAttribute(Qt::WA_ShowWithoutActivating);
    w.resize(60, 40);
    ui::neverActive(w);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, testkit::kExposed));
    ASSERT_TRUE(testkit::windowSystemCaughtUp(std::chrono::milliseconds(testkit::kExposed)));
    EXPECT_TRUE(testkit::pumpUntilStays([&] { return testkit::activeWindow() != w.winId(); }, 1s, 5s));
}

// A window that is only on a workspace not shown is not minimised, though a manager may mark it
// iconic there (fvwm does): Qt keeps counting it shown, and reports no state change, while its
// workspace is not shown and when it is shown again. A minimise proper, on either workspace, is
// one to Qt, and so is the restore.
TEST(X11Window, AWorkspaceNotShownIsNoMinimise) {
    if (underOwnManager()) GTEST_SKIP() << "without a window manager there are no workspaces";
    // The next test starts on the first workspace, however this one ends.
    struct FirstShownAfterwards {
        ~FirstShownAfterwards() { testkit::showWorkspace(0); }
    } firstShownAfterwards;
    // Counts the window's state changes that Qt reports.
    struct StateChanges : QWidget {
        StateChanges() : QWidget(nullptr, Qt::FramelessWindowHint) {}
        void changeEvent(QEvent* e) override {
            if (e->type() == QEvent::WindowStateChange) ++count;
            QWidget::changeEvent(e);
        }
        int count = 0;
    } w;
    w.resize(60, 40);
    ui::keepPlace(w);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, testkit::kExposed));
    const uint64_t id = w.winId();
    const auto settled = [&] { return testkit::windowSystemCaughtUp(10s) && testkit::reportsHandled(w, 10s); };

    // Shown on its own workspace, on another, and on its own again; then sent to another workspace
    // and shown there. (fvwm takes no request for workspace 0.)
    const struct {
        std::optional<uint32_t> sentTo;
        uint32_t shown;
        bool seen;
    } steps[] = {{{}, 1, false}, {{}, 0, true}, {1, 0, false}, {{}, 1, true}, {{}, 0, false}};
    for (const auto& step : steps) {
        SCOPED_TRACE("workspace " + std::to_string(step.shown) + " shown" +
                     (step.sentTo ? ", the window sent to " + std::to_string(*step.sentTo) : std::string()));
        if (step.sentTo) {
            testkit::toWorkspaceFromOutside(id, *step.sentTo);
            ASSERT_TRUE(testkit::pumpUntil([&] { return testkit::workspaceOf(id) == step.sentTo; }, 10s));
        }
        testkit::showWorkspace(step.shown);
        ASSERT_TRUE(settled());
        EXPECT_EQ(testkit::viewable(id), step.seen);
        EXPECT_FALSE(w.isMinimized());
        EXPECT_EQ(w.count, 0);
    }

    // Minimised on its workspace, which is left for another one meanwhile: a minimise still, and
    // restored as a taskbar restores a window of another workspace (`wmctrl -a`: that workspace
    // shown, the window activated).
    testkit::showWorkspace(1);
    ASSERT_TRUE(settled());
    testkit::minimiseFromOutside(id);
    EXPECT_TRUE(testkit::pumpUntil([&] { return w.isMinimized(); }, 10s));
    testkit::showWorkspace(0);
    ASSERT_TRUE(settled());
    EXPECT_TRUE(w.isMinimized());
    testkit::showWorkspace(1);
    testkit::restoreFromOutside(id);
    EXPECT_TRUE(testkit::pumpUntil([&] { return testkit::viewable(id) && !w.isMinimized(); }, 10s));
}

// Under a manager that sets the hidden state at a minimise, a window marked iconic without it is
// only on a workspace not shown: no minimise to Qt until the hidden state comes. Under one that
// keeps no hidden state, iconic is a minimise.
TEST(X11Window, IconicIsAMinimiseWhereTheManagerKeepsNoHiddenStateOrSetsIt) {
    if (!underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    for (const bool listsHidden : {true, false}) {
        SCOPED_TRACE(listsHidden ? "the manager lists the hidden state" : "the manager keeps no hidden state");
        StubManager manager(StubManager::Answers::AtOnce);
        manager.announce();
        manager.listStates(listsHidden);
        QWidget w(nullptr, Qt::FramelessWindowHint);
        w.resize(60, 40);
        ui::keepPlace(w);
        w.show();
        ASSERT_TRUE(testkit::pumpUntil(
            [&] {
                manager.serve();
                return w.windowHandle()->isExposed();
            },
            5s));
        manager.markIconic(w.winId(), false);
        ASSERT_TRUE(testkit::reportsHandled(w, 5s));
        EXPECT_EQ(w.isMinimized(), !listsHidden);
        manager.markHidden(w.winId());
        EXPECT_TRUE(testkit::pumpUntil([&] { return w.isMinimized(); }, 5s));
    }
}

TEST(X11Window, APublishedQtWindowIsFoundAsItsProgramsWindow) {
    QWidget w;
    w.resize(60, 40);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, testkit::kExposed));
    const std::string name = thisProgram();
    auto found = platform::window::ForeignWindow::find(ui::publishedId(w), name);
    ASSERT_TRUE(found);
    EXPECT_FALSE(platform::window::ForeignWindow::find(ui::publishedId(w), "Quorvix"));
    ASSERT_TRUE(found->move(77, 88));
    QTRY_COMPARE_WITH_TIMEOUT(w.pos(), QPoint(77, 88), 5000);
}

}  // namespace
