#pragma once
// Loads the format and the sample bytes of a PCM WAV file, as a buffer made from a file needs.
// Kept apart from the program's own WAV reader, which shows messages: this one only fails with
// a sound error number.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioFormat.h"

namespace platform::audio {

struct WaveData {
    WaveFormat format;
    std::vector<uint8_t> bytes;  // the data chunk, cut to whole frames
};

// Throws runtime error 53 when the file cannot be opened, DSERR_BADFORMAT when it is not a
// RIFF/WAVE file with a "fmt " and a "data" chunk of a format that checkPcmFormat accepts.
WaveData loadWaveFile(const std::string& path);

}  // namespace platform::audio
