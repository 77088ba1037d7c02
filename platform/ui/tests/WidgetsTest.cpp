// The shared controls driven through their window, so that hit-testing, z-order and mouse grabs
// are Qt's own.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

#include "platform/ui/Picture.h"
#include "platform/ui/PictureCheckBox.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/TopLevel.h"
#include "platform/ui/Twips.h"
#include "platform/ui/testing/QtTestApp.h"

namespace {

// A pixel is 15 twips here, so 1540 twips is 102.67 pixels and gives 103. The exact halves show
// the tie rule: 337.5 is 22.5 pixels and goes down to 22, 352.5 is 23.5 and goes up to 24, and
// -22.5 is -1.5 and goes to -2.
TEST(Twips, RoundToTheNearestPixelHalvesToEven) {
    struct Case {
        double twips;
        int pixels;
    } cases[] = {{0, 0}, {15, 1}, {1540, 103}, {337.5, 22}, {352.5, 24}, {-7.5, 0}, {-22.5, -2}, {5550, 370}, {4200, 280}};
    for (const auto& c : cases) EXPECT_EQ(ui::toPixels(c.twips), c.pixels) << c.twips;
    EXPECT_EQ(ui::pixelRect(810, 2430, 585, 495), QRect(54, 162, 39, 33));
}

// A top-level window shown on the offscreen screen.
struct Window {
    // Each test declares its Window before the pictures placed on it, so the pictures are
    // destroyed first and take themselves off their parent. In the other order this widget would
    // delete children that live on the stack.
    QWidget top;
    Window() {
        top.resize(200, 100);
        top.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&top));
    }
    // Null until the widget has a native window, which the show() in the constructor brings about.
    QWindow* handle() { return top.windowHandle(); }
};

TEST(Picture, AHotAreaWithoutPictureTakesTheMouse) {
    Window w;
    ui::Picture hot(&w.top, QRect(10, 10, 40, 30));
    hot.show();
    int moves = 0, downs = 0, ups = 0, clicks = 0;
    QPoint lastMove;
    hot.onMouseMove = [&](QPoint p) { ++moves, lastMove = p; };
    hot.onMouseDown = [&](QPoint) { ++downs; };
    hot.onMouseUp = [&](QPoint) { ++ups; };
    hot.onClick = [&] { ++clicks; };
    // Events are sent to the window in its own coordinates, while handlers get the picture's: (15,
    // 20) less the corner (10, 10) is (5, 10).
    QTest::mouseMove(w.handle(), QPoint(15, 20));
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(lastMove, QPoint(5, 10));
    QTest::mouseClick(w.handle(), Qt::LeftButton, {}, QPoint(15, 20));
    EXPECT_EQ((std::array{downs, ups, clicks}), (std::array{1, 1, 1}));
    QTest::mouseMove(w.handle(), QPoint(120, 80));  // outside: nothing
    EXPECT_EQ(moves, 1);
}

TEST(Picture, TheRaisedOneOfTwoOverlappingPicturesGetsThePress) {
    Window w;
    ui::Picture below(&w.top, QRect(0, 0, 100, 100));
    ui::Picture above(&w.top, QRect(20, 20, 30, 30));
    below.show();
    above.show();
    int belowDowns = 0, aboveDowns = 0;
    below.onMouseDown = [&](QPoint) { ++belowDowns; };
    above.onMouseDown = [&](QPoint) { ++aboveDowns; };
    // (30, 30) lies in both pictures; the one created later starts on top.
    QTest::mouseClick(w.handle(), Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ((std::array{belowDowns, aboveDowns}), (std::array{0, 1}));
    above.lower();  // behind its sibling: it gets nothing more
    QTest::mouseClick(w.handle(), Qt::LeftButton, {}, QPoint(30, 30));
    // The counts run on through the test, so the second press shows as the first number going from
    // 0 to 1.
    EXPECT_EQ((std::array{belowDowns, aboveDowns}), (std::array{1, 1}));
    above.raise();
    QTest::mouseClick(w.handle(), Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ((std::array{belowDowns, aboveDowns}), (std::array{1, 2}));
}

TEST(Picture, APressThatHidesItsPictureStillGetsTheRelease) {
    Window w;
    ui::Picture hover(&w.top, QRect(10, 10, 20, 20));
    ui::Picture pressedLook(&w.top, QRect(10, 10, 20, 20));
    hover.show();
    pressedLook.hide();
    // pressedLook was created later and would otherwise lie above hover once it is shown.
    hover.raise();
    int hoverUps = 0, pressedUps = 0;
    // The swap happens inside the press, so at the release the visible picture under the pointer
    // is no longer the one that was pressed.
    hover.onMouseDown = [&](QPoint) {
        pressedLook.show();
        hover.hide();
    };
    hover.onMouseUp = [&](QPoint p) {
        ++hoverUps;
        EXPECT_EQ(p, QPoint(5, 5));
    };
    pressedLook.onMouseUp = [&](QPoint) { ++pressedUps; };
    QTest::mousePress(w.handle(), Qt::LeftButton, {}, QPoint(15, 15));
    QTest::mouseRelease(w.handle(), Qt::LeftButton, {}, QPoint(15, 15));
    EXPECT_EQ(hoverUps, 1);
    EXPECT_EQ(pressedUps, 0);
    // A later ordinary click on the now visible picture goes to it alone.
    QTest::mouseClick(w.handle(), Qt::LeftButton, {}, QPoint(15, 15));
    EXPECT_EQ((std::array{hoverUps, pressedUps}), (std::array{1, 1}));
}

TEST(PictureCheckBox, AClickFlipsTheValueAndEveryChangeRunsTheHandler) {
    Window w;
    ui::PictureCheckBox box(&w.top, QRect(0, 0, 50, 50));
    box.show();
    int clicks = 0;
    box.onClick = [&] { ++clicks; };
    QTest::mouseClick(w.handle(), Qt::LeftButton, {}, QPoint(25, 25));
    EXPECT_EQ(box.value(), 1);
    EXPECT_EQ(clicks, 1);
    box.setValue(1);  // no change: no handler
    EXPECT_EQ(clicks, 1);
    // A change made from code runs onClick just as a click does, so a handler that sets the value
    // can be entered again.
    box.setValue(0);
    EXPECT_EQ(box.value(), 0);
    EXPECT_EQ(clicks, 2);
    box.setEnabled(false);
    QTest::mouseClick(w.handle(), Qt::LeftButton, {}, QPoint(25, 25));
    EXPECT_EQ(box.value(), 0);
}

TEST(Pointer, TheProgramWidePointerIsOneValue) {
    ui::setScreenPointer(ui::PointerKind::Hourglass);
    // Qt keeps override cursors on a stack. Setting the same pointer twice must leave one entry,
    // or the single return to Default below would uncover another hourglass.
    ui::setScreenPointer(ui::PointerKind::Hourglass);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    ui::setScreenPointer(ui::PointerKind::Default);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(ui::screenPointer(), ui::PointerKind::Default);
    EXPECT_EQ(ui::cursorFor(ui::PointerKind::Own).shape(), Qt::BitmapCursor);
}

TEST(Drag, TheWindowFollowsThePointerUntilTheRelease) {
    Window w;
    w.top.move(100, 100);
    ui::Picture background(&w.top, QRect(0, 0, 200, 100));
    background.show();
    int moves = 0, finished = 0;
    QPoint whereAtEnd;
    background.onMouseMove = [&](QPoint) { ++moves; };
    background.onMouseDown = [&](QPoint p) {
        // The drag starts from a screen point, because the window's own coordinates shift as it
        // moves.
        ui::dragWindow(w.top, background.mapToGlobal(p), [&] {
            ++finished;
            whereAtEnd = w.top.pos();
        });
    };
    QTest::mousePress(w.handle(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(ui::dragging());
    // Only moves made during the drag are to count.
    moves = 0;
    QTest::mouseMove(w.handle(), QPoint(40, 30));
    // The pointer went from (10, 10) to (40, 30), so the window moves by (30, 20) from (100, 100).
    EXPECT_EQ(w.top.pos(), QPoint(130, 120));
    EXPECT_EQ(moves, 0);  // the drag's moves reach no control
    // The pointer has not moved on the screen: the window went along by (30, 20), so (40, 30) in
    // it has become (10, 10).
    QTest::mouseRelease(w.handle(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(ui::dragging());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(whereAtEnd, QPoint(130, 120));
}

TEST(ShowStyle, AProgramStartedHiddenKeepsItsWindowHidden) {
    for (const auto& [style, shown] : {std::pair{"hidden", false}, {"normal", true}}) {
        setenv("VELMORA_SHOW", style, 1);
        QWidget top;
        ui::showAsStarted(top);
        EXPECT_EQ(top.isVisible(), shown) << style;
    }
    // The environment belongs to the whole process, so a value left here would reach later tests.
    unsetenv("VELMORA_SHOW");
}

}  // namespace
