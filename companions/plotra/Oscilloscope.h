#pragma once
// The oscilloscope's drawing model: which frames of the growing output it reads at each step,
// how many of them it draws, where each point lies on the 287 x 43 pixel plot, and the clock
// that paces one step per block. Windowless: the window draws the points and waits.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/clock/Clock.h"

namespace plotra {

struct PlotPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const PlotPoint&) const = default;
};

// The block of frames drawn at each step at `rate`, from the player's notification block of
// `notifySize` bytes: 1000 frames (45.35 ms) at 22050 Hz, 2205 frames (50 ms) at 44100 Hz, and
// the nearest whole number of frames to 50 ms at any other rate.
int32_t blockFrames(int32_t rate, int32_t notifySize);

class Oscilloscope {
public:
    // The drawing surface's inner size in pixels.
    static constexpr int32_t kWidth = 287;
    static constexpr int32_t kHeight = 43;

    Oscilloscope() = default;
    ~Oscilloscope();
    Oscilloscope(const Oscilloscope&) = delete;
    Oscilloscope& operator=(const Oscilloscope&) = delete;

    // Sizes the block and the plot for `rate` and the sample width `bits` ("Fs", "Bt") and the
    // player's block `notifySize`, and opens `dataPath` (a headerless file, or a WAV file when
    // its name ends in "wav"). The first block read starts at frame 2 g.
    void LoadProper(int32_t rate, int16_t bits, int32_t notifySize, const std::string& dataPath);

    // One display step up to its drawing: advances the deadline by one block, looks at "Mode",
    // reads the next block and computes its points. False when the program is to stop: "Mode"
    // is not "ON", or a read gave too few frames for two points.
    bool beginStep();
    // When the step's wait ends: the sleep of the block time less 20 ms from `now`, or the
    // deadline if that is later.
    platform::Clock::time_point waitUntil(platform::Clock::time_point now) const;

    // Closes the data file.
    void close();

    // The centre line's height, and the traces to draw (the right one empty for one channel).
    int32_t centreY() const { return kHeight / 2; }
    const std::vector<PlotPoint>& leftPoints() const { return left_; }
    const std::vector<PlotPoint>& rightPoints() const { return right_; }

    // Reads frames from `startFrame` (from 1) into `buffer` as the file is now: up to
    // buffer.size() / channels whole frames of 16-bit samples at `dataStart` (byte position from 1)
    // and before `limit` (a byte position, the file's end or the data's end). Returns the frames
    // read; the buffer keeps its size.
    static int32_t ReadBlock16(int16_t fid, std::vector<int16_t>& buffer, int channels, int64_t dataStart,
                               int64_t limit, int64_t startFrame);

    int32_t rate() const { return rate_; }
    int32_t g() const { return g_; }
    double blockTimeMs() const { return blockTimeMs_; }
    int32_t step() const { return step_; }
    int32_t points() const { return points_; }
    int32_t framesRead() const { return framesRead_; }
    int64_t nextFrame() const { return nextFrame_; }
    int channels() const { return channels_; }
    int16_t sampleWidth() const { return width_; }
    double verticalScale() const { return f_; }

private:
    void OpenPlot();
    int32_t AllocPlot16(int64_t frameCount, int channels, int32_t g, int32_t framesRead);
    int32_t ResizePlot();
    void DrawWave();
    // The points' columns, which change only with the frames read.
    void LayOutColumns();

    std::string dataPath_;
    bool wav_ = false;
    int32_t rate_ = 22050;
    int16_t width_ = 16;
    int channels_ = 2;
    int32_t g_ = 0;
    double blockTimeMs_ = 0;
    int16_t fid_ = -1;
    int64_t dataStart_ = 1;
    int64_t dataEnd_ = 0;  // last data byte of a WAV file; 0: the file's end
    int64_t nextFrame_ = 0;
    int32_t framesRead_ = 0;
    int32_t plotFrames_ = 0;  // the frames the points are laid out for
    int32_t step_ = 1;
    int32_t points_ = 0;
    std::vector<int16_t> samples_;  // the block read, `channels_` samples per frame
    std::vector<PlotPoint> left_;
    std::vector<PlotPoint> right_;
    std::vector<int32_t> columns_;
    int32_t columnsFrames_ = -1;  // the frames read the columns are laid out for
    double f_ = -3.2;

    // Pacing: one block per step on the monotonic clock.
    platform::Clock::time_point deadline_{};
    platform::Clock::duration blockDuration_{};
    bool started_ = false;
};

}  // namespace plotra
