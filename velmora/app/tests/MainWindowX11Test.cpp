// The main window on a real X server: its shape, its pictures on screen in each skin, and the
// player's window brought over it.
#include <gtest/gtest.h>

#include <QDir>
#include <QScreen>
#include <QTest>

#include "platform/ui/TopLevel.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowShape.h"
#include "platform/ui/testing/QtTestApp.h"
#include "platform/ui/testing/X11Shape.h"
#include "platform/window/ForeignWindow.h"
#include "shared/StoreEntries.h"
#include "velmora/app/FrmMain.h"
#include "velmora/app/Skins.h"
#include "velmora/app/tests/WorkFolderEnv.h"

// Xlib's macros clash with GoogleTest's names: included last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace velmora {
namespace {

struct ShownMain {
    RunState state;
    FrmMain main{state, {}};
    ShownMain() {
        main.move(40, 30);
        main.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&main));
        testkit::pumpEvents(50);
    }
    // What the screen shows where the window lies, once the window's current picture is painted
    // there (at most 5 s).
    QImage screen() {
        const QPoint probe(60, 250);
        const QRgb painted = main.ImgMAIN.picture().toImage().pixel(probe);
        QImage shot;
        for (int waited = 0; waited < 5000; waited += 20) {
            testkit::pumpEvents(20);
            shot = QGuiApplication::primaryScreen()->grabWindow(0, main.x(), main.y(), main.width(), main.height()).toImage();
            if (shot.pixel(probe) == painted) break;
        }
        return shot;
    }
};

TEST(MainWindowX11, TheWindowHasTheOutlineOfItsBluePicture) {
    ShownMain m;
    int32_t key = 0;
    const QRegion outline = ui::makeWindowRegion(m.main.ImageFrmaeSkin().picture(1).toImage(), key);
    EXPECT_TRUE((testkit::shapeOnServer(m.main.winId()) ^ outline).isEmpty());
    // The corners are cut: the screen's own black shows there, never the key colour.
    const QImage shot = m.screen();
    for (QPoint corner : {QPoint(0, 0), QPoint(369, 0), QPoint(0, 279), QPoint(369, 279)})
        EXPECT_EQ(shot.pixel(corner) & 0xFFFFFF, 0u) << corner.x() << "," << corner.y();
    EXPECT_NE(shot.pixel(185, 140) & 0xFFFFFF, 0u);
}

// Writes the window as the screen shows it in each skin, for a person to look at.
TEST(MainWindowX11, ScreenshotsOfEverySkin) {
    ShownMain m;
    QDir().mkpath(SCREENSHOT_DIR);
    const std::pair<const char*, void (*)(FrmMain&)> skins[] = {
        {"BLUE", SetBlueSkin}, {"YELLOW", SetYellowSkin}, {"PURPLE", SetPurpleSkin}};
    for (const auto& [name, set] : skins) {
        set(m.main);
        const QImage shot = m.screen();
        EXPECT_TRUE(shot.save(QString(SCREENSHOT_DIR) + "/main-" + name + ".png")) << name;
        // The skin shows where its picture lies: a pixel of the body has the skin's own colour.
        EXPECT_EQ(shot.pixel(60, 250), m.main.ImgMAIN.picture().toImage().pixel(60, 250)) << name;
    }
}

TEST(MainWindowX11, ThePlayerButtonBringsThePlayersWindowOverTheMainWindow) {
    ShownMain m;
    Display* d = XOpenDisplay(nullptr);
    const Window player = XCreateSimpleWindow(d, DefaultRootWindow(d), 500, 400, 100, 60, 0, 0, 0);
    XClassHint hint{const_cast<char*>("Sonbra"), const_cast<char*>("Sonbra")};
    XSetClassHint(d, player, &hint);
    XSync(d, False);
    shared::writeInt(shared::entry::SonbraHandle, static_cast<int64_t>(player));
    QTest::mouseClick(m.main.windowHandle(), Qt::LeftButton, {}, m.main.Image2.geometry().center());
    auto win = platform::window::ForeignWindow::find(static_cast<int64_t>(player), "Sonbra");
    ASSERT_TRUE(win);
    const auto g = win->geometry();
    ASSERT_TRUE(g);
    EXPECT_EQ(QPoint(g->x, g->y), m.main.pos());
    EXPECT_TRUE(win->mapped());
    EXPECT_TRUE(platform::window::hasKeepAbove(win->id()));
    XDestroyWindow(d, player);
    XCloseDisplay(d);
    shared::writeText(shared::entry::SonbraHandle, "0");
}

// The place of a top-level window in the stacking order (higher is above); -1 when not found.
int stackPlace(Display* d, Window w) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    int place = -1;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count; ++i)
            if (children[i] == w) place = static_cast<int>(i);
        XFree(children);
    }
    return place;
}

// A dialog opened from the main window stays above it: the window gives up staying on top while
// the dialog is open, and its activation (a press on its Save button activates it) does not lift
// it over the dialog. Afterwards it is on top again.
TEST(MainWindowX11, ADialogOpenedFromTheWindowStaysAboveIt) {
    ShownMain m;
    const auto id = m.main.winId();
    ui::setKeepAbove(m.main, true);
    ASSERT_TRUE(platform::window::hasKeepAbove(id));
    Display* d = XOpenDisplay(nullptr);
    {
        ui::KeepAboveSuspended dialogOpen;  // what the dialogs service does around a dialog
        QWidget dialog;                     // stands in for the dialog
        dialog.setGeometry(m.main.x() + 40, m.main.y() + 40, 300, 200);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        m.main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m.main));
        testkit::pumpEvents(50);
        EXPECT_FALSE(platform::window::hasKeepAbove(id));
        EXPECT_GT(stackPlace(d, dialog.winId()), stackPlace(d, id));
    }
    EXPECT_TRUE(platform::window::hasKeepAbove(id));
    XCloseDisplay(d);
}

}  // namespace
}  // namespace velmora
