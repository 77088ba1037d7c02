#pragma once
// Recorder: captures the live input (44100 Hz, 16 bits, stereo) into the work file
// "FRecord.dat" in whole notification blocks of 100 ms, until the run state "Mode" is no longer
// "ON". It has no window; the capture notifications reach it through the program's event queue.
// It claims no sound output: recording needs none, and taking the output (let alone setting it
// to mono) would disturb the player that runs beside it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shared/WorkFile.h"
#include "platform/audio/Capture.h"
#include "platform/audio/EventQueue.h"

namespace recorder {

class Form1 : public platform::audio::EventReceiver {
public:
    static constexpr int kMarks = 16;  // blocks in the capture buffer

    // The capture format: PCM, 2 channels, 44100 Hz, 16 bits.
    static platform::audio::WaveFormat captureFormat();

    explicit Form1(std::shared_ptr<platform::audio::EventQueue> events = platform::audio::programEvents());
    ~Form1() override;

    // Sets up and starts the capture; false when the set-up failed and the program ends.
    bool Form_Load();
    // Closes the file and releases the capture; the program then ends.
    void Form_Unload();
    // Set once the form is to unload: "Mode" left "ON", or the set-up failed.
    bool unloading() const { return unloading_; }
    // Unloads at the next chance: the event loop's own look at "Mode".
    void requestUnload() { unloading_ = true; }

    int32_t InitDirectSound(EventReceiver* DirectXForm);
    bool HandleNotifications(int32_t eventID);
    void DXCallback(int32_t eventID) override { HandleNotifications(eventID); }

    // State, for the tests of the block bookkeeping.
    const std::string& captureFile() const { return g_szCaptureFile; }
    int32_t notifySize() const { return g_lNotifySize; }
    int32_t bufferSize() const { return g_lBufferSize; }
    int32_t nextOffset() const { return g_lNextOffset; }
    int32_t blockEvent() const { return g_lBlockEvent; }
    int32_t stopEvent() const { return g_lStopEvent; }
    const std::vector<platform::audio::NotifyPosition>& notifyMarks() const { return g_aNotifyMarks; }
    const std::shared_ptr<platform::audio::CaptureBuffer>& captureBuffer() const { return captureBuffer_; }

private:
    bool OpenCaptureFile();
    int32_t MakeCaptureBuffer();
    void SetCaptureMarks();
    void BindEvents(EventReceiver* window);
    int32_t SaveCapturedBytes();
    // Forgets the sound objects: the capture ends when the buffer goes.
    void release();

    std::shared_ptr<platform::audio::EventQueue> events_;

    std::string g_szCaptureFile;
    int16_t g_nAnalyzeBlockSize = 100;  // milliseconds of sound per notification block
    std::vector<platform::audio::NotifyPosition> g_aNotifyMarks;
    int32_t g_lNextOffset = 0;  // first byte of the capture buffer not yet saved
    shared::WorkFileWriter g_hCaptureFile;
    int32_t g_lNotifySize = 0;
    int32_t g_lBufferSize = 0;
    int32_t g_lBlockEvent = 0;
    int32_t g_lStopEvent = 0;

    // The sound objects: the event source (present from InitDirectSound on), the capture device
    // and its buffer.
    bool dx_ = false;
    EventReceiver* receiver_ = nullptr;
    std::shared_ptr<platform::audio::CaptureDevice> captureDevice_;
    std::shared_ptr<platform::audio::CaptureBuffer> captureBuffer_;

    bool unloading_ = false;
    bool writeFailureShown_ = false;  // a refused write is reported on the error output once
};

}  // namespace recorder
