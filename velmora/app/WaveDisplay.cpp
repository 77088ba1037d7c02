/*
 * Hosts the waveform control in a container widget and forwards the playback calls to it. The
 * container exists only if the library loaded; otherwise the pointer stays null, the load error is
 * kept as text, and each call tests for that. Failures end here as a message or in silence and do
 * not reach the caller as a ControlError.
 */
#include "velmora/app/WaveDisplay.h"

#include "platform/ui/Twips.h"
#include "runtime/MessageHost.h"
#include "wavelume/host/WavelumeHost.h"

namespace velmora {

using wavelume::host::ControlError;

WaveDisplay::WaveDisplay(QWidget& panel, QWidget& nameFrame, const std::string& libraryPath) {
    try {
        auto library = wavelume::host::WavelumeLibrary::load(libraryPath);
        // The control's stored properties live as long as the program.
        static wavelume::host::MemoryPropertyBag bag = wavelume::host::velmoraControlBag();
        container_ = new wavelume::host::WavelumeContainer(library, bag, &panel);
        container_->setGeometry(ui::pixelRect(270, 270, 4305, 675));
        container_->stackUnder(&nameFrame);
        container_->show();
    } catch (const runtime::Error& e) {
        error_ = std::string("The waveform control cannot be loaded: ") + e.what();
    }
}

void WaveDisplay::setVisible(bool visible) {
    if (container_) container_->setVisible(visible);
}

void WaveDisplay::PlayLine(const std::string& file) {
    if (!container_) {
        // The load failure is shown at each attempt to play, while setVisible and ClosePlay pass
        // over it silently.
        runtime::showMessage(error_);
        return;
    }
    try {
        container_->playLine(file);
    } catch (const ControlError& e) {
        runtime::showMessage(e.what());
    }
}

void WaveDisplay::ClosePlay() {
    if (!container_) return;
    try {
        container_->setClosePlay(true);
    } catch (const ControlError&) {
        // A control that refuses the stop has no playback going on.
    }
}

}  // namespace velmora
