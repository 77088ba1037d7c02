// The shared window services on a real X server, bare or under a window manager.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <unistd.h>

#include "platform/ui/TopLevel.h"
#include "platform/ui/WindowShape.h"
#include "platform/ui/testing/QtTestApp.h"
#include "platform/ui/testing/X11Shape.h"
#include "platform/window/ForeignWindow.h"

namespace {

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

TEST(X11Window, APublishedQtWindowIsFoundAsItsProgramsWindow) {
    QWidget w;
    w.resize(60, 40);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    char exe[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
    const std::string name = std::string(exe).substr(std::string(exe).rfind('/') + 1);
    auto found = platform::window::ForeignWindow::find(ui::publishedId(w), name);
    ASSERT_TRUE(found);
    EXPECT_FALSE(platform::window::ForeignWindow::find(ui::publishedId(w), "Quorvix"));
    ASSERT_TRUE(found->move(77, 88));
    QTRY_COMPARE_WITH_TIMEOUT(w.pos(), QPoint(77, 88), 5000);
}

}  // namespace
