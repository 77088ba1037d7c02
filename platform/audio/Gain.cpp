/*
 * Turns volume and pan into amplitude factors: volume -2000 with pan 600 gives left 10^(-1.3),
 * about 0.05, and right 0.1.
 */
#include "platform/audio/Gain.h"

#include <cmath>

namespace platform::audio {

float attenuationGain(int32_t hundredthsDb) {
    if (hundredthsDb >= 10000) {
        return 0.0f;
    }
    return static_cast<float>(std::pow(10.0, -hundredthsDb / 2000.0));
}

StereoGain panVolumeGain(int32_t volume, int32_t pan) {
    const int32_t base = -volume;
    return {attenuationGain(base + (pan > 0 ? pan : 0)), attenuationGain(base + (pan < 0 ? -pan : 0))};
}

}  // namespace platform::audio
