// What comes up under a resting pointer hears it arrive, on a real X server with the pointer and
// its button driven through the server, bare or under a window manager.
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Picture.h"
#include "platform/ui/PointerArrival.h"
#include "platform/ui/QtX11.h"
#include "platform/ui/TopLevel.h"
#include "platform/ui/testing/QtTestApp.h"
#include "platform/ui/testing/X11CaughtUp.h"
#include "platform/window/testing/Desktop.h"

#include "platform/ui/tests/StubManager.h"  // last: it brings Xlib's macros

namespace {

using namespace std::chrono_literals;

// How long the window system and a window manager may take to answer.
constexpr auto kAnswer = testkit::kManagerGuard;  // on a busy machine too

// Waits until the X server and a manager have done what this program and the test's pointer
// asked so far, and the program has handled all they reported to it (a mark sent to `window`
// comes after those reports): a check that something did not happen comes after that.
bool caughtUp(const QWidget& window) {
    return testkit::windowSystemCaughtUp(kAnswer) && testkit::reportsHandled(window, kAnswer);
}

// A window of three pictures stacked at one place, each logging what it hears, with the pointer
// resting in their middle. The first is shown, the others hidden.
struct Stack {
    QWidget window{nullptr, Qt::FramelessWindowHint};
    std::vector<std::unique_ptr<ui::Picture>> pictures;
    std::vector<std::string> heard;

    Stack() {
        window.setGeometry(200, 150, 120, 90);
        for (const char* name : {"A", "B", "C"}) {
            pictures.push_back(std::make_unique<ui::Picture>(&window, QRect(10, 10, 100, 70)));
            ui::Picture& p = *pictures.back();
            p.onMouseMove = [this, name](QPoint at) { heard.push_back(std::string(name) + " move " + where(at)); };
            p.onMouseDown = [this, name](QPoint) { heard.push_back(std::string(name) + " down"); };
            if (name != std::string("A")) p.hide();
        }
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window, testkit::kExposed));
        const QPoint middle = pictures[0]->mapToGlobal(QPoint(50, 35));
        testkit::movePointer(middle.x(), middle.y());
        EXPECT_TRUE(testkit::pumpUntil([&] { return !heard.empty(); }, kAnswer));
        EXPECT_TRUE(caughtUp(window));
        heard.clear();
    }
    ui::Picture& operator[](size_t i) { return *pictures[i]; }
    static std::string where(QPoint at) { return std::to_string(at.x()) + "," + std::to_string(at.y()); }
    bool hears(const std::vector<std::string>& expected) {
        return testkit::pumpUntil([&] { return heard == expected; }, kAnswer);
    }
};

// Each change of what lies on top under the pointer: the picture that comes up hears one move, at
// the pointer's place inside it, and nothing else hears anything.
TEST(PointerArrival, APictureThatComesUpUnderTheRestingPointerHearsItArrive) {
    Stack s;
    const struct {
        const char* change;
        void (*make)(Stack&);
        std::vector<std::string> heard;
    } cases[] = {
        {"shown over it", [](Stack& s) { s[1].show(); }, {"B move 50,35"}},
        {"raised over it", [](Stack& s) { s[0].raise(); }, {"A move 50,35"}},
        {"the one above lowered", [](Stack& s) { s[0].lower(); }, {"B move 50,35"}},
        {"the one above hidden", [](Stack& s) { s[1].hide(); }, {"A move 50,35"}},
        // One hidden and another shown in the same handler: only the one that ends on top hears.
        {"swapped", [](Stack& s) { s[0].hide(), s[2].show(); }, {"C move 50,35"}},
        // The pointer lies elsewhere in it once the window system reports the window's new place.
        {"its window moved", [](Stack& s) { s.window.move(s.window.pos() + QPoint(5, 5)); }, {"C move 45,30"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        s.heard.clear();
        c.make(s);
        EXPECT_TRUE(s.hears(c.heard));
        ASSERT_TRUE(caughtUp(s.window));
        EXPECT_EQ(s.heard, c.heard);  // once
    }
    // What stays on top hears nothing more.
    s.heard.clear();
    s[1].show();
    s[1].lower();
    ASSERT_TRUE(caughtUp(s.window));
    EXPECT_TRUE(s.heard.empty());
}

TEST(PointerArrival, AWindowShownUnderTheRestingPointerHearsItArrive) {
    Stack s;
    std::vector<std::string> heard;
    QWidget over(nullptr, Qt::FramelessWindowHint);
    // Wide enough to lie under the pointer wherever a manager puts it near the place asked.
    over.setGeometry(s.window.geometry().adjusted(-60, -60, 60, 60));
    ui::Picture picture(&over, QRect(0, 0, 240, 210));
    picture.onMouseMove = [&](QPoint at) { heard.push_back(Stack::where(at)); };
    over.show();
    EXPECT_TRUE(testkit::pumpUntil([&] { return !heard.empty(); }, kAnswer));
    ASSERT_TRUE(caughtUp(over));
    EXPECT_EQ(heard, std::vector<std::string>{Stack::where(picture.mapFromGlobal(QCursor::pos()))});
    // And the picture under it when the window goes.
    over.hide();
    EXPECT_TRUE(s.hears({"A move 50,35"}));
    // And again when its window comes back after the pointer lay over no window of the program,
    // as a window closed and opened again from the keyboard.
    s.window.hide();
    ASSERT_TRUE(caughtUp(s.window));
    s.heard.clear();
    s.window.show();
    EXPECT_TRUE(s.hears({"A move 50,35"}));
}

// A window shown where the pointer rests comes up under it once Qt has read that the window system
// mapped it, and where: a manager may map it elsewhere than Qt put it (here at the screen's
// corner), and the server may have done so before the program reads it. The picture under the
// pointer hears it arrive once, at its place in the window as it stands.
TEST(PointerArrival, AWindowShownUnderThePointerHearsItArriveOnceWhereItStands) {
    if (!testkit::underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    Stack s;
    testkit::StubManager manager(testkit::StubManager::Answers::Late);
    std::vector<std::string> heard;
    QWidget over(nullptr, Qt::FramelessWindowHint);
    over.setGeometry(100, 100, 400, 300);  // under the pointer here and at the corner
    ui::Picture picture(&over, QRect(0, 0, 400, 300));
    picture.onMouseMove = [&](QPoint at) { heard.push_back(Stack::where(at)); };
    over.show();
    // The show's map request reaches the server (and the manager), without a turn of the event
    // loop: the manager maps the window at the corner before the program reads anything of it.
    xcb_connection_t* c = ui::qtXcbConnection();
    xcb_flush(c);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    manager.serve();
    QCoreApplication::sendPostedEvents();  // what the show queued, before the reports are read
    EXPECT_TRUE(testkit::pumpUntil([&] { return !heard.empty(); }, kAnswer));
    ASSERT_TRUE(caughtUp(over));
    ASSERT_EQ(testkit::screenPlace(over.winId()), (testkit::ScreenPlace{0, 0}));
    EXPECT_EQ(heard, std::vector<std::string>{Stack::where(QCursor::pos())});  // in the window at the corner
}

// A picture that comes up under the pointer while the button is held hears nothing until the
// button is released, and then hears the pointer arrive, as Stop does that a press on Start
// brings up.
TEST(PointerArrival, APictureThatComesUpWhileTheButtonIsHeldHearsThePointerArriveAtTheRelease) {
    Stack s;
    s[0].onMouseDown = [&](QPoint) {
        s.heard.push_back("A down");
        s[1].show();
    };
    testkit::pressWhereThePointerRests();
    EXPECT_TRUE(s.hears({"A down"}));
    ASSERT_TRUE(caughtUp(s.window));
    EXPECT_EQ(s.heard, std::vector<std::string>{"A down"});
    testkit::releaseWhereThePointerRests();
    EXPECT_TRUE(s.hears({"A down", "B move 50,35"}));
}

// A blocking pause handles no input: what comes up under the pointer during it hears the pointer
// arrive once the pause is over, as Stop does that comes up during the pauses that start a run.
TEST(PointerArrival, WhatComesUpDuringABlockingPauseHearsThePointerArriveAfterIt) {
    Stack s;
    QTimer::singleShot(0, [&] { s[1].show(); });
    ui::pauseRepainting(300);
    EXPECT_TRUE(s[1].isVisible());
    EXPECT_TRUE(s.heard.empty());
    EXPECT_TRUE(s.hears({"B move 50,35"}));
}

// A window that a modal window blocks hears no real move, and no arrival either: what came up
// there under the pointer hears it arrive once the modal window goes, as a message box closes.
TEST(PointerArrival, AWindowThatAModalWindowBlocksHearsThePointerArriveWhenItGoes) {
    Stack s;
    QWidget box(nullptr, Qt::FramelessWindowHint);
    box.setWindowModality(Qt::ApplicationModal);
    box.setGeometry(0, 0, 40, 30);  // away from the pointer
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box, testkit::kExposed));
    s[1].show();
    ASSERT_TRUE(caughtUp(s.window));
    EXPECT_TRUE(s.heard.empty());
    box.hide();
    EXPECT_TRUE(s.hears({"B move 50,35"}));
}

// A press on a picture that came up unheard (its arrival still held back) is preceded by the move
// it missed, so the press acts as after the pointer arrived.
TEST(PointerArrival, APressWhereThePointerRestsComesAfterTheMoveItsPictureMissed) {
    Stack s;
    const ui::PointerArrivalsHeld held;
    s[1].show();
    ASSERT_TRUE(caughtUp(s.window));
    testkit::clickWhereThePointerRests();
    EXPECT_TRUE(s.hears({"B move 50,35", "B down"}));
}

}  // namespace
