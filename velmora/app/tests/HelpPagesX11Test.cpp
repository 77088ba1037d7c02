// The help pages on a real X server, bare or under a window manager, as a person uses them: Help
// on the main window, then ">>" page after page, each press made through the X server. Every page
// that comes up shows its own picture on the screen.
#include <gtest/gtest.h>

#include <QCursor>
#include <QTest>

#include <optional>
#include <vector>

#include "platform/ui/testing/QtTestApp.h"
#include "platform/ui/testing/X11CaughtUp.h"
#include "platform/ui/testing/X11Screen.h"
#include "platform/window/Asking.h"
#include "platform/window/testing/Desktop.h"
#include "velmora/app/FrmMain.h"
#include "velmora/app/HelpPages.h"

#include "platform/ui/tests/StubManager.h"  // last: it brings Xlib's macros

namespace velmora {
namespace {

using namespace std::chrono_literals;

// How long a window manager may take to answer, and a page to come up painted.
constexpr auto kAnswer = testkit::kManagerGuard;  // on a busy machine too

// Where a control of a shown window lies on the screen, as the X server has the window.
QPoint onScreen(const QWidget& control) {
    const QWidget& window = *control.window();
    const auto at = testkit::screenPlace(window.winId());
    return at ? QPoint(at->x, at->y) + control.mapTo(&window, control.rect().center()) : QPoint();
}

// A person's press of a picture button: the pointer goes onto it unless it rests there already,
// as it does on a page that came up under it; its hover picture, the one that acts, comes up, and
// the button is pressed where the pointer rests.
void pressButton(const ui::Picture& resting, const ui::Picture& hover) {
    const QPoint at = onScreen(resting);
    if (QCursor::pos() != at) testkit::movePointer(at.x(), at.y());
    EXPECT_TRUE(testkit::pumpUntil([&] { return hover.isVisible(); }, kAnswer));
    testkit::clickWhereThePointerRests();
}

struct Desk {
    RunState state;
    BrowserPorts noBrowser{[] { return std::string(); }, [](const std::string&) { return false; }};
    HelpBook book{noBrowser};
    FrmMain main{state, helpCalls()};
    Desk() {
        // Where the program first puts it on this screen, within the help pages' place.
        main.move(322, 164);
        main.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&main, testkit::kExposed));
        EXPECT_TRUE(testkit::pumpUntil([&] { return testkit::viewable(main.winId()); }, kAnswer));
    }
    MainCalls helpCalls() {
        MainCalls calls;
        calls.showHelp = [this] { book.showFromMain(); };
        return calls;
    }
    bool shown(int n) { return book.loaded(n) && book.page(n).isVisible() && testkit::viewable(book.page(n).winId()); }
};

// Three tours, as a person reads the help more than once: the pages come up afresh, then again.
// Each ">>" brings the next page up under the resting pointer, over the next page's own ">>".
TEST(HelpPagesX11, EveryPageThatComesUpShowsItsOwnPicture) {
    Desk desk;
    for (int tour = 1; tour <= 3; ++tour) {
        pressButton(*desk.main.ImgPress[3], desk.main.ImgHelpMv);
        for (int n = 1; n <= 5; ++n) {
            SCOPED_TRACE(testing::Message() << "tour " << tour << ", page " << n);
            ASSERT_TRUE(testkit::pumpUntil([&] { return desk.shown(n); }, kAnswer));
            HelpPage& page = desk.book.page(n);
            EXPECT_TRUE(testkit::pumpUntil([&] { return testkit::showsItsPicture(page); }, kAnswer));
            if (n < 5) pressButton(*page.next.resting, *page.next.highlighted);
        }
        HelpPage& last = desk.book.page(5);
        pressButton(*last.close.resting, *last.close.highlighted);
        ASSERT_TRUE(testkit::pumpUntil([&] { return !last.isVisible(); }, kAnswer));
        // The closed page's frame is gone: the next tour's press lands on the main window.
        ASSERT_TRUE(testkit::windowSystemCaughtUp(kAnswer));
    }
}

// Where the window's own top-left corner stands on the screen; (-1, -1) when it is gone.
QPoint standing(const QWidget& window) {
    const auto at = testkit::screenPlace(window.winId());
    return at ? QPoint(at->x, at->y) : QPoint(-1, -1);
}

// Drags the window by the title bar its manager draws above it, as a person does: pressed in the
// bar's middle, moved by `by` in a few steps, let go. False where the manager draws no title bar.
bool dragByTitleBar(const QWidget& window, QPoint by) {
    const auto own = testkit::ownRect(window.winId());
    const auto outer = testkit::outerRect(window.winId());
    if (!own || !outer || outer->y >= own->y) return false;
    const QPoint grab(own->x + own->width / 2, (outer->y + own->y) / 2);
    testkit::movePointer(grab.x(), grab.y());
    testkit::pressWhereThePointerRests();
    constexpr int kSteps = 5;
    for (int step = 1; step <= kSteps; ++step) {
        const QPoint at = grab + by * step / kSteps;
        testkit::movePointer(at.x(), at.y());
    }
    testkit::releaseWhereThePointerRests();
    return true;
}

// A page that the user drags by its title bar, or that a pager moves, stays where it was put: a
// move that nobody in the program asked for is the page's new place, never taken back. Page 2
// opens where page 1 stands then.
TEST(HelpPagesX11, APageMovedFromOutsideStaysThere) {
    enum class Move { ByTheManager, ByAPager, ByTheTitleBar };
    std::optional<testkit::ManagerAtWork> own;
    if (testkit::underOwnManager()) own.emplace(testkit::StubManager::Answers::AtOnce);
    const auto moves = own ? std::vector{Move::ByTheManager} : std::vector{Move::ByAPager, Move::ByTheTitleBar};
    for (const Move move : moves) {
        SCOPED_TRACE(move == Move::ByTheManager ? "the manager's move" : move == Move::ByAPager ? "a pager's" : "a drag");
        HelpBook book({[] { return std::string(); }, [](const std::string&) { return false; }});
        book.showFromMain();
        HelpPage& first = book.page(1);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&first, testkit::kExposed));
        ASSERT_TRUE(testkit::windowSystemCaughtUp(kAnswer));
        const QPoint from = standing(first);
        const QPoint by(-120, -70);
        if (move == Move::ByTheManager) own->moveAsUser(first.winId(), from.x() + by.x(), from.y() + by.y());
        if (move == Move::ByAPager) testkit::moveAsPager(first.winId(), from.x() + by.x(), from.y() + by.y());
        if (move == Move::ByTheTitleBar && !dragByTitleBar(first, by)) continue;
        ASSERT_TRUE(testkit::pumpUntil([&] { return standing(first) != from; }, kAnswer));
        ASSERT_TRUE(testkit::windowSystemCaughtUp(kAnswer));
        const QPoint moved = standing(first);
        // The program looks at a place it gave whenever the manager has said nothing for a while.
        testkit::pumpEvents(static_cast<int>(std::chrono::milliseconds(3 * platform::window::kQuiet).count()));
        ASSERT_TRUE(testkit::windowSystemCaughtUp(kAnswer));
        EXPECT_EQ(standing(first), moved) << "moved from " << from.x() << "," << from.y();

        book.show(2);
        book.hide(1);
        HelpPage& second = book.page(2);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&second, testkit::kExposed));
        EXPECT_TRUE(testkit::pumpUntil([&] { return standing(second) == moved; }, kAnswer))
            << "page 2 at " << standing(second).x() << "," << standing(second).y();
    }
}

}  // namespace
}  // namespace velmora
