#include "companions/plotra/Oscilloscope.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "shared/RunState.h"
#include "companions/plotra/PlotraWav.h"
#include "runtime/Rounding.h"
#include "velmora/soundio/wavfile/BlockReaders.h"
#include "velmora/soundio/wavfile/FileTable.h"

namespace plotra {

namespace {

int32_t nearest(double v) { return runtime::toInt32(v); }

// The file's kind: its last three characters in lower case.
std::string kindOf(const std::string& path) {
    std::string kind = path.substr(path.size() - std::min<std::size_t>(3, path.size()));
    for (char& ch : kind) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return kind;
}

}  // namespace

int32_t blockFrames(int32_t rate, int32_t notifySize) {
    if (rate == 22050) return nearest(notifySize / 7.936);
    if (rate == 44100) return nearest(notifySize / 7.2);
    // Any other rate: the divisor that makes the block the nearest whole number of frames to 50 ms.
    return nearest(0.05 * rate);
}

Oscilloscope::~Oscilloscope() { close(); }

void Oscilloscope::close() {
    if (fid_ > 0) soundio::closeFile(fid_);
    fid_ = -1;
}

void Oscilloscope::LoadProper(int32_t rate, int16_t bits, int32_t notifySize, const std::string& dataPath) {
    close();
    rate_ = rate;
    width_ = bits;
    channels_ = 2;
    g_ = blockFrames(rate, notifySize);
    blockTimeMs_ = rate > 0 ? g_ * 1000.0 / rate : 0.0;
    dataPath_ = dataPath;
    wav_ = kindOf(dataPath) == "wav";
    started_ = false;
    OpenPlot();
    fid_ = wav_ ? open_wav(dataPath) : soundio::open_dat(dataPath);
    nextFrame_ = 2 * static_cast<int64_t>(g_);
}

void Oscilloscope::OpenPlot() {
    int64_t frameCount = 0;
    if (wav_) {
        const soundio::WavHeader h = wavread(dataPath_);
        channels_ = h.nChannels;
        width_ = h.nBitsPerSample;
        frameCount = h.SampleCount;
        dataStart_ = h.DataStart;
        dataEnd_ = h.DataEnd;
    } else {
        // The headerless file holds the display's channels at the width "Bt"; only whole frames count.
        std::error_code ec;
        const auto length = std::filesystem::file_size(dataPath_, ec);
        const int frameBytes = channels_ * width_ / 8;
        frameCount = !ec && frameBytes > 0 ? static_cast<int64_t>(length) / frameBytes : 0;
        dataStart_ = 1;
        dataEnd_ = 0;
    }
    if (width_ == 16) AllocPlot16(frameCount, channels_, g_, g_);
    f_ = channels_ == 1 ? -1.0 : -3.2;
}

int32_t Oscilloscope::AllocPlot16(int64_t frameCount, int channels, int32_t g, int32_t framesRead) {
    if (frameCount < framesRead) framesRead = static_cast<int32_t>(std::max<int64_t>(frameCount, 0));
    step_ = std::max(1, g / (2 * kWidth));
    const int32_t points = (framesRead - 1) / step_ + 1;
    if (points >= 2) {
        samples_.assign(static_cast<std::size_t>(channels) * framesRead, 0);
        left_.assign(points, {});
        right_.assign(channels >= 2 ? points : 0, {});
    }
    framesRead_ = framesRead;
    plotFrames_ = framesRead;
    points_ = points;
    columnsFrames_ = -1;  // the block, and with it the columns, may differ
    return points;
}

int32_t Oscilloscope::ResizePlot() {
    points_ = (framesRead_ - 1) / step_ + 1;
    plotFrames_ = framesRead_;
    left_.assign(std::max(points_, 0), {});
    right_.assign(channels_ >= 2 ? std::max(points_, 0) : 0, {});
    return points_;
}

int32_t Oscilloscope::ReadBlock16(int16_t fid, std::vector<int16_t>& buffer, int channels, int64_t dataStart,
                                  int64_t limit, int64_t startFrame) {
    if (fid < 0 || channels < 1) return 0;
    const auto file = soundio::fileByNumber(fid);
    const int64_t frameBytes = 2LL * channels;
    const int64_t n = static_cast<int64_t>(buffer.size()) / channels;
    const int64_t length = file->length();
    const int64_t end = limit > 0 ? std::min(limit, length) : length;
    startFrame = std::clamp<int64_t>(startFrame, 1, std::max<int64_t>(length, 1));
    const int64_t p = dataStart + frameBytes * (startFrame - 1);
    // The whole buffer, or the whole frames that lie before the end: never half a frame.
    const int64_t m = p + frameBytes * n - 1 <= end ? n : std::max<int64_t>((end - p + 1) / frameBytes, 0);
    if (m < 1) return 0;
    std::vector<uint8_t> bytes(static_cast<std::size_t>(m * frameBytes));
    file->setPosition(p);
    const int64_t got = static_cast<int64_t>(file->read(bytes)) / frameBytes;
    for (int64_t k = 0; k < got * channels; ++k)
        buffer[static_cast<std::size_t>(k)] = static_cast<int16_t>(bytes[2 * k] | (bytes[2 * k + 1] << 8));
    return static_cast<int32_t>(got);
}

bool Oscilloscope::beginStep() {
    if (!started_) {
        deadline_ = platform::Clock::now();
        blockDuration_ = std::chrono::duration_cast<platform::Clock::duration>(
            std::chrono::duration<double>(rate_ > 0 ? static_cast<double>(g_) / rate_ : 0.0));
        started_ = true;
    }
    deadline_ += blockDuration_;
    if (!shared::runOn()) return false;
    // Without a block of at least two frames, or without channels (a WAV file that could not be
    // read), there is nothing to draw.
    if (g_ < 2 || channels_ < 1) return false;
    if (width_ != 16) {
        // Other sample widths: nothing is read or drawn, only the pacing runs.
        left_.clear();
        right_.clear();
        return true;
    }
    // Every step reads up to a whole block again, also after a short read, and lays the points
    // out anew whenever the count read differs from the last layout.
    samples_.resize(static_cast<std::size_t>(channels_) * g_);
    framesRead_ = ReadBlock16(fid_, samples_, channels_, dataStart_, dataEnd_, nextFrame_);
    if (framesRead_ != plotFrames_) ResizePlot();
    if (points_ < 2) return false;
    DrawWave();
    nextFrame_ += framesRead_;
    return true;
}

platform::Clock::time_point Oscilloscope::waitUntil(platform::Clock::time_point now) const {
    const auto sleep = platform::Millis(std::max(nearest(blockTimeMs_ - 20), 0));
    return std::max(now + sleep, deadline_);
}

void Oscilloscope::DrawWave() {
    constexpr double e = 1.0;
    const int32_t a = nearest(kHeight / (e - f_));
    // Halves to even, as `nearest` rounds: the heights lie on the plot, far inside any range.
    const auto y = [&](double centre, int16_t v) {
        return static_cast<int32_t>(std::nearbyint(centre - v * static_cast<double>(a) / 32768));
    };
    if (columnsFrames_ != framesRead_ || columns_.size() != static_cast<std::size_t>(points_)) LayOutColumns();
    for (int32_t i = 0; i < points_; ++i) {
        const int32_t frame = i == points_ - 1 ? framesRead_ - 1 : i * step_;
        const int32_t x = columns_[static_cast<std::size_t>(i)];
        const auto at = static_cast<std::size_t>(frame) * channels_;
        left_[i] = {x, y(a * e, samples_[at])};
        if (channels_ >= 2) right_[i] = {x, y(-a * f_, samples_[at + 1])};
    }
}

void Oscilloscope::LayOutColumns() {
    columns_.resize(static_cast<std::size_t>(points_));
    for (int32_t i = 0; i < points_; ++i) {
        const bool last = i == points_ - 1;
        columns_[static_cast<std::size_t>(i)] = last ? nearest(static_cast<double>(kWidth) * (framesRead_ - 1) / (g_ - 1))
                                                     : nearest(static_cast<double>(kWidth) * i * step_ / (g_ - 1));
    }
    columnsFrames_ = framesRead_;
}

}  // namespace plotra
