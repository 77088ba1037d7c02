#pragma once
// The gain law: attenuation in hundredths of a decibel becomes the amplitude factor
// 10^(-a/2000); 10000 or more is silence. Pan p > 0 attenuates the left channel by p, p < 0
// the right one by -p, on top of the volume.
#include <cstdint>

namespace platform::audio {

struct StereoGain {
    float left = 1.0f;
    float right = 1.0f;
};

float attenuationGain(int32_t hundredthsDb);
StereoGain panVolumeGain(int32_t volume, int32_t pan);

}  // namespace platform::audio
