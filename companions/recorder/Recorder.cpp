#include "companions/recorder/Recorder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <system_error>

#include "shared/RunState.h"
#include "companions/dsound/DSound.h"
#include "runtime/Errors.h"
#include "runtime/Rounding.h"
#include "shared/WorkFiles.h"

namespace recorder {

namespace audio = platform::audio;

namespace {
// A refused write of the captured blocks is tried once more at once; a later notification
// saves them in any case, since the read offset stays.
constexpr int kWriteTries = 2;
}  // namespace

audio::WaveFormat Form1::captureFormat() { return audio::pcm16Format(2, 44100); }

Form1::Form1(std::shared_ptr<audio::EventQueue> events) : events_(std::move(events)) {}

Form1::~Form1() { Form_Unload(); }

bool Form1::Form_Load() {
    BindEvents(nullptr);
    release();
    // The first error anywhere runs the set-up once more; a second one ends the program.
    for (int attempt = 1;; ++attempt) {
        try {
            g_szCaptureFile = shared::workFile(shared::kFRecord);
            g_nAnalyzeBlockSize = 100;
            if (InitDirectSound(this) != 0) {
                unloading_ = true;
                return false;
            }
            MakeCaptureBuffer();
            if (!captureBuffer_) throw runtime::Error(runtime::ErrObjectNotSet, "No capture buffer to start");
            captureBuffer_->start(audio::DSCBSTART_LOOPING);
            SaveCapturedBytes();
            return true;
        } catch (...) {
            dsound::DSErrorText();
            if (attempt == 2) {
                unloading_ = true;
                return false;
            }
        }
    }
}

void Form1::Form_Unload() {
    g_hCaptureFile.close();
    BindEvents(nullptr);
    release();
}

void Form1::release() {
    dx_ = false;
    receiver_ = nullptr;
    captureBuffer_.reset();
    captureDevice_.reset();
}

int32_t Form1::InitDirectSound(EventReceiver* DirectXForm) {
    try {
        dx_ = true;
        BindEvents(DirectXForm);
        captureDevice_ = audio::defaultCaptureDevice();
        return 0;
    } catch (...) {
        return dsound::DSErrorText();
    }
}

void Form1::BindEvents(EventReceiver* window) {
    if (window) {
        // A repeated set-up replaces the events of the previous one.
        if (g_lBlockEvent != 0) events_->destroyEvent(g_lBlockEvent);
        if (g_lStopEvent != 0) events_->destroyEvent(g_lStopEvent);
        receiver_ = window;
        g_lBlockEvent = events_->createEvent(*window);
        g_lStopEvent = events_->createEvent(*window);
        return;
    }
    if (!dx_) return;
    events_->destroyEvent(g_lBlockEvent);
    g_lBlockEvent = 0;
    events_->destroyEvent(g_lStopEvent);
    g_lStopEvent = 0;
    receiver_ = nullptr;
}

int32_t Form1::MakeCaptureBuffer() {
    try {
        g_nAnalyzeBlockSize = 100;
        if (!OpenCaptureFile()) return 0;
        const audio::WaveFormat format = captureFormat();
        // 100 ms of sound in whole frames: 17640 bytes.
        g_lNotifySize = runtime::toInt32(g_nAnalyzeBlockSize / 1000.0 * format.avgBytesPerSec);
        g_lNotifySize -= g_lNotifySize % format.blockAlign;
        g_lBufferSize = kMarks * g_lNotifySize;
        captureBuffer_ = captureDevice_->createCaptureBuffer({0, static_cast<uint32_t>(g_lBufferSize), format});
        g_lNextOffset = 0;
        SetCaptureMarks();
        return 0;
    } catch (...) {
        return dsound::DSErrorText();
    }
}

bool Form1::OpenCaptureFile() {
    g_szCaptureFile = shared::workFile(shared::kFRecord);
    // Created when missing; an older file keeps its content and is overwritten from byte 0.
    return g_hCaptureFile.open(g_szCaptureFile, shared::WorkFileWriter::Mode::KeepContent);
}

void Form1::SetCaptureMarks() {
    g_aNotifyMarks.assign(kMarks + 1, {});
    for (int i = 0; i < kMarks; ++i)
        g_aNotifyMarks[i] = {static_cast<uint32_t>((i + 1) * g_lNotifySize - 1), g_lBlockEvent};
    g_aNotifyMarks[kMarks] = {audio::DSBPN_OFFSETSTOP, g_lStopEvent};
    captureBuffer_->setNotificationPositions(events_, g_aNotifyMarks);
}

int32_t Form1::SaveCapturedBytes() {
    for (int attempt = 1;; ++attempt) {
        try {
            if (!captureBuffer_) throw runtime::Error(runtime::ErrObjectNotSet, "No capture buffer");
            // Every whole block between the last save and the read cursor, across the wrap.
            int64_t n = static_cast<int64_t>(captureBuffer_->currentPosition().read) - g_lNextOffset;
            if (n < 0) n += g_lBufferSize;
            n -= n % g_lNotifySize;
            if (n == 0) audio::raiseAudioError(audio::DSERR_INVALIDPARAM, "No whole block captured yet");
            const std::vector<uint8_t> bytes = captureBuffer_->read(static_cast<uint32_t>(g_lNextOffset), static_cast<uint32_t>(n));
            if (!g_hCaptureFile.write(bytes)) {
                if (attempt < kWriteTries) continue;
                // Given up for this notification: the failure's text is kept and the save counts
                // as done; the offset stays, so the next notification writes these blocks too.
                const int error = errno;
                // Said once on the error output, as the engine says its own: a full disk must
                // not pass in silence.
                if (!writeFailureShown_)
                    std::fprintf(stderr, "Recorder: cannot write %s: %s\n", g_szCaptureFile.c_str(), std::strerror(error));
                writeFailureShown_ = true;
                dsound::DSErrorText(std::make_exception_ptr(
                    std::system_error(error, std::generic_category(), "Cannot write " + g_szCaptureFile)));
                return 0;
            }
            g_lNextOffset = static_cast<int32_t>((g_lNextOffset + n) % g_lBufferSize);
            return 0;
        } catch (...) {
            return dsound::DSErrorText();
        }
    }
}

bool Form1::HandleNotifications(int32_t eventID) {
    if (unloading_) return false;
    if (!shared::runOn()) {
        unloading_ = true;
        return false;
    }
    if (eventID == g_lBlockEvent) return SaveCapturedBytes() == 0;
    return false;
}

}  // namespace recorder
