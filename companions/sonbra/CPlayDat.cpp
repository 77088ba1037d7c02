#include "companions/sonbra/CPlayDat.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include "shared/RunState.h"
#include "companions/dsound/DSound.h"
#include "platform/clock/Clock.h"
#include "runtime/Errors.h"
#include "runtime/Rounding.h"
#include "shared/StoreEntries.h"

namespace sonbra {

namespace audio = platform::audio;

namespace {

constexpr uint32_t kStreamFlags = audio::DSBCAPS_CTRLFREQUENCY | audio::DSBCAPS_CTRLPAN | audio::DSBCAPS_CTRLVOLUME |
                                  audio::DSBCAPS_CTRLPOSITIONNOTIFY | audio::DSBCAPS_GLOBALFOCUS |
                                  audio::DSBCAPS_GETCURRENTPOSITION2;
constexpr int kBlocks = 16;

// Bytes from `from` on to `to` in a ring of `size` bytes.
uint32_t ringDistance(uint32_t from, uint32_t to, uint32_t size) { return (to + size - from) % size; }

}  // namespace

CPlayDat::CPlayDat() : processEnd_([] { std::exit(0); }) {}

CPlayDat::~CPlayDat() {
    if (root_ && blockEvent_ != 0) root_->destroyEvent(blockEvent_);
}

int32_t CPlayDat::InitDirectSound(audio::EventReceiver& DirectXForm, int16_t Channel, int32_t SamplesPerSec,
                                  int16_t BitsPerSample) {
    stream_.reset();
    try {
        if (initialized_) {
            audio::raiseAudioError(audio::DSERR_ALREADYINITIALIZED, "The player is set up already");
        }
        root_ = audio::programEvents();
        BindEvent(&DirectXForm);
        device_ = audio::defaultDevice();
        capture_ = audio::defaultCaptureDevice();  // held, never started: no input is opened
        dsound::MakePrimaryBuffer(*device_);
        initialized_ = true;
        MakeStreamBuffer(Channel, SamplesPerSec, BitsPerSample);
        return 0;
    } catch (...) {
        return dsound::DSErrorText();
    }
}

void CPlayDat::BindEvent(audio::EventReceiver* form) {
    if (blockEvent_ != 0 && root_) {
        root_->destroyEvent(blockEvent_);
        blockEvent_ = 0;
    }
    eventWindow_ = form;
    if (form && root_) blockEvent_ = root_->createEvent(*form);
}

int32_t CPlayDat::MakeStreamBuffer(int16_t Channel, int32_t SamplesPerSec, int16_t BitsPerSample) {
    try {
        blockAlign_ = static_cast<uint16_t>(runtime::toInt16(runtime::narrowInt16(Channel * BitsPerSample) / 8.0));
        if (!OpenDatFile()) return 0;
        g_nAnalyzeBlockSize = 100;
        audio::WaveFormat format;
        format.formatTag = audio::WAVE_FORMAT_PCM;
        format.channels = static_cast<uint16_t>(Channel);
        format.samplesPerSec = static_cast<uint32_t>(SamplesPerSec);
        format.bitsPerSample = static_cast<uint16_t>(BitsPerSample);
        format.blockAlign = blockAlign_;
        // "Fs" is whatever the store holds: a rate the device cannot play is refused before
        // the sizes are computed from it.
        audio::checkPcmFormat(format);
        format.avgBytesPerSec = static_cast<uint32_t>(runtime::narrowInt32(int64_t{format.blockAlign} * SamplesPerSec));

        const int32_t raw = runtime::toInt32((g_nAnalyzeBlockSize - 10) / 1000.0 * format.avgBytesPerSec);
        notifySize_ = blockAlign_ > 0 ? raw - raw % blockAlign_ : raw;
        shared::writeInt(shared::entry::SonbraNotifySize, notifySize_);
        platform::sleepMillis(50);

        bufferSize_ = kBlocks * notifySize_;
        stream_ = device_->createSoundBuffer({kStreamFlags, static_cast<uint32_t>(bufferSize_), format});
        SetPlayMarks();
        silence_.assign(static_cast<size_t>(bufferSize_), 0);
        stream_->write(0, silence_);
        stream_->setCurrentPosition(0);
        nextWrite_ = 2 * notifySize_;
        played_ = 0;
        return 0;
    } catch (...) {
        return dsound::DSErrorText();
    }
}

// Waits for the engine to create the file. The run may end before it ever does ("Mode" no
// longer "ON"): then the wait gives up, so no player outlives its run.
bool CPlayDat::OpenDatFile() {
    file_ = std::make_unique<shared::GrowingFile>(g_szSonbraFile, blockAlign_);
    nextFrame_ = 0;
    if (!shared::waitWhileOn([&] { return file_->open(); })) {
        runEnded_ = true;
        return false;
    }
    return true;
}

void CPlayDat::SetPlayMarks() {
    std::vector<audio::NotifyPosition> marks;
    for (int i = 0; i < kBlocks; ++i) {
        marks.push_back({static_cast<uint32_t>((i + 1) * notifySize_ - 1), blockEvent_});
    }
    stream_->setNotificationPositions(root_, std::move(marks));
}

int32_t CPlayDat::FeedNextBlock() {
    try {
        const audio::Cursors cursors = stream_->currentPosition();
        const std::optional<uint32_t> place = BlockPlace(cursors);
        if (!place) return 0;
        SilencePlayed(cursors.play, *place);
        WriteBlock(*place);
        played_ = cursors.play;
        return 0;
    } catch (...) {
        return dsound::DSErrorText();
    }
}

std::optional<uint32_t> CPlayDat::BlockPlace(const audio::Cursors& cursors) const {
    const auto size = static_cast<uint32_t>(bufferSize_);
    const auto next = static_cast<uint32_t>(nextWrite_);
    const uint32_t mixing = ringDistance(cursors.play, cursors.write, size);  // taken for the next mix
    const uint32_t ahead = ringDistance(cursors.play, next, size);
    // A notification handled late (the thread was busy): the block's place is being mixed, or
    // the play cursor has passed it (the cursor only moves on, so the place lies further ahead
    // of it than at the last write) and the block would be overwritten before it ever played.
    // It goes to the write cursor instead, the first place that plays next.
    if (ahead < mixing || ahead > ringDistance(played_, next, size)) return cursors.write;
    // Two blocks wait ahead of the mixer already (the catching up after a late notification):
    // the file's frames wait for the next one, so the lead never grows.
    if (ahead > mixing + static_cast<uint32_t>(notifySize_)) return std::nullopt;
    return next;
}

// Everything beyond the data written up to the play cursor was silent after the last write; what
// has played since joins it. So a cursor that outruns the data plays silence, never the sound of
// its lap before.
void CPlayDat::SilencePlayed(uint32_t play, uint32_t place) {
    const auto size = static_cast<uint32_t>(bufferSize_);
    const uint32_t blockEnd = ringDistance(play, place, size) + static_cast<uint32_t>(notifySize_);
    const uint32_t count = std::min(ringDistance(played_, play, size), size - std::min(blockEnd, size));
    stream_->write((play + size - count) % size, std::span(silence_).first(count));
}

// Whole frames only: the rest of a frame being written comes with a later block. A read that
// fails takes nothing, so its block plays silence and the data follows later.
void CPlayDat::WriteBlock(uint32_t place) {
    block_.assign(static_cast<size_t>(notifySize_), 0);
    const int64_t read = file_->readFrames(nextFrame_, block_);
    stream_->write(place, block_);
    nextFrame_ += read;
    nextWrite_ = static_cast<int32_t>((place + block_.size()) % static_cast<uint32_t>(bufferSize_));
}

bool CPlayDat::HandleNotifications(int32_t eventID) {
    if (eventID == 0 || eventID != blockEvent_ || !stream_) return false;
    return FeedNextBlock() == 0;
}

void CPlayDat::PlayDatFile() {
    if (!stream_) return;
    try {
        stream_->play(audio::DSBPLAY_LOOPING);
    } catch (...) {
        dsound::DSErrorText();
    }
}

void CPlayDat::PauseDatFile() {
    if (stream_) stream_->stop();
}

void CPlayDat::StopDatFile() {
    const auto ignoring = [](auto step) {
        try {
            step();
        } catch (...) {
        }
    };
    ignoring([&] {
        if (stream_) stream_->stop();
    });
    if (file_) file_->close();
    ignoring([&] { BindEvent(nullptr); });
    root_.reset();
    stream_.reset();
    // Our device objects go too, so the sound output is closed and flushed before the end.
    capture_.reset();
    device_.reset();
    processEnd_();
}

void CPlayDat::DatBalance(int32_t Balance) {
    audio::checkRange(Balance, audio::DSBPAN_LEFT, audio::DSBPAN_RIGHT);
    balance_ = Balance;
    if (!stream_) return;
    if (holding_) {
        gainHeld_ = true;
    } else {
        stream_->setPan(Balance);
    }
}

void CPlayDat::DatVolume(int32_t Volume) {
    audio::checkRange(Volume, audio::DSBVOLUME_MIN, audio::DSBVOLUME_MAX);
    volume_ = Volume;
    if (!stream_) return;
    if (holding_) {
        gainHeld_ = true;
    } else {
        stream_->setVolume(Volume);
    }
}

void CPlayDat::releasePanVolume() {
    holding_ = false;
    if (!gainHeld_ || !stream_) return;
    gainHeld_ = false;
    try {
        stream_->setPanVolume(balance_, volume_);
    } catch (...) {
        dsound::DSErrorText();
    }
}

void CPlayDat::SetDatFrequency(int32_t Frequency) {
    audio::checkRange(Frequency, audio::DSBFREQUENCY_MIN, audio::DSBFREQUENCY_MAX);
    frequency_ = Frequency;
    if (stream_) stream_->setFrequency(Frequency);
}

std::string CPlayDat::GetLastAPIErrMsg(std::optional<int32_t>) const { return {}; }

}  // namespace sonbra
