#pragma once
// The main window with its three panels on a private X server, bare or under a window manager,
// and what a test reads of their places on the screen.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QMouseEvent>
#include <QTest>
#include <chrono>
#include <fstream>
#include <optional>
#include <string>

#include "platform/ui/testing/QtTestApp.h"
#include "platform/ui/testing/RecordingDialogs.h"
#include "platform/ui/testing/X11CaughtUp.h"
#include "platform/window/testing/Desktop.h"
#include "runtime/testing/HangGuard.h"
#include "runtime/testing/WavBytes.h"
#include "velmora/app/PanelHandlers.h"
#include "velmora/app/Slides.h"
#include "velmora/app/WaveDisplay.h"
#include "velmora/app/tests/PanelSystem.h"
#include "velmora/app/tests/RecordingSystem.h"
#include "velmora/app/tests/WorkFolderEnv.h"

namespace velmora {

// How long a window manager may take to answer: a bound against a hang only, as a manager on a
// busy machine takes seconds. How far a panel may land from its place, and how long it stays there
// before it counts as standing there: twice a whole slide, longer than any step of one, so that a
// panel that passes its place on the way elsewhere does not count.
inline constexpr auto kAnswer = testkit::kManagerGuard;
inline constexpr int kTolerance = 2;
inline constexpr auto kStay = std::chrono::milliseconds(static_cast<int>(2 * Slides::kSlideSeconds * 1000));

// The whole panel system around a main window that the window system placed.
class PanelsX11 : public ::testing::Test {
protected:
    void SetUp() override {
        testenv::clearWorkFiles();
        // The display font, as an installed one is.
        ASSERT_GE(QFontDatabase::addApplicationFont(DIGIT_FONT), 0);
        windows.emplace(state, system);
        main = windows->main.get();
        panels = windows->panels.get();
        display.emplace(main->frmDown(), panels->FrameTrack, WAVELUME_LIBRARY);
        ASSERT_TRUE(display->loaded()) << display->error();
        panels->setWaveControl(&*display);
        if (placeFirst) panels->placeMainFirst();
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main, testkit::kExposed))
            << "the main window " << (testkit::viewable(main->winId()) ? "shown" : "not shown") << ", on workspace "
            << workspacesText(main->winId()) << (main->isMinimized() ? ", minimised" : "");
        // The manager is done placing the window, as it is by the time a person acts on it:
        // fluxbox maps a window low in a frame that it changes right afterwards.
        ASSERT_TRUE(testkit::windowSystemCaughtUp(kAnswer));
        ASSERT_TRUE(testkit::reportsHandled(*main, kAnswer));
    }
    void TearDown() override {
        display.reset();
        windows.reset();
        // The next test starts on the first workspace, whichever this one showed.
        testkit::showWorkspace(0);
    }

    // Where the window stands on the screen, as the X server has it.
    static QPoint onScreen(uint64_t window) {
        const auto at = testkit::screenPlace(window);
        return at ? QPoint(at->x, at->y) : QPoint(-100000, -100000);
    }
    static QPoint onScreen(QWidget& w) { return onScreen(w.winId()); }
    // Waits until the window is shown at `offset` from the main window (within the tolerance) and
    // stays there; false when it does not within the bound.
    bool standsAt(uint64_t window, QPoint offset) {
        return testkit::pumpUntilStays(
            [&] {
                const QPoint d = onScreen(window) - onScreen(*main) - offset;
                return testkit::viewable(window) && std::abs(d.x()) <= kTolerance && std::abs(d.y()) <= kTolerance;
            },
            kStay, kAnswer);
    }
    bool standsAt(QWidget& panel, QPoint offset) { return standsAt(panel.winId(), offset); }
    bool hidden(uint64_t window) {
        return testkit::pumpUntil([&] { return !testkit::viewable(window); }, kAnswer);
    }
    bool hidden(QWidget& panel) { return hidden(panel.winId()); }
    std::string where(uint64_t window) {
        if (!testkit::viewable(window)) return "is not shown";
        const QPoint d = onScreen(window) - onScreen(*main);
        return "stands at " + std::to_string(d.x()) + "," + std::to_string(d.y()) + " from the main window";
    }
    std::string where(QWidget& panel) { return where(panel.winId()); }
    // The workspaces the window is on, as a test reports them ("2, 1"; "none").
    static std::string workspacesText(uint64_t window) {
        std::string out;
        for (const uint32_t desktop : testkit::workspacesOf(window))
            out += (out.empty() ? "" : ", ") + std::to_string(desktop);
        return out.empty() ? "none" : out;
    }
    // Waits until the oscilloscope's window `scope` is shown over the upper part of the lower
    // panel, centred on it, and stays there.
    bool liesOverTheLowerPanel(uint64_t scope) {
        return testkit::pumpUntilStays(
            [&] {
                QWidget& down = main->frmDown();
                const QPoint d = onScreen(scope) - onScreen(down);
                return testkit::viewable(scope) && d.y() == 22 && std::abs(d.x() + 143 - down.width() / 2 - 2) <= 1;
            },
            kStay, kAnswer);
    }

    // Moves the main window to `at` as another program asks (a tool, a pager, the manager's own
    // move); true once it stands there and the program has read so.
    bool moveMainFromOutside(QPoint at) {
        testkit::moveFromOutside(main->winId(), at.x(), at.y());
        return testkit::pumpUntil([&] { return onScreen(*main) == at; }, kAnswer) &&
               testkit::reportsHandled(*main, kAnswer);
    }

    // Drags the main window by its background, as the pointer does.
    void drag(QPoint by) {
        const QPoint press(60, 250);  // the window's own picture
        main->ImgMAIN.onMouseDown(press);
        const QPoint from = main->ImgMAIN.mapToGlobal(press);
        for (int step = 1; step <= 10; ++step) {
            const QPoint to = from + by * step / 10;
            QMouseEvent move(QEvent::MouseMove, press, press, to, Qt::NoButton, Qt::LeftButton, {});
            QCoreApplication::sendEvent(main->windowHandle(), &move);
            testkit::pumpEvents(5);
        }
        QMouseEvent release(QEvent::MouseButtonRelease, press, press, from + by, Qt::LeftButton, {}, {});
        QCoreApplication::sendEvent(main->windowHandle(), &release);
    }

    void chooseWav() {
        using namespace wavbytes;
        const Bytes b = riff(cat({pcmFmt(2, 44100, 16), chunk("data", pcm16(std::vector<int16_t>(8000, 300)))}));
        const std::string wav = testenv::workDir() + "/track-one.wav";
        std::ofstream(wav, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
        dialogs.paths.push_back(wav);
        main->frmRight().ChkWave.setValue(1);
    }

    Log log;
    testkit::RecordingDialogs dialogs;
    ui::DialogsMessageHost messageBoxes;
    RunState state;
    RecordingSystem system{log};
    std::optional<PanelSystem> windows;
    std::optional<WaveDisplay> display;
    FrmMain* main = nullptr;
    PanelHandlers* panels = nullptr;
    // The main window takes the program's first place, as the program gives it, where every panel
    // slides out onto the screen; else the window system's (a manager may put it in a corner).
    bool placeFirst = true;
};

}  // namespace velmora
