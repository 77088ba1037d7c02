// The help pages on a real X server, bare or under a window manager, as a person uses them: Help
// on the main window, then ">>" page after page, each press made through the X server. Every page
// that comes up shows its own picture on the screen.
#include <gtest/gtest.h>

#include <QCursor>
#include <QTest>

#include "platform/ui/testing/QtTestApp.h"
#include "platform/ui/testing/X11CaughtUp.h"
#include "platform/ui/testing/X11Screen.h"
#include "platform/window/testing/Desktop.h"
#include "velmora/app/FrmMain.h"
#include "velmora/app/HelpPages.h"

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

}  // namespace
}  // namespace velmora
