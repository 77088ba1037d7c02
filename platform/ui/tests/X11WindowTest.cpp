// The shared window services on a real X server, bare or under a window manager.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <unistd.h>

#include "platform/ui/ForeignWindows.h"
#include "platform/ui/OutsideShow.h"
#include "platform/ui/TopLevel.h"
#include "platform/ui/WindowPlace.h"
#include "platform/ui/WindowShape.h"
#include "platform/ui/testing/QtTestApp.h"
#include "platform/ui/testing/X11CaughtUp.h"
#include "platform/ui/testing/X11Shape.h"
#include "platform/window/ForeignWindow.h"
#include "platform/window/testing/Desktop.h"
#include "platform/window/testing/XvfbServer.h"

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <thread>

// Xlib's macros (None, Bool, ...) clash with GoogleTest's and Qt's names: included last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A window manager of the test's own, on a connection of its own, that answers a program's move
// as it was made to: late (2 s), never, or at once. The late one behaves as some managers were
// seen to: after it maps a window it puts it at a place of its own rules (the screen's corner)
// and reports that, before it answers the moves asked meanwhile; and it reports each answer again
// after the next one. The one that answers at once puts each window it maps in a frame of its own
// at the screen's corner, and puts the frame where the window's hints ask only at its next turn,
// as kwin maps a window in the frame it has just made before it places the frame; a window that
// its program withdraws goes back to the root where its frame stood. It marks the windows it maps
// as taken (WM_STATE). Works while the test lets it (serve), on the test's thread.
class StubManager {
public:
    enum class Answers { Late, Never, AtOnceAfterMapping };
    explicit StubManager(Answers how) : d_(XOpenDisplay(nullptr)), how_(how) {
        XSelectInput(d_, DefaultRootWindow(d_), SubstructureRedirectMask | SubstructureNotifyMask);
        XSync(d_, False);
    }
    ~StubManager() {
        if (announced_) XDeleteProperty(d_, DefaultRootWindow(d_), XInternAtom(d_, "_NET_SUPPORTING_WM_CHECK", False));
        XCloseDisplay(d_);
    }
    // Tells the programs that a manager following the desktop rules runs, as such a manager does:
    // they then ask it for what it decides (a restack, a state).
    void announce() {
        const Window check = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 0, 0, 1, 1, 0, 0, 0);
        const Atom supporting = XInternAtom(d_, "_NET_SUPPORTING_WM_CHECK", False);
        for (const Window w : {check, DefaultRootWindow(d_)})
            XChangeProperty(d_, w, supporting, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&check), 1);
        XSync(d_, False);
        announced_ = true;
    }
    StubManager(const StubManager&) = delete;
    StubManager& operator=(const StubManager&) = delete;

    // Handles the requests that came and sends the answers that are due; the server has carried
    // out all of it when this returns.
    void serve() {
        for (const Move& m : placeAfterMap_) moveAndTell(m.window, m.x, m.y);
        placeAfterMap_.clear();
        while (XPending(d_)) {
            XEvent e;
            XNextEvent(d_, &e);
            if (e.type == MapRequest) mapRequested(e.xmaprequest.window);
            if (e.type == ConfigureRequest) configureRequested(e.xconfigurerequest);
            if (e.type == UnmapNotify) unframe(e.xunmap.window);
        }
        while (!late_.empty() && late_.front().due <= Clock::now()) {
            const Move m = late_.front();
            late_.pop_front();
            moveAndTell(m.window, m.x, m.y);
            if (answered_) tell(answered_->window, answered_->x, answered_->y);
            answered_ = m;
        }
        XSync(d_, False);
    }
    // Whether answers to moves taken are still to come.
    bool owesAnswers() const { return !late_.empty(); }
    // Takes the program's requests, and gives every answer owed as it falls due, while the program
    // reads none of them (at most 5 s); false when some are still owed.
    bool answerAllUnread() {
        QGuiApplication::sync();  // the program's requests have reached the server
        const auto until = Clock::now() + 5s;
        for (serve(); owesAnswers() && Clock::now() < until; serve()) std::this_thread::sleep_for(10ms);
        return !owesAnswers();
    }
    // Moves the window as a user's drag through the manager does.
    void moveAsUser(WId window, int x, int y) {
        moveAndTell(static_cast<Window>(window), x, y);
        XFlush(d_);
    }

private:
    struct Move {
        Window window;
        int x, y;
        Clock::time_point due;
    };
    void mapRequested(Window w) {
        const Atom wmState = XInternAtom(d_, "WM_STATE", False);
        const long normal[2] = {NormalState, None};
        XChangeProperty(d_, w, wmState, wmState, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(normal), 2);
        if (how_ == Answers::AtOnceAfterMapping) frame(w);
        XMapWindow(d_, w);
        if (how_ == Answers::Late) moveAndTell(w, 0, 0);
    }
    void configureRequested(const XConfigureRequestEvent& r) {
        // Sizes and stacking as asked; a place as the manager answers.
        XWindowChanges rest{};
        rest.width = r.width, rest.height = r.height, rest.sibling = r.above, rest.stack_mode = r.detail;
        XConfigureWindow(d_, r.window, r.value_mask & ~(CWX | CWY | CWBorderWidth), &rest);
        if (!(r.value_mask & (CWX | CWY))) return;
        if (how_ == Answers::Late) late_.push_back({r.window, r.x, r.y, Clock::now() + 2s});
        if (how_ == Answers::AtOnceAfterMapping) moveAndTell(r.window, r.x, r.y);
    }
    // Puts the window in a frame at the screen's corner, shown, to be placed at the next turn.
    void frame(Window w) {
        XWindowAttributes a{};
        XGetWindowAttributes(d_, w, &a);
        const Window f = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 0, 0, static_cast<unsigned>(a.width),
                                             static_cast<unsigned>(a.height), 0, 0, 0);
        // The window's own requests and its unmap come to the manager from its frame.
        XSelectInput(d_, f, SubstructureRedirectMask | SubstructureNotifyMask);
        XReparentWindow(d_, w, f, 0, 0);
        XMapWindow(d_, f);
        frames_[w] = f;
        XSizeHints hints{};
        long supplied = 0;
        if (XGetWMNormalHints(d_, w, &hints, &supplied) && (hints.flags & (USPosition | PPosition)))
            placeAfterMap_.push_back({w, hints.x, hints.y, Clock::now()});
    }
    // A framed window that its program unmapped goes back to the root, where its frame stood.
    void unframe(Window w) {
        const auto framed = frames_.find(w);
        if (framed == frames_.end()) return;
        XWindowAttributes a{};
        XGetWindowAttributes(d_, framed->second, &a);
        XReparentWindow(d_, w, DefaultRootWindow(d_), a.x, a.y);
        XDestroyWindow(d_, framed->second);
        frames_.erase(framed);
        std::erase_if(placeAfterMap_, [w](const Move& m) { return m.window == w; });
    }
    void moveAndTell(Window w, int x, int y) {
        const auto framed = frames_.find(w);
        XMoveWindow(d_, framed == frames_.end() ? w : framed->second, x, y);
        tell(w, x, y);
    }
    // The manager's report of a window's place, as the desktop rules ask.
    void tell(Window w, int x, int y) {
        XWindowAttributes a{};
        XGetWindowAttributes(d_, w, &a);
        XEvent e{};
        e.xconfigure.type = ConfigureNotify;
        e.xconfigure.event = e.xconfigure.window = w;
        e.xconfigure.x = x, e.xconfigure.y = y, e.xconfigure.width = a.width, e.xconfigure.height = a.height;
        XSendEvent(d_, w, False, StructureNotifyMask, &e);
    }

    Display* d_;
    Answers how_;
    std::deque<Move> late_;
    std::optional<Move> answered_;  // the last answer, reported again after the next one
    std::vector<Move> placeAfterMap_;  // windows mapped at the corner, to be put where they ask
    std::map<Window, Window> frames_;  // window, its frame
    bool announced_ = false;
};

// A window of the program's own, shown under `manager` (at (50, 50), or where the manager puts
// it), whose moves by others from then on are counted.
struct KeptWindow {
    QWidget window{nullptr, Qt::FramelessWindowHint};
    std::vector<QPoint> movedBy;
    explicit KeptWindow(StubManager& manager) {
        window.resize(80, 60);
        window.move(50, 50);
        ui::onMovedByOthers(window, [this](QPoint by) { movedBy.push_back(by); });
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

bool underOwnManager() {
    // A manager of the test's own cannot run beside a real one.
    return testkit::testWindowManager().empty();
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

// A move back to a place whose answer came while a later move still waits for its own, as a
// slide turns: the window ends there, not at the later place.
TEST(X11WindowPlace, AMoveBackToAPlaceAnsweredWhileALaterMoveWaitsIsMade) {
    if (!underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    StubManager manager(StubManager::Answers::Late);
    KeptWindow w(manager);
    w.window.move(60, 50);
    workFor(manager, 1000ms);
    w.window.move(70, 50);
    ASSERT_TRUE(testkit::pumpUntil(
        [&] {
            manager.serve();
            return w.onServer() == QPoint(60, 50);
        },
        5s));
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
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.resize(80, 60);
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
// program had the window), or until the window is shown again where it really is.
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
    EXPECT_TRUE(testkit::pumpUntil(
        [&] {
            manager.serve();
            return ui::windowPlace(w.window) == QPoint(200, 120);
        },
        5s));
}

// What the window helper asks of a window manager once the manager has taken a window is asked
// from the program's event loop: a window of another program shown on top is raised (the manager
// is asked to restack it) after the manager has taken it, while nothing of the program calls the
// helper.
TEST(X11Window, ARaiseThatWaitsForTheManagerGoesOutFromTheEventLoop) {
    if (!underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    StubManager manager(StubManager::Answers::Late);
    manager.announce();
    testkit::ManagerRequests requests;
    ui::watchForeignWindows();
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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_TRUE((testkit::shapeOnServer(w.winId()) ^ region).isEmpty());
}

TEST(X11Window, KeepAboveIsTakenAwayWhileADialogIsOpen) {
    QWidget w(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    w.resize(50, 50);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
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

// The name of this program's executable, as the window helper checks a window's owner by it.
std::string thisProgram() {
    char exe[4096] = {};
    if (readlink("/proc/self/exe", exe, sizeof exe - 1) <= 0) return {};
    return std::string(exe).substr(std::string(exe).rfind('/') + 1);
}

TEST(X11Window, APublishedQtWindowIsFoundAsItsProgramsWindow) {
    QWidget w;
    w.resize(60, 40);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const std::string name = thisProgram();
    auto found = platform::window::ForeignWindow::find(ui::publishedId(w), name);
    ASSERT_TRUE(found);
    EXPECT_FALSE(platform::window::ForeignWindow::find(ui::publishedId(w), "Quorvix"));
    ASSERT_TRUE(found->move(77, 88));
    QTRY_COMPARE_WITH_TIMEOUT(w.pos(), QPoint(77, 88), 5000);
}

// Whether `done` holds within 5 s, looked at while the program reads nothing of the window system.
bool holdsUnread(const std::function<bool()>& done) {
    const auto until = Clock::now() + 5s;
    while (!done()) {
        if (Clock::now() >= until) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// Whether the window stands on the root, in no frame of a manager's: a hide is carried out.
bool onTheRoot(WId id) {
    Display* d = XOpenDisplay(nullptr);
    Window root = None, parent = None, *children = nullptr;
    unsigned count = 0;
    const bool onRoot = XQueryTree(d, static_cast<Window>(id), &root, &parent, &children, &count) && parent == root;
    if (children) XFree(children);
    XCloseDisplay(d);
    return onRoot;
}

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
            5s));
        other = platform::window::ForeignWindow::find(ui::publishedId(window), thisProgram());
        EXPECT_TRUE(other);
        if (hide == Hide::ByItself)
            window.hide();
        else
            EXPECT_TRUE(other && other->hide());
        QGuiApplication::sync();
        serve();
        EXPECT_TRUE(holdsUnread([&] { return onTheRoot(window.winId()); }));
        if (hide != Hide::ByTheOtherUnread) EXPECT_TRUE(testkit::reportsHandled(window, 5s));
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
            600ms, 5s);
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
    ASSERT_TRUE(testkit::reportsHandled(w.window, 5s));
    EXPECT_TRUE(w.standsThere(serve)) << w.where();
}

// A window that Qt has not shown (the oscilloscope of a run started while the main window lies
// minimised), shown by another program and hidden again before this program reads either (a
// restore and a minimise right after it): it stays hidden.
TEST(X11Window, AWindowShownAndHiddenAgainByAnotherProgramBeforeItReadsEitherStaysHidden) {
    QWidget w(nullptr, Qt::FramelessWindowHint);
    w.resize(120, 40);
    ui::followOutsideShow(w);
    auto other = platform::window::ForeignWindow::find(ui::publishedId(w), thisProgram());
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->placeOnTop(60, 50));
    ASSERT_TRUE(holdsUnread([&] { return testkit::viewable(w.winId()); }));
    ASSERT_TRUE(other->hide());
    ASSERT_TRUE(holdsUnread([&] { return onTheRoot(w.winId()) && !testkit::viewable(w.winId()); }));
    ASSERT_TRUE(testkit::reportsHandled(w, 5s));
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(testkit::pumpUntilStays([&] { return !testkit::viewable(w.winId()); }, 600ms, 5s));
}

}  // namespace
