#pragma once
// The waveform control on the tempo-and-pitch panel, loaded from its library in the program
// folder, as the playback panel uses it.
#include <memory>
#include <string>

#include "velmora/app/Playback.h"

class QWidget;

namespace wavelume::host {
class WavelumeContainer;
}

namespace velmora {

class WaveDisplay : public WaveControlPort {
public:
    // Places the control on `panel`, under `nameFrame` (the input's name, which shares its
    // place and covers it while shown); nothing when its library cannot be loaded (see error()).
    WaveDisplay(QWidget& panel, QWidget& nameFrame, const std::string& libraryPath);

    bool loaded() const { return container_ != nullptr; }
    const std::string& error() const { return error_; }

    void setVisible(bool visible) override;
    void PlayLine(const std::string& file) override;
    void ClosePlay() override;

private:
    wavelume::host::WavelumeContainer* container_ = nullptr;  // a child of the panel
    std::string error_;
};

}  // namespace velmora
