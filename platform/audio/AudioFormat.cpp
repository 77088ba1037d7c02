/*
 * Builds and checks PCM formats, makes silence-filled buffers and turns bad arguments into thrown
 * errors. A format has to pass checkPcmFormat before silentBuffer gets it, since silentBuffer
 * divides by the block align.
 */
#include "platform/audio/AudioFormat.h"

#include "runtime/Errors.h"

namespace platform::audio {

WaveFormat pcm16Format(uint16_t channels, uint32_t samplesPerSec) {
    WaveFormat f;
    f.formatTag = WAVE_FORMAT_PCM;
    f.channels = channels;
    f.samplesPerSec = samplesPerSec;
    f.bitsPerSample = 16;
    // Two bytes per 16-bit sample: stereo at 44100 gives a block align of 4 and a byte rate of
    // 176400.
    f.blockAlign = static_cast<uint16_t>(channels * 2);
    f.avgBytesPerSec = f.blockAlign * samplesPerSec;
    return f;
}

void raiseAudioError(int32_t number, const std::string& detail) {
    throw runtime::Error(number, detail);
}

void checkPcmFormat(const WaveFormat& f) {
    const bool ok = f.formatTag == WAVE_FORMAT_PCM && (f.channels == 1 || f.channels == 2) &&
                    (f.bitsPerSample == 8 || f.bitsPerSample == 16) &&
                    f.samplesPerSec >= static_cast<uint32_t>(DSBFREQUENCY_MIN) &&
                    f.samplesPerSec <= static_cast<uint32_t>(DSBFREQUENCY_MAX) &&
                    f.blockAlign == f.channels * f.bitsPerSample / 8;
    if (!ok) {
        raiseAudioError(DSERR_BADFORMAT, "The specified wave format is not supported.");
    }
}

std::vector<uint8_t> silentBuffer(const WaveFormat& format, uint32_t bytes) {
    // With a block align of 4, 4096 bytes pass and 4098 do not; zero needs its own test because
    // its remainder is 0 too.
    if (bytes == 0 || bytes > DSBSIZE_MAX || bytes % format.blockAlign != 0) {
        raiseAudioError(DSERR_INVALIDPARAM, "Buffer size is not a whole number of frames");
    }
    try {
        return std::vector<uint8_t>(bytes, format.bitsPerSample == 8 ? 0x80 : 0);  // 8-bit silence is 128
    } catch (const std::bad_alloc&) {
        raiseAudioError(DSERR_OUTOFMEMORY, "Out of memory");
    }
}

void checkRange(int32_t value, int32_t low, int32_t high) {
    if (value < low || value > high) {
        throw runtime::Error(runtime::ErrInvalidArgument);
    }
}

}  // namespace platform::audio
