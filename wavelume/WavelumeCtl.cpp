/*
 * Holds the control's state and keeps seconds, bytes and frame number in step, once for the
 * current position and once for the play start. Both go through the same three setters, which work
 * from the sample format at the time of the call; Setup changes that format without recomputing
 * them. Loading and saving walk ordered lists of member ids and use each member's put and get. The
 * player is made on first use.
 */
#include "wavelume/WavelumeCtl.h"

#include <QCoreApplication>

#include "runtime/Errors.h"
#include "runtime/Rounding.h"
#include "wavelume/Members.h"

namespace wavelume {

using runtime::narrowInt16;
using runtime::narrowInt32;
using runtime::toInt32;

WavelumeCtl::WavelumeCtl(Site* site, QWidget* parent) : site_(site), widget_(new ControlWidget(parent)) {}

WavelumeCtl::~WavelumeCtl() {
    player_.reset();  // stops the sound and releases the device
    // The QPointer is null when the parent has already destroyed the widget, and deleting null
    // does nothing.
    delete widget_.data();
}

// The trios. Fs, B and C are the sample format; each setter stores its argument first, then the
// first dependent value, then the second, so a failing step leaves what came before it.

void WavelumeCtl::setTime(Trio trio, double t) {
    // At 44100 Hz, 16 bits and 2 channels, 0.5 s gives byte 88200 and frame 22051: bytes count
    // from 0, frames from 1. Nothing is divided by the format, so a zero format needs no case of
    // its own.
    const double fs = p_.SamplesPerSec;
    trio.time = t;
    trio.bytes = toInt32(fs * t * p_.BitsPerSample * p_.Channels / 8);
    trio.frame = toInt32(fs * t + 1);
}

void WavelumeCtl::setBytes(Trio trio, int32_t p, bool zeroFormatKeepsFrame) {
    const int32_t fs = p_.SamplesPerSec, b = p_.BitsPerSample, c = p_.Channels;
    trio.bytes = p;
    if (fs == 0 || b == 0 || c == 0) {
        trio.time = 0;
        // Without a format, the position setter resets the frame to 1, while the play-start setter
        // leaves it as it was.
        if (!zeroFormatKeepsFrame) trio.frame = 1;
        return;
    }
    // Each product is formed in 64 bits before it is narrowed, so the multiplication itself cannot
    // overflow.
    const int32_t bitsPerSecond = narrowInt32(int64_t{narrowInt32(int64_t{b} * fs)} * c);
    trio.time = p / (bitsPerSecond / 8.0);
    const int32_t bytesPerFrame = toInt32(narrowInt16(c * b) / 8.0);
    // A 1-bit mono format gives 0.125 bytes per frame, which becomes 0. The new bytes and time are
    // already stored when this error is thrown.
    if (bytesPerFrame == 0) throw runtime::Error(runtime::ErrDivisionByZero);
    // Whole division gives the frame that contains the byte: at 4 bytes per frame, byte 10 lies in
    // frame 3.
    trio.frame = narrowInt32(int64_t{p / bytesPerFrame} + 1);
}

void WavelumeCtl::setFrame(Trio trio, int32_t n) {
    const int32_t fs = p_.SamplesPerSec, b = p_.BitsPerSample, c = p_.Channels;
    trio.frame = n;
    if (fs == 0 || b == 0 || c == 0) {
        trio.time = 0;
        trio.bytes = 0;
        return;
    }
    // Frame 1 starts at 0 s and byte 0, so the sums use the number of frames before n.
    const int32_t before = narrowInt32(int64_t{n} - 1);
    trio.time = static_cast<double>(before) / fs;
    trio.bytes = toInt32(narrowInt16(c * b) / 8.0 * before);
}

void WavelumeCtl::setTimePosition(double t) { setTime(positionTrio(), t); }
void WavelumeCtl::setPosition(int32_t p) { setBytes(positionTrio(), p, false); }
void WavelumeCtl::setNumberPerSample(int32_t n) { setFrame(positionTrio(), n); }
void WavelumeCtl::setStartPlay(double t) { setTime(startTrio(), t); }
void WavelumeCtl::setStartPlayPosition(int32_t p) { setBytes(startTrio(), p, true); }
void WavelumeCtl::setStartPlayNumberPerSample(int32_t n) { setFrame(startTrio(), n); }

void WavelumeCtl::InitProperties() {
    for (const Member& m : memberTable())
        if (m.store && !m.init.isEmpty()) m.store(*this, m.init);
}

void WavelumeCtl::ReadProperties(PropertyBag& bag) {
    for (int32_t id : bagReadOrder()) {
        // Each id in the order list needs an entry in the member table, because the lookup result
        // is dereferenced at once.
        const Member& m = *findMember(id);
        runtime::Variant value = m.readDefault;
        bag.read(m.key, value);
        m.put(*this, m, convertTo(m.info.type, value));
    }
}

void WavelumeCtl::WriteProperties(PropertyBag& bag) const {
    auto& self = const_cast<WavelumeCtl&>(*this);  // getters only read
    for (int32_t id : bagWriteOrder()) {
        const Member& m = *findMember(id);
        bag.write(m.key, m.get(self), m.writeDefault);
    }
}

CWavePlayback& WavelumeCtl::ensurePlayer() {
    if (!player_) player_ = std::make_unique<CWavePlayback>();
    return *player_;
}

void WavelumeCtl::SetupPlayDat(const std::string& Nof) {
    CWavePlayback& player = ensurePlayer();
    player.WaveInitialize(*this);
    player.wavefile(Nof);
}

void WavelumeCtl::Setup(int32_t fs, int16_t bits, int16_t Channels, int32_t SizeOfArr) {
    p_.SamplesPerSec = fs;
    p_.BitsPerSample = bits;
    p_.Channels = Channels;
    // The format is stored before this test, so a refused size leaves the new format in place with
    // the old points.
    if (SizeOfArr < 1) throw runtime::Error(runtime::ErrInvalidArgument, "Setup needs at least one point");
    left_.assign(static_cast<size_t>(SizeOfArr), QPoint(0, 0));
    if (Channels == 2) right_.assign(static_cast<size_t>(SizeOfArr), QPoint(0, 0));
}

void WavelumeCtl::WaveBalance(int32_t Balance) { ensurePlayer().WaveBalance(Balance); }

void WavelumeCtl::WaveVolume(int32_t Volume) { ensurePlayer().WaveVolume(Volume); }

void WavelumeCtl::DXCallback(int32_t) {}

void WavelumeCtl::pumpMessages(bool wait) {
    // A wait sleeps until an event arrives or the playback's 1 ms wake-up timer fires.
    QCoreApplication::processEvents(wait ? QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
    // Dispatched after the wait, so that sound events queued in the meantime run in this same
    // call.
    platform::audio::programEvents()->dispatch();
}

}  // namespace wavelume
