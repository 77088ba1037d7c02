#pragma once
// The machine's mixer devices through ALSA: one device per sound card, the default card first.
#include "platform/mixer/Mixer.h"

namespace platform::mixer {

// The system's mixers. Wave devices are looked up by their number among the cards' playback or
// capture devices; this layer hands out no numeric handles, so a handle lookup fails.
std::shared_ptr<MixerSystem> alsaMixerSystem();

}  // namespace platform::mixer
