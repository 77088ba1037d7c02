// Velmora: checks the display font and that it runs once, then shows the main window.
#include <QApplication>

#include "platform/fonts/Fonts.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/SoundEvents.h"
#include "platform/ui/TopLevel.h"
#include "platform/window/ForeignWindow.h"
#include "shared/StopSignals.h"
#include "shared/WorkFiles.h"
#include "velmora/app/FrmMain.h"
#include "velmora/app/HelpPages.h"
#include "velmora/app/MainRunWindow.h"
#include "velmora/app/PanelHandlers.h"
#include "velmora/app/WaveDisplay.h"
#include "wavelume/host/WavelumeHost.h"
#include "velmora/app/RunControl.h"
#include "velmora/app/StartUp.h"
#include "velmora/app/SystemRunPorts.h"

int main(int argc, char** argv) {
    using namespace velmora;
    ui::prepareGuiEnvironment();
    QApplication app(argc, argv);
    QApplication::setApplicationName(kProgramTitle);
    ui::DialogsMessageHost messages;

    InstanceLock lock;
    StartUpPlatform platform{
        platform::fonts::userFontsFolder(),
        shared::programFolder(),
        [] { return platform::fonts::faceKnown("Digital Readout Upright"); },
        [&lock] { return !lock.held(); },
        [](const std::string& source, const std::string& folder, std::string& error) {
            return platform::fonts::copyInto(source, folder, "digit.ttf", error);
        },
        [](const std::string& folder) { platform::fonts::refreshCache(folder); },
    };
    if (startUp(platform) == StartUpResult::End) return 0;

    ui::deliverSoundEventsInEventLoop();
    RunState state;
    HelpBook help;
    SystemRunPorts system(shared::programFolder(),
                          {[](int ms) { ui::pauseRepainting(ms); },
                           [](int32_t handle) {
                               if (auto player = platform::window::ForeignWindow::find(handle, "Quorvix")) player->close();
                           }});
    // The window's buttons call the run control, which needs the window: it is made right after
    // it, before any event can reach a button.
    RunControl* run = nullptr;
    PanelHandlers* panels = nullptr;
    MainCalls calls;
    calls.ChkStartStop = [&run](int16_t& value) { run->ChkStartStop(value); };
    calls.ExitApplication = [&run] { run->ExitApplication(); };
    calls.Timer1_Timer = [&run] { run->Timer1_Timer(); };
    calls.showHelp = [&help] { help.showFromMain(); };
    wirePanelCalls(calls, panels);
    FrmMain main(state, calls);
    PanelHandlers panelHandlers(main, state, system);
    panels = &panelHandlers;
    WaveDisplay display(main.frmDown(), panelHandlers.FrameTrack, wavelume::host::WavelumeLibrary::defaultPath());
    panelHandlers.setWaveControl(display.loaded() ? &display : nullptr, display.error());
    MainRunWindow runWindow(main, panelHandlers.panelCalls());
    RunControl control(state, runWindow, system);
    run = &control;
    panelHandlers.attach(control, runWindow);
    // A stop signal ends the program as its exit button does, on the window's thread. The exit
    // ends the process, so it may run in the middle of a sequence's pause.
    const shared::StopSignals stopSignals(
        [&control] { QMetaObject::invokeMethod(qApp, [&control] { control.ExitApplication(); }, Qt::QueuedConnection); });
    // Qt ends the process with exit() when it loses the display: the companions end (they end
    // with their starter anyway) and the work files go then too.
    const RunControl::ForcedEndGuard forcedEnd(control);

    panelHandlers.placeMainFirst();
    ui::showAsStarted(main);
    return QApplication::exec();
}
