// The main window on a real X server, bare or under a window manager: its shape, its pictures on
// screen in each skin, the player's window brought over it, and a dialog above it.
#include <gtest/gtest.h>

#include <QDir>
#include <QScreen>
#include <QTest>

#include "platform/ui/FileDialog.h"
#include "platform/ui/TopLevel.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowShape.h"
#include "platform/ui/testing/QtTestApp.h"
#include "platform/ui/testing/X11CaughtUp.h"
#include "platform/ui/testing/X11Shape.h"
#include "platform/window/ForeignWindow.h"
#include "platform/window/testing/Desktop.h"
#include "platform/window/testing/XvfbServer.h"
#include "shared/StoreEntries.h"
#include "velmora/app/FrmMain.h"
#include "velmora/app/Skins.h"
#include "velmora/app/tests/WorkFolderEnv.h"

// Last: Xlib's macros would rename things in the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace velmora {
namespace {

using namespace std::chrono_literals;

// How long a window manager may take to answer.
constexpr auto kAnswer = testkit::kManagerGuard;  // on a busy machine too

struct ShownMain {
    RunState state;
    FrmMain main{state, {}};
    ShownMain() {
        main.move(40, 30);
        main.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&main, testkit::kExposed));
        EXPECT_TRUE(testkit::pumpUntil([&] { return main.pos() == QPoint(40, 30); }, kAnswer));
        EXPECT_TRUE(testkit::pumpUntil([&] { return testkit::viewable(main.winId()); }, kAnswer));
    }
    // What the screen shows where the window lies, once the window's current picture is painted
    // there (at most 5 s).
    QImage screen() {
        const QPoint probe(60, 250);
        const QRgb painted = main.ImgMAIN.picture().toImage().pixel(probe);
        QImage shot;
        testkit::pumpUntil(
            [&] {
                shot = QGuiApplication::primaryScreen()->grabWindow(0, main.x(), main.y(), main.width(), main.height()).toImage();
                return shot.pixel(probe) == painted;
            },
            kAnswer);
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
    const testkit::StandInWindow sonbra("Sonbra", 100, 60);
    const uint64_t player = sonbra.id();
    shared::writeInt(shared::entry::SonbraHandle, static_cast<int64_t>(player));
    testkit::ManagerRequests requests;
    // The user's press activates the main window, which comes on top (as its activation puts it);
    // the click shows the player. Twice: the second time the player's window is shown already,
    // under the main window.
    for (int click = 1; click <= 2; ++click) {
        SCOPED_TRACE(click);
        m.main.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m.main));
        ui::backOnTop(m.main);
        ASSERT_TRUE(testkit::windowSystemCaughtUp(kAnswer));  // the raise is done before the click comes
        if (click == 2) {
            EXPECT_TRUE(testkit::pumpUntil([&] { return testkit::stackedAbove(m.main.winId(), player); }, kAnswer));
        }
        QTest::mouseClick(m.main.windowHandle(), Qt::LeftButton, {}, m.main.Image2.geometry().center());
        // Read from the server alone, with no call of the test's to take the link's reports.
        EXPECT_TRUE(testkit::pumpUntil(
            [&] {
                const auto at = testkit::outerRect(player);
                return at && QPoint(at->x, at->y) == m.main.pos();
            },
            kAnswer));
        EXPECT_TRUE(testkit::pumpUntil([&] { return testkit::viewable(player); }, kAnswer));
        EXPECT_TRUE(testkit::pumpUntil([&] { return testkit::keptAbove(player); }, kAnswer));
        EXPECT_TRUE(testkit::pumpUntil([&] { return testkit::stackedAbove(player, m.main.winId()); }, kAnswer));
        // A manager is asked to raise the player's window. At the first click, which shows it,
        // the link asks once the manager has taken the window; when that comes after the
        // click, only the program's event loop hears it: nothing else calls the link before this
        // check.
        if (!testkit::testWindowManager().empty()) {
            EXPECT_TRUE(testkit::pumpUntil([&] { return requests.take("_NET_RESTACK_WINDOW", player); }, kAnswer));
        }
    }
    shared::writeText(shared::entry::SonbraHandle, "0");
}

// A click as a person makes it: the pointer moved there and the button pressed and released
// through the X server, which hands the press to the window manager first when one runs.
void clickOnScreen(QPoint at) {
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    XTestFakeMotionEvent(d, DefaultScreen(d), at.x(), at.y(), CurrentTime);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XCloseDisplay(d);
}

// The user's first press of the player button comes while another window has the focus (the
// oscilloscope's, started with the focus at every run): the press activates the main window, and
// the window system reports that activation after the click has shown the player's window. The
// player's window comes over the main window and stays there, in each of ten fresh runs.
TEST(MainWindowX11, AtTheFirstPressThePlayersWindowComesOverTheMainWindow) {
    for (int run = 1; run <= 10; ++run) {
        SCOPED_TRACE(run);
        ShownMain m;
        const testkit::StandInWindow sonbra("Sonbra", 100, 60);
        const uint64_t player = sonbra.id();
        shared::writeInt(shared::entry::SonbraHandle, static_cast<int64_t>(player));
        QWidget other;
        other.setGeometry(500, 400, 200, 100);
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

        clickOnScreen(m.main.Image2.mapToGlobal(m.main.Image2.rect().center()));
        EXPECT_TRUE(testkit::pumpUntil([&] { return m.main.isActiveWindow(); }, kAnswer));
        EXPECT_TRUE(testkit::pumpUntil(
            [&] { return testkit::viewable(player) && testkit::stackedAbove(player, m.main.winId()); }, kAnswer));
        // It stays there: nothing that the activation set off lifts the main window over it.
        ASSERT_TRUE(testkit::windowSystemCaughtUp(kAnswer));
        EXPECT_TRUE(testkit::stackedAbove(player, m.main.winId()));
        if (HasFailure()) break;
    }
    shared::writeText(shared::entry::SonbraHandle, "0");
}

// A file dialog opened from the main window stays above it, under every manager (one that keeps
// windows that stay on top in a layer of their own too): the window gives up staying on top
// while the dialog is open, and its activation (a press on its Save button activates it) does
// not lift it over the dialog. Afterwards it is on top again.
TEST(MainWindowX11, AFileDialogOpenedFromTheWindowStaysAboveIt) {
    ShownMain m;
    const auto id = m.main.winId();
    ui::setKeepAbove(m.main, true);
    ASSERT_TRUE(testkit::pumpUntil([&] { return platform::window::hasKeepAbove(id); }, kAnswer));
    {
        ui::KeepAboveSuspended dialogOpen;  // what the dialogs service does around a dialog
        // The dialog as the service opens it, modal, shown without waiting for the user.
        const auto dialog = ui::makeFileDialog(QFileDialog::AcceptOpen, QFileDialog::ExistingFile, "Open",
                                               "wav files (*.wav)", QDir::tempPath().toStdString());
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->setGeometry(m.main.x() + 40, m.main.y() + 40, 500, 350);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get(), testkit::kExposed));
        // The press's activation reaches the window after the dialog is up. Asked of a window
        // manager, the activation may go to the modal dialog instead: the window is told itself.
        m.main.activateWindow();
        QEvent activated(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&m.main, &activated);
        EXPECT_TRUE(testkit::pumpUntil([&] { return !platform::window::hasKeepAbove(id); }, kAnswer));
        ASSERT_TRUE(testkit::windowSystemCaughtUp(kAnswer));
        EXPECT_TRUE(testkit::stackedAbove(dialog->winId(), id));
    }
    EXPECT_TRUE(testkit::pumpUntil([&] { return platform::window::hasKeepAbove(id); }, kAnswer));
}

}  // namespace
}  // namespace velmora
