#pragma once
// Formats, flags and error numbers of the sound buffer model. The values are those that the
// programs store and compare, so they keep their historic numbers.
#include <cstdint>
#include <string>
#include <vector>

namespace platform::audio {

// PCM wave format record; `extra` is carried along unchanged and means nothing to the mixer.
struct WaveFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;
    uint32_t extra = 0;

    bool operator==(const WaveFormat&) const = default;
};

inline constexpr uint16_t WAVE_FORMAT_PCM = 1;

// 16-bit PCM with the block align and byte rate that follow from channels and rate.
WaveFormat pcm16Format(uint16_t channels, uint32_t samplesPerSec);

// Buffer capability flags.
inline constexpr uint32_t DSBCAPS_PRIMARYBUFFER = 0x1;
inline constexpr uint32_t DSBCAPS_STATIC = 0x2;
inline constexpr uint32_t DSBCAPS_LOCHARDWARE = 0x4;
inline constexpr uint32_t DSBCAPS_LOCSOFTWARE = 0x8;
inline constexpr uint32_t DSBCAPS_CTRLFREQUENCY = 0x20;
inline constexpr uint32_t DSBCAPS_CTRLPAN = 0x40;
inline constexpr uint32_t DSBCAPS_CTRLVOLUME = 0x80;
inline constexpr uint32_t DSBCAPS_CTRLPOSITIONNOTIFY = 0x100;
inline constexpr uint32_t DSBCAPS_STICKYFOCUS = 0x4000;
inline constexpr uint32_t DSBCAPS_GLOBALFOCUS = 0x8000;
inline constexpr uint32_t DSBCAPS_GETCURRENTPOSITION2 = 0x10000;

// The players' two buffers: a format probe when a file is chosen, and the play buffer with pan,
// volume and stop notification.
inline constexpr uint32_t kPlayerProbeFlags = DSBCAPS_CTRLPOSITIONNOTIFY | DSBCAPS_GETCURRENTPOSITION2;
inline constexpr uint32_t kPlayerPlayFlags = DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPOSITIONNOTIFY |
                                             DSBCAPS_STICKYFOCUS | DSBCAPS_GETCURRENTPOSITION2;
static_assert(kPlayerProbeFlags == 0x10100 && kPlayerPlayFlags == 0x141C0);

// Play and capture flags, status bits, the notification offset that means "when stopped".
inline constexpr uint32_t DSBPLAY_LOOPING = 0x1;
inline constexpr uint32_t DSCBSTART_LOOPING = 0x1;
inline constexpr uint32_t DSBSTATUS_PLAYING = 0x1;
inline constexpr uint32_t DSBSTATUS_LOOPING = 0x4;
inline constexpr uint32_t DSCBSTATUS_CAPTURING = 0x1;
inline constexpr uint32_t DSCBSTATUS_LOOPING = 0x2;
inline constexpr uint32_t DSBPN_OFFSETSTOP = 0xFFFFFFFF;

// Ranges of the sound parameters: hundredths of a decibel and hertz.
inline constexpr int32_t DSBVOLUME_MIN = -10000;
inline constexpr int32_t DSBVOLUME_MAX = 0;
inline constexpr int32_t DSBPAN_LEFT = -10000;
inline constexpr int32_t DSBPAN_RIGHT = 10000;
inline constexpr int32_t DSBFREQUENCY_MIN = 100;
inline constexpr int32_t DSBFREQUENCY_MAX = 100000;
inline constexpr uint32_t DSBSIZE_MAX = 0x0FFFFFFF;

// Failure numbers of the sound calls (32-bit failure codes read as signed values). Out of
// memory and a missing interface arrive as the run-time errors 7 and 430.
inline constexpr int32_t DSERR_OUTOFMEMORY = 7;
inline constexpr int32_t DSERR_NOINTERFACE = 430;
inline constexpr int32_t DSERR_UNSUPPORTED = static_cast<int32_t>(0x80004001);
inline constexpr int32_t DSERR_GENERIC = static_cast<int32_t>(0x80004005);
inline constexpr int32_t DSERR_INVALIDPARAM = static_cast<int32_t>(0x80070057);
inline constexpr int32_t DSERR_ALLOCATED = static_cast<int32_t>(0x8878000A);
inline constexpr int32_t DSERR_CONTROLUNAVAIL = static_cast<int32_t>(0x8878001E);
inline constexpr int32_t DSERR_INVALIDCALL = static_cast<int32_t>(0x88780032);
inline constexpr int32_t DSERR_PRIOLEVELNEEDED = static_cast<int32_t>(0x88780046);
inline constexpr int32_t DSERR_BADFORMAT = static_cast<int32_t>(0x88780064);
inline constexpr int32_t DSERR_NODRIVER = static_cast<int32_t>(0x88780078);
inline constexpr int32_t DSERR_ALREADYINITIALIZED = static_cast<int32_t>(0x88780082);
inline constexpr int32_t DSERR_BUFFERLOST = static_cast<int32_t>(0x88780096);
inline constexpr int32_t DSERR_OTHERAPPHASPRIO = static_cast<int32_t>(0x887800A0);
inline constexpr int32_t DSERR_UNINITIALIZED = static_cast<int32_t>(0x887800AA);
inline constexpr int32_t DSERR_BUFFERTOOSMALL = static_cast<int32_t>(0x887800B4);
inline constexpr int32_t DSERR_DS8_REQUIRED = static_cast<int32_t>(0x887800BE);
inline constexpr int32_t DSERR_OBJECTNOTFOUND = static_cast<int32_t>(0x88781161);

// Throws runtime::Error with `number` and `detail` as its description.
[[noreturn]] void raiseAudioError(int32_t number, const std::string& detail);

// Throws DSERR_BADFORMAT unless `format` is PCM the mixer can play or record: 1 or 2 channels,
// 8 or 16 bits, 100 to 100000 frames per second, block align channels x bytes per sample.
void checkPcmFormat(const WaveFormat& format);

// The bytes of a new buffer: a checked size (a whole number of frames, at most DSBSIZE_MAX;
// DSERR_INVALIDPARAM otherwise) filled with silence; DSERR_OUTOFMEMORY when they cannot be had.
std::vector<uint8_t> silentBuffer(const WaveFormat& format, uint32_t bytes);

// Throws runtime error 5 when `value` lies outside [low, high].
void checkRange(int32_t value, int32_t low, int32_t high);

}  // namespace platform::audio
