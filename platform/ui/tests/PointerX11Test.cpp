// The program-wide pointer on a real X server, bare or under a window manager.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include <chrono>
#include <memory>

#include "platform/ui/Picture.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/testing/QtTestApp.h"
#include "platform/ui/testing/X11CaughtUp.h"
#include "platform/ui/testing/X11Screen.h"
#include "platform/window/testing/Desktop.h"

namespace {

using namespace std::chrono_literals;

// How long the window system and a window manager may take to answer.
constexpr auto kAnswer = testkit::kManagerGuard;  // on a busy machine too

// A window with a title, as the help pages and the message boxes have, all of one colour.
struct Coloured {
    QWidget window{nullptr, Qt::Tool | Qt::WindowStaysOnTopHint};
    ui::Picture picture;
    explicit Coloured(QColor colour) : picture(&window, QRect(0, 0, 300, 200), filled(colour)) {
        window.setGeometry(200, 150, 300, 200);
    }
    static QPixmap filled(QColor colour) {
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(colour);
        return QPixmap::fromImage(image);
    }
};

// Windows come up one after another under the resting pointer, each just before the program-wide
// pointer changes (a panel that opens while the hourglass shows, and the arrow coming back): each
// shows its own picture, not the one that lay there before it.
TEST(ScreenPointer, AWindowThatComesUpJustBeforeItChangesShowsItsOwnPicture) {
    auto before = std::make_unique<Coloured>(Qt::red);
    before->window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&before->window, testkit::kExposed));
    const auto at = testkit::screenPlace(before->window.winId());
    ASSERT_TRUE(at);
    testkit::movePointer(at->x + 150, at->y + 100);
    ASSERT_TRUE(testkit::pumpUntil([&] { return testkit::showsItsPicture(before->window); }, kAnswer));
    const struct {
        QColor colour;
        ui::PointerKind pointer;
    } turns[] = {{Qt::green, ui::PointerKind::Hourglass},
                 {Qt::blue, ui::PointerKind::Default},
                 {Qt::yellow, ui::PointerKind::Busy},
                 {Qt::cyan, ui::PointerKind::Default}};
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.colour.name().toStdString());
        auto next = std::make_unique<Coloured>(turn.colour);
        next->window.show();
        before->window.hide();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&next->window, testkit::kExposed));
        ui::setScreenPointer(turn.pointer);
        EXPECT_TRUE(testkit::pumpUntil([&] { return testkit::showsItsPicture(next->window); }, kAnswer));
        before = std::move(next);
    }
}

}  // namespace
