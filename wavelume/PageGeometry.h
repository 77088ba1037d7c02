#pragma once
// The arithmetic of the paged display: page length in frames, decimation, points per page, page
// duration, how a start time splits the file into full pages and a rest, and where a frame's
// sample lands on the surface. Integers are rounded halves-to-even; overflow is error 6.
#include <cstdint>

namespace wavelume {

struct PagePlan {
    int32_t frames = 0;        // F: frames drawn per page, the first of the next page included
    int16_t desim = 1;         // frames per drawn point, raised to the point cap
    int32_t points = 0;        // P: points of a full page
    double duration = 0;       // D = (F - 1) / Fs seconds
    int32_t bytesPerPage = 0;  // sound bytes in `size` milliseconds
};

// `extraPoint` gives the full pages one point more (F \ desim + 1 instead of (F - 1) \ desim + 1).
PagePlan planPages(int32_t samplesPerSec, int32_t sizeMs, int16_t desim, int16_t channels, int16_t bitsPerSample,
                   bool extraPoint);

struct PassPlan {
    int32_t fullPages = 0;  // N
    int32_t rest = 0;       // R: frames of the final, shorter page
};

// The pages from start time `t` seconds to the end of `frames` frames.
PassPlan planPass(int64_t frames, int32_t samplesPerSec, int32_t pageFrames, double t);

// The first frame of page `p` (1-based) of a pass starting at `t`; p = N + 1 gives the first
// frame of the final page.
int32_t pageFirstFrame(int32_t samplesPerSec, double t, int32_t pageFrames, int32_t p);

// x of the point drawn for frame offset `i - 1` of a page, with the spacing of a full page.
int32_t pointX(double width, int32_t offset, int32_t pageFrames);

// Vertical scale of a trace: y = nearest(centre - value * factor).
struct TraceScale {
    double stereoFactor = 0;  // H / (4 K)
    double quarter = 0;       // H / 4
    double monoFactor = 0;    // H / (2 Z)
};

// The scale for a surface `height` pixels high and samples of 8 or 16 bits.
TraceScale traceScale(double height, int16_t bitsPerSample);

}  // namespace wavelume
