#include "velmora/app/RecordSource.h"

#include <vector>

#include "runtime/Rounding.h"
#include "velmora/soundio/mixer/cMix.h"

namespace velmora {

namespace {

// Sets a line's volume to a share of its range, unless it has no single volume fader.
void setVolumeShare(soundio::cMix& mix, int32_t line, double share) {
    int32_t min = 0, max = 0;
    if (mix.GetMixerVolumeRange(line, min, max) == -1) return;
    mix.SetMixerVolume(line, runtime::toInt32(share * max));
}

}  // namespace

void SelectRecordSource(const std::string& source, std::shared_ptr<platform::mixer::MixerSystem> system) {
    if (source != "CD") return;  // the only source the system takes live
    soundio::cMix mix = system ? soundio::cMix(system) : soundio::cMix();
    if (!mix.OpenMixer(0, 0)) return;
    std::vector<std::string> names;
    std::vector<int32_t> lines;
    if (mix.GetMixerSpkLineByComponent(platform::mixer::kSrcCompactDisc, names, lines) == 1) {
        setVolumeShare(mix, lines[0], 70.0 / 100);
        bool mute = true;
        mix.CheckMixerSpkDesLine(lines[0], mute, true);
    }
    if (mix.GetMixerRecLineByComponent(platform::mixer::kSrcCompactDisc, names, lines) == 1) {
        setVolumeShare(mix, lines[0], 15.0 / 100);
        bool select = true, exclusive = true;
        mix.SelectMixerRecDesLine(lines[0], select, exclusive, true);
    }
    mix.CloseMixer();
}

}  // namespace velmora
