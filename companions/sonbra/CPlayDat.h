#pragma once
// The streaming player: plays the work file that the engine is still writing through a looping
// buffer of 16 blocks of 90 ms, refilling the block two ahead of the play position each time the
// position passes a block end (at the write cursor when that notification comes late). Missing
// data plays as silence and follows later; no block goes where the play cursor has passed. It
// also carries the pan, volume and frequency setters and the motion effects' steps.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shared/WorkFile.h"
#include "companions/sonbra/MotionEffects.h"
#include "platform/audio/Capture.h"
#include "platform/audio/Device.h"
#include "platform/audio/EventQueue.h"
#include "platform/audio/SoundBuffer.h"

namespace sonbra {

// Frames the sound device takes in one go: about 23 ms at 44.1 kHz, so the output thread wakes
// 43 times a second; the blocks stay 90 ms. An effect tick's pan and volume land at their own
// frame inside it, so ticks shorter than this are all heard.
inline constexpr uint32_t kOutputPeriodFrames = 1024;

class CPlayDat : public MotionEffects {
public:
    CPlayDat();
    ~CPlayDat() override;
    CPlayDat(const CPlayDat&) = delete;
    CPlayDat& operator=(const CPlayDat&) = delete;

    std::string g_szSonbraFile;
    int16_t g_nAnalyzeBlockSize = 0;

    void FileName(const std::string& FileNameDat) { g_szSonbraFile = FileNameDat; }
    // Builds the device objects and the stream buffer; waits for the data file first. Returns 0
    // or the number of the failure (its text kept as the last error text).
    int32_t InitDirectSound(platform::audio::EventReceiver& DirectXForm, int16_t Channel, int32_t SamplesPerSec,
                            int16_t BitsPerSample);
    void PlayDatFile();
    void PauseDatFile();
    // Stops, closes, releases and ends the process.
    void StopDatFile();

    // Range-checked (runtime error 5 outside it); set on the stream buffer when there is one.
    void DatBalance(int32_t Balance) override;
    void DatVolume(int32_t Volume) override;
    void SetDatFrequency(int32_t Frequency);
    void holdPanVolume() override { holding_ = true; }
    void releasePanVolume() override;
    int32_t volume() const { return volume_; }
    int32_t balance() const { return balance_; }
    int32_t frequency() const { return frequency_; }

    // Refills one block when `eventID` is the block event; true when that went well.
    bool HandleNotifications(int32_t eventID);
    // No system message is looked up: always the empty text.
    std::string GetLastAPIErrMsg(std::optional<int32_t> nErr = std::nullopt) const;

    // Whether the wait for the data file gave up because the run ended ("Mode" not "ON").
    bool runEnded() const { return runEnded_; }
    int32_t notifySize() const { return notifySize_; }
    int32_t blockEvent() const { return blockEvent_; }

    // How the process ends after StopDatFile has released everything (tests replace it).
    void setProcessEnd(std::function<void()> end) { processEnd_ = std::move(end); }

private:
    void BindEvent(platform::audio::EventReceiver* form);
    int32_t MakeStreamBuffer(int16_t Channel, int32_t SamplesPerSec, int16_t BitsPerSample);
    bool OpenDatFile();
    void SetPlayMarks();
    // One refill: where the block goes, the silence of what has played, the block.
    int32_t FeedNextBlock();
    // The place of the next block, or none while two blocks wait ahead of the mixer already.
    std::optional<uint32_t> BlockPlace(const platform::audio::Cursors& cursors) const;
    void SilencePlayed(uint32_t play, uint32_t place);
    // Reads the file's next block (silence where it has no whole frames yet) and writes it.
    void WriteBlock(uint32_t place);

    std::shared_ptr<platform::audio::EventQueue> root_;
    platform::audio::EventReceiver* eventWindow_ = nullptr;
    int32_t blockEvent_ = 0;
    std::shared_ptr<platform::audio::Device> device_;
    std::shared_ptr<platform::audio::CaptureDevice> capture_;
    std::shared_ptr<platform::audio::SoundBuffer> stream_;
    std::unique_ptr<shared::GrowingFile> file_;
    int64_t nextFrame_ = 0;  // the file's next frame to play
    int32_t notifySize_ = 0;
    int32_t bufferSize_ = 0;
    int32_t nextWrite_ = 0;
    uint32_t played_ = 0;  // the play cursor at the last write
    uint16_t blockAlign_ = 0;
    bool initialized_ = false;
    bool runEnded_ = false;
    std::vector<uint8_t> block_;
    std::vector<uint8_t> silence_;  // a buffer's worth, made once

    int32_t volume_ = 0;
    int32_t balance_ = 0;
    int32_t frequency_ = 0;
    bool holding_ = false;   // pan and volume wait for their release
    bool gainHeld_ = false;  // and one of them was set meanwhile

    std::function<void()> processEnd_;
};

}  // namespace sonbra
