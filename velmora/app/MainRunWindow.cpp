/*
 * Answers the run control's questions from the main window's widgets and the panel callbacks, and
 * passes its orders on to them. No answer is cached: a query reads the widget or calls the panel
 * at that moment, so a later call can differ.
 */
#include "velmora/app/MainRunWindow.h"

#include <QCoreApplication>

#include "platform/ui/Pointer.h"
#include "platform/ui/Twips.h"
#include "runtime/MessageHost.h"

namespace velmora {

void MainRunWindow::showRunning(bool running) {
    if (running) {
        main_.ImgStartMv.hide();
        main_.ImgStop.show();
        main_.ImgStop.raise();
    } else {
        main_.ImgStop.hide();
        main_.ImgStop.lower();
        // The Stop hover picture that a resting pointer brought up goes too: it would stay on
        // top, showing a run that is over, and take the next press for a stop.
        main_.ImgStopMv.hide();
        main_.ImgStartMv.show();
    }
}

void MainRunWindow::setImage2Enabled(bool enabled) {
    main_.Image2.setPointer(enabled ? ui::PointerKind::Own : ui::PointerKind::Default);
    main_.Image2.setEnabled(enabled);
}

// The cast carries the number over unchanged, so Pointer and ui::PointerKind must keep matching
// values.
void MainRunWindow::setPointer(Pointer kind) { ui::setScreenPointer(static_cast<ui::PointerKind>(kind)); }

int32_t MainRunWindow::pitchPosition() const { return panels_.pitchPosition ? panels_.pitchPosition() : 100; }

int32_t MainRunWindow::tempoPosition() const { return panels_.tempoPosition ? panels_.tempoPosition() : 100; }

bool MainRunWindow::cdChosen() const { return main_.frmRight().ChkCD.value() == 1; }

// The loop counts as on while ImgLoopDn is hidden. isHidden reads the picture's own state, so
// closing the panel around it does not change the answer, as it would with isVisible.
bool MainRunWindow::loopOn() const { return main_.frmLeft().ImgLoopDn.isHidden(); }

bool MainRunWindow::downPanelVisible() const { return main_.frmDown().isVisible(); }

bool MainRunWindow::minimised() const { return main_.isMinimized(); }

TwipsRect MainRunWindow::mainWindow() const {
    return {main_.leftTwips(), main_.topTwips(), main_.widthTwips(), ui::toTwips(main_.height())};
}

double MainRunWindow::downPanelWidth() const { return ui::toTwips(main_.frmDown().width()); }

void MainRunWindow::plotraShow() {
    if (panels_.plotraShow) panels_.plotraShow();
}

void MainRunWindow::closePlayback() {
    if (panels_.closePlayback) panels_.closePlayback();
}

// Pending events run at once, so the hide is processed before the caller goes on.
void MainRunWindow::hideMainWindow() {
    main_.hide();
    QCoreApplication::processEvents();
}

void MainRunWindow::showError(const std::string& text) { runtime::showMessage(text); }

}  // namespace velmora
