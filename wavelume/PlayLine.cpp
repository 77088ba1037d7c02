// The paged playback: the file is read whole, its player started, and the sound drawn page by
// page across the surface exactly while it plays. Pending window messages run at fixed points,
// so the host's handlers can stop (ClosePlay), pause (Pause) or move (StartPlay) the playback.
#include <algorithm>
#include <chrono>
#include <span>

#include <QTimer>

#include "platform/audio/AudioFormat.h"
#include "runtime/Array.h"
#include "runtime/Errors.h"
#include "runtime/MessageHost.h"
#include "runtime/Rounding.h"
#include "velmora/soundio/wavfile/FilePrimitives.h"
#include "wavelume/PageGeometry.h"
#include "wavelume/TimeText.h"
#include "wavelume/WavReaders.h"
#include "wavelume/WavelumeCtl.h"

namespace wavelume {

using runtime::toInt32;

// One playback call from set-up to clean-up. run() calls setUp once, then pass() for each start
// position; pass() draws a page and waits in poll() until the clock reaches the page's end. Host
// handlers run inside the message pumps and may destroy the widget, so each pump is followed by a
// check of gone() and ClosePlay.
class WavelumeCtl::Playback {
public:
    Playback(WavelumeCtl& control, bool extraPoint) : c_(control), p_(control.p_), extraPoint_(extraPoint) {}

    void run(const std::string& Nof, double StartPlayWave, int32_t size, int16_t& desim) {
        try {
            if (!setUp(Nof, StartPlayWave, size, desim)) return;  // nothing begun, nothing to undo
            // A monotonic wake-up every millisecond bounds each wait for window messages.
            QTimer wake;
            wake.setTimerType(Qt::PreciseTimer);
            wake.start(1);
            Outcome outcome;
            // A restart reuses the samples, page plan and player from setUp; only the pass is
            // repeated, from the new StartPlay.
            do outcome = pass();
            while (outcome == Outcome::Restart);
            if (outcome == Outcome::End) {
                p_.Elapsed = timeText(p_.MediaTimeLength);
                p_.Remainig = timeText(0);
            }
        } catch (...) {
            // Any failure ends the playback as a stop does, then reaches the caller.
            exitSteps();
            throw;
        }
        exitSteps();
    }

private:
    enum class Outcome { Next, Restart, Close, End };
    using Seconds = std::chrono::duration<double>;

    double now() const { return Seconds(std::chrono::steady_clock::now().time_since_epoch()).count(); }
    Surface& surface() const { return *c_.widget_->picture1(); }
    double width() const { return c_.widget_->contentsRect().width(); }
    double height() const { return c_.widget_->contentsRect().height(); }
    bool gone() const { return c_.widget_.isNull(); }

    // Set-up; false when the call ends at once.
    bool setUp(const std::string& Nof, double StartPlayWave, int32_t size, int16_t& desim) {
        if (gone()) return false;
        surface().setBackColor(p_.BackCollor);
        const WavHeader h = wavread(Nof);
        p_.SamplesPerSec = h.nSamplesPerSec;
        if (p_.SamplesPerSec == 0) return false;
        p_.BitsPerSample = h.nBitsPerSample;
        p_.Channels = h.nChannels;
        p_.SamplesAmount = runtime::narrowInt32(h.SampleCount);
        p_.SizeOfFile = runtime::narrowInt32(h.DataSize);
        fs_ = p_.SamplesPerSec;

        // Only 8 and 16 bits in one or two channels, and pages of two frames or more, can be drawn.
        const int32_t frames = toInt32(fs_ * (size / 1000.0) + 1);
        // `frames` repeats the sum in planPages: 0 ms gives one frame, and the later divisions by
        // F - 1 would then divide by zero.
        if ((p_.BitsPerSample != 8 && p_.BitsPerSample != 16) || p_.Channels < 1 || p_.Channels > 2 || frames < 2) {
            soundio::showFileError("Error using PlayLine",
                                   frames < 2 ? "A page must hold at least two frames."
                                              : "Cannot draw a file of " + std::to_string(p_.BitsPerSample) +
                                                    " bits per sample with " + std::to_string(p_.Channels) + " channels.");
            return false;
        }
        stereo_ = p_.Channels == 2;

        c_.setStartPlay(StartPlayWave);
        c_.notify("StartPlay");
        plan_ = planPages(fs_, size, desim, p_.Channels, p_.BitsPerSample, extraPoint_);

        ControlWidget& w = *c_.widget_;
        const double W = width(), H = height();
        if (stereo_) {
            const int16_t border = runtime::narrowInt16(p_.LineSeparatorWidth);
            ControlWidget::setBarColor(w.line2(), p_.LineSeparatorCollor);
            w.line2()->setGeometry(surface().x(), static_cast<int>((H - border) / 2), static_cast<int>(W),
                                   std::max<int>(border, 1));
            if (p_.TrackLeftVisible) surface().print({5, 5}, QString::fromStdString(p_.TrackLeftCaption), p_.TrackLeftCaptionCollor, 8);
            if (p_.TrackRightVisible)
                surface().print({5, static_cast<int>(H / 2 + 5)}, QString::fromStdString(p_.TrackRightCaption),
                                p_.TrackRightCaptionCollor, 8);
        }
        ControlWidget::setBarColor(w.label1(), p_.CursorCollor);
        w.label1()->setGeometry(w.label1()->x(), surface().y(), std::max(p_.CursorWidth, 1), surface().height());
        p_.CursorVisible = true;

        p_.MediaTimeLength = static_cast<double>(p_.SamplesAmount) / fs_;
        desim = plan_.desim;

        runtime::Array samples(runtime::ElemType::Integer, runtime::Bounds{1, 0});
        if (p_.BitsPerSample == 16) read_wavfile16(Nof, samples);
        else read_wavfile8(Nof, samples);
        samples_ = std::move(samples);
        // Counted from the samples actually read, not from the header, because this number bounds
        // the access to them.
        framesRead_ = static_cast<int64_t>(samples_.size()) / p_.Channels;

        // Clears a stop request left from before, which would otherwise end the playback at its
        // first check.
        p_.ClosePlay = false;
        c_.notify("ClosePlay");

        CWavePlayback& player = c_.ensurePlayer();
        player.WaveInitialize(c_);
        player.wavefile(Nof);
        // Set only once the file is loaded, so that exitSteps does not stop a player that a failed
        // set-up left unready.
        player_ = &player;

        scale_ = traceScale(height(), p_.BitsPerSample);
        rememberedH_ = 0;
        return true;
    }

    // Sizes both traces for `points` points and spaces the first `frames` frames across the
    // surface as on a full page; the last point goes to `lastX`.
    void layOut(int32_t points, int32_t frames, int32_t lastX) {
        // `points` must be at least (frames - 1) / desim + 1, the number of points the loop below
        // places. A surplus last point takes its x from lastX alone.
        c_.left_.assign(static_cast<size_t>(points), QPoint(0, 0));
        if (stereo_) c_.right_.assign(static_cast<size_t>(points), QPoint(0, 0));
        const double W = width();
        size_t n = 0;
        for (int32_t i = 1; i <= frames; i += plan_.desim, ++n) setX(n, pointX(W, i - 1, plan_.frames));
        setX(static_cast<size_t>(points - 1), lastX);
    }

    void setX(size_t n, int32_t x) {
        c_.left_[n].setX(x);
        if (stereo_) c_.right_[n].setX(x);
    }

    // The sample of `channel` (1 or 2) at `frame`, 8-bit samples centred on 0. Frames are kept
    // inside the file, whatever a rounded start time gives.
    int32_t sample(int32_t channel, int64_t frame) const {
        if (framesRead_ == 0) return 0;
        frame = std::clamp<int64_t>(frame, 1, framesRead_);
        const size_t k = static_cast<size_t>((frame - 1) * p_.Channels + (channel - 1));
        if (p_.BitsPerSample == 16) return samples_.data<int16_t>()[k];
        return int32_t{samples_.data<uint8_t>()[k]} - 128;
    }

    void setY(size_t n, int64_t frame) {
        if (stereo_) {
            // y grows downwards, so samples are subtracted from the centre line. On a 200-pixel
            // surface with 16 bits, a sample of 14000 moves 14000 * 200 / 140000 = 20 pixels, to y
            // = 30 in the upper half or 130 in the lower.
            c_.left_[n].setY(toInt32(scale_.quarter - sample(2, frame) * scale_.stereoFactor));
            c_.right_[n].setY(toInt32(3 * scale_.quarter - sample(1, frame) * scale_.stereoFactor));
        } else {
            c_.left_[n].setY(toInt32(height() / 2 - sample(1, frame) * scale_.monoFactor));
        }
    }

    void fillY(int32_t firstFrame, int32_t frames, int64_t lastPointFrame) {
        size_t n = 0;
        for (int32_t i = 1; i <= frames; i += plan_.desim, ++n) setY(n, int64_t{firstFrame} + i - 1);
        // Overwrites whatever the loop gave the last point, so the trace ends on the page's last
        // frame even when desim does not lead exactly to it.
        setY(c_.left_.size() - 1, lastPointFrame);
    }

    void drawTraces(bool wipe) {
        surface().polyline(c_.left_, wipe ? p_.BackCollor : p_.TrackLeftCollor);
        if (stereo_) surface().polyline(c_.right_, wipe ? p_.BackCollor : p_.TrackRightCollor);
        drawnAt_ = surface().wipes();
    }

    // Shows the separator again when the surface changed size since the last page.
    void checkSeparator() {
        const int32_t W = toInt32(width()), H = toInt32(height());
        if (stereo_ && p_.LineSeparatorVisible && (W != rememberedW_ || H != rememberedH_)) c_.widget_->line2()->show();
        rememberedW_ = W;
        rememberedH_ = H;
    }

    void startPlayer() {
        started_ = true;
        player_->WavePlay(false);
        player_->WavePosition(p_.StartPlayPosition);
        // The position is read back after the seek as the point where the cursor's travel begins.
        // The clock starts last, so page ends are timed from the sound's start and not from the
        // drawing before it.
        pageStart_ = player_->WavePosition();
        t0_ = now();
    }

    Outcome pass() {
        if (p_.StartPlay < 0) {
            c_.setStartPlay(0);
            c_.notify("StartPlay");
        }
        // Read after the notice, whose handler may change StartPlay; poll asks for a restart when
        // it finds the property different from this value.
        origin_ = p_.StartPlay;
        const double T = origin_;
        const int32_t F = plan_.frames;
        // Full-page traces afresh for every pass: a pass may follow the shorter final page.
        layOut(plan_.points, F, toInt32(width()));
        const PassPlan pass = planPass(framesRead_, fs_, F, T);
        started_ = false;
        running_ = true;
        // No surface with a width matches 0, so the first page of each pass shows the separator,
        // which setUp only positioned.
        rememberedW_ = 0;
        surface().clear();

        for (int32_t page = 1; page <= pass.fullPages; ++page) {
            checkSeparator();
            // The last point is the first frame of the next page, so the traces join: with
            // 8001-frame pages from 0, page 1 covers frames 1 to 8001 and page 2 starts at 8001.
            fillY(pageFirstFrame(fs_, T, F, page), F, pageFirstFrame(fs_, T, F, page + 1));
            drawTraces(false);
            if (!started_) startPlayer();
            // The deadline counts from t0_, not from the end of the previous page, so late pages
            // do not add up to a drift.
            if (const Outcome o = poll(page * plan_.duration); o != Outcome::Next) return o;
            // poll can return before it has pumped when a page is already overdue, so messages are
            // run here once for each page.
            c_.pumpMessages(false);
            if (gone() || p_.ClosePlay) return Outcome::Close;
            pageStart_ = player_->WavePosition();
            // Must come before the next fillY, since the old lines are erased by drawing the same
            // points in the background colour.
            drawTraces(true);
        }
        const int32_t R = pass.rest;
        // A rest of 1 after full pages is the frame they already ended on: 16001 frames in
        // 8001-frame pages give 2 pages and a rest of 1. A start beyond the end gives a rest below
        // 2 as well, and nothing is drawn.
        if (R >= 2) {
            layOut(R / plan_.desim + 1, R, pointX(width(), R - 1, F));
            checkSeparator();
            fillY(pageFirstFrame(fs_, T, F, pass.fullPages + 1), R, framesRead_);
            drawTraces(false);
            if (!started_) startPlayer();
            const double end = static_cast<double>(R - 1) / fs_ + pass.fullPages * plan_.duration;
            if (const Outcome o = poll(end); o != Outcome::Next) return o;
            drawTraces(true);
        }
        return Outcome::End;
    }

    void showTimes() {
        p_.Elapsed = timeText(p_.TimePosition);
        p_.Remainig = timeText(p_.MediaTimeLength - p_.TimePosition);
    }

    // The sound's position; a buffer that has played to its end reads as its end, not as 0.
    void readPosition() {
        int32_t position = player_->WavePosition();
        // A paused sound is not playing either, so running_ keeps a real position of 0 during a
        // pause from being taken for the end.
        if (position == 0 && running_ && started_ && soundEnded()) position = player_->WaveSize();
        c_.setPosition(position);
        c_.notify("Position");
    }

    bool soundEnded() const {
        try {
            return (player_->WaveStatus() & platform::audio::DSBSTATUS_PLAYING) == 0;
        } catch (...) {
            return false;
        }
    }

    // Waits on the current page until `limit` seconds after t0_. Stop is tested before pause and
    // pause before restart, so a StartPlay changed during a pause takes effect once the pause
    // ends.
    Outcome poll(double limit) {
        for (;;) {
            if (now() - t0_ >= limit) return Outcome::Next;
            // The traces come back after anything wiped the surface; redrawing unchanged pixels
            // would only cost time.
            if (surface().wipes() != drawnAt_) drawTraces(false);
            readPosition();
            if (plan_.duration >= 3.0 && p_.CursorVisible) {
                QWidget* cursor = c_.widget_->label1();
                // Bytes played since the page began, as a share of the page: 32000 of 128000 bytes
                // on an 800-pixel surface put the cursor 200 pixels from the surface's left edge.
                const double x = static_cast<double>(p_.position - pageStart_) / plan_.bytesPerPage * width() + surface().x();
                cursor->move(toInt32(x), cursor->y());
                cursor->show();
            }
            showTimes();
            c_.pumpMessages(true);
            if (gone() || p_.ClosePlay) return Outcome::Close;
            if (p_.Pause && pause() == Outcome::Close) return Outcome::Close;
            if (p_.StartPlay != origin_) return Outcome::Restart;
        }
    }

    Outcome pause() {
        // The time paused is later added to t0_: with t0_ at 10, a pause from 12.5 to 20 moves it
        // to 17.5, so 2.5 seconds still count as elapsed.
        const double pausedAt = now();
        while (p_.Pause) {
            if (running_) {
                player_->WaveStop(false);
                running_ = false;
            }
            c_.pumpMessages(true);
            if (gone() || p_.ClosePlay) return Outcome::Close;
            readPosition();
            showTimes();
        }
        if (!running_) {
            player_->WavePlay(false);
            running_ = true;
        }
        // The remaining pages keep their place against the sound.
        t0_ = now() + t0_ - pausedAt;
        return Outcome::Next;
    }

    // Leaves the control stopped and cleared; runs to its end whatever fails on the way.
    void exitSteps() noexcept {
        if (!gone()) {
            surface().clear();
            c_.widget_->line2()->hide();
            c_.widget_->label1()->hide();
        }
        if (player_) player_->WaveStop(false);
        p_.ClosePlay = false;
        try {
            // An exception leaving a noexcept function would terminate the process, so a failure
            // in the notice is dropped.
            c_.notify("ClosePlay");
        } catch (...) {
        }
        samples_ = runtime::Array(runtime::ElemType::Integer, runtime::Bounds{1, 0});
        c_.left_.clear();
        if (stereo_) c_.right_.clear();
    }

    WavelumeCtl& c_;
    Properties& p_;
    const bool extraPoint_;
    CWavePlayback* player_ = nullptr;
    runtime::Array samples_{runtime::ElemType::Integer, runtime::Bounds{1, 0}};
    int64_t framesRead_ = 0;
    int32_t fs_ = 0;
    bool stereo_ = false;
    PagePlan plan_;
    TraceScale scale_;
    double origin_ = 0;
    double t0_ = 0;
    int32_t pageStart_ = 0;
    bool started_ = false;
    bool running_ = false;
    int32_t rememberedW_ = 0;
    int32_t rememberedH_ = 0;
    uint64_t drawnAt_ = 0;
};

void WavelumeCtl::playPaged(const std::string& Nof, double StartPlayWave, int32_t size, int16_t& desim, bool extraPoint) {
    // Messages are pumped during playback, so a handler of the host can call back into this
    // method; a second playback would share the traces and player with the first.
    if (playing_) throw runtime::Error(runtime::ErrInvalidArgument, "PlayLine is already running on this control");
    playing_ = true;
    // Lowers the flag on every way out, including an exception, so a failed playback does not
    // block the next.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{playing_};
    Playback(*this, extraPoint).run(Nof, StartPlayWave, size, desim);
}

void WavelumeCtl::PlayLine(const std::string& Nof, double StartPlayWave, int32_t size, int16_t& desim) {
    playPaged(Nof, StartPlayWave, size, desim, false);
}

// Differs from PlayLine only where desim divides F: 8001 frames with a desim of 3 give 8001 / 3 +
// 1 = 2668 points instead of 8000 / 3 + 1 = 2667.
void WavelumeCtl::PlayLine1(const std::string& Nof, double StartPlayWave, int32_t size, int16_t& desim) {
    playPaged(Nof, StartPlayWave, size, desim, true);
}

}  // namespace wavelume
