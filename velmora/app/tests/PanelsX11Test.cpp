// The main window with its three panels slid out after a WAV file was chosen, on a private X
// server; the screenshot of the README is taken here.
#include <gtest/gtest.h>

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <fstream>

#include "platform/ui/testing/QtTestApp.h"
#include "platform/ui/testing/RecordingDialogs.h"
#include "runtime/testing/WavBytes.h"
#include "velmora/app/PanelHandlers.h"
#include "velmora/app/WaveDisplay.h"
#include "velmora/app/tests/RecordingSystem.h"
#include "velmora/app/tests/WorkFolderEnv.h"

namespace velmora {
namespace {

TEST(PanelsX11, ChosenWavOpensThePanelsAroundTheMainWindow) {
    testenv::clearWorkFiles();
    // The display font, as an installed one is.
    ASSERT_GE(QFontDatabase::addApplicationFont(DIGIT_FONT), 0);
    Log log;
    testkit::RecordingDialogs dialogs;
    ui::DialogsMessageHost messageBoxes;
    RunState state;
    RecordingSystem system{log};
    std::unique_ptr<PanelHandlers> panels;
    std::unique_ptr<RunControl> run;
    MainCalls calls;
    calls.ChkStartStop = [&run](int16_t& v) { run->ChkStartStop(v); };
    calls.MoveRightMonitor = [&panels](int16_t d) { panels->slides().MoveRightMonitor(d); };
    FrmMain main(state, calls);
    main.move(120, 300);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    panels = std::make_unique<PanelHandlers>(main, state, system);
    WaveDisplay display(main.frmDown(), panels->FrameTrack, WAVELUME_LIBRARY);
    ASSERT_TRUE(display.loaded()) << display.error();
    panels->setWaveControl(&display);
    MainRunWindow runWindow(main, panels->panelCalls());
    run = std::make_unique<RunControl>(state, runWindow, system);
    panels->attach(*run, runWindow);

    using namespace wavbytes;
    const Bytes b = riff(cat({pcmFmt(2, 44100, 16), chunk("data", pcm16(std::vector<int16_t>(8000, 300)))}));
    const std::string wav = testenv::workDir() + "/track-one.wav";
    std::ofstream(wav, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    dialogs.paths.push_back(wav);
    main.ImgPress[0]->onMouseDown(QPoint());  // Open: the input panel slides out
    ASSERT_TRUE(main.frmRight().isVisible());
    main.frmRight().ChkWave.setValue(1);
    // The speed a little faster for the picture: its handle right of the middle, "125%".
    panels->SldT.setValue(60);
    testkit::pumpEvents(200);

    FrmDown& down = main.frmDown();
    FrmLeft& left = main.frmLeft();
    ASSERT_TRUE(down.isVisible());
    ASSERT_TRUE(left.isVisible());
    EXPECT_GT(down.y(), main.y() + main.height() - down.height());  // it sticks out below
    EXPECT_LT(left.x(), main.x());                                   // and at the left

    // The file's name reads in the tempo-and-pitch panel, over the waveform control: yellow
    // writing on the frame's dark ground.
    const QRect name(panels->LblTrack.mapToGlobal(QPoint(0, 0)), panels->LblTrack.size());
    const QImage nameShot =
        QGuiApplication::primaryScreen()->grabWindow(0, name.x(), name.y(), name.width(), name.height()).toImage();
    int yellow = 0;
    for (int y = 0; y < nameShot.height(); ++y)
        for (int x = 0; x < nameShot.width(); ++x) {
            const QColor c = nameShot.pixelColor(x, y);
            yellow += c.red() > 200 && c.green() > 200 && c.blue() < 80;
        }
    EXPECT_GT(yellow, 100);

    const QRect all = main.geometry().united(down.geometry()).united(left.geometry()).adjusted(-10, -10, 10, 10);
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, all.x(), all.y(), all.width(), all.height()).toImage();
    ASSERT_FALSE(shot.isNull());
    QDir().mkpath(SCREENSHOT_DIR);
    EXPECT_TRUE(shot.save(QString(SCREENSHOT_DIR) + "/panels.png"));
    run.reset();
    panels.reset();
}

}  // namespace
}  // namespace velmora
