/*
 * Pure arithmetic that cuts a sound into display pages and maps frames and samples to pixels.
 * planPages fixes the page length that the pass, first-frame and x calculations then take as
 * `pageFrames`. Neighbouring pages share one frame, so a page advances by pageFrames - 1, and
 * pageFrames must be at least 2.
 */
#include "wavelume/PageGeometry.h"

#include "runtime/Rounding.h"

namespace wavelume {

using runtime::narrowInt16;
using runtime::narrowInt32;
using runtime::toInt32;

PagePlan planPages(int32_t samplesPerSec, int32_t sizeMs, int16_t desim, int16_t channels, int16_t bitsPerSample,
                   bool extraPoint) {
    const double pageLength = sizeMs / 1000.0;
    PagePlan plan;
    plan.frames = toInt32(samplesPerSec * pageLength + 1);
    // At most 16384 points per trace and page.
    const int32_t cap = narrowInt32(int64_t{2} * plan.frames) / 32768 + 1;
    // At 44100 Hz and 1000 ms, 44101 frames give a cap of 88202 / 32768 + 1 = 3, so a desim of 1
    // becomes 3.
    plan.desim = cap > desim ? narrowInt16(cap) : desim;
    plan.points = (extraPoint ? plan.frames : plan.frames - 1) / plan.desim + 1;
    plan.duration = static_cast<double>(plan.frames - 1) / samplesPerSec;
    plan.bytesPerPage = toInt32(samplesPerSec * pageLength * channels * bitsPerSample / 8);
    return plan;
}

PassPlan planPass(int64_t frames, int32_t samplesPerSec, int32_t pageFrames, double t) {
    const double framesLeft = static_cast<double>(frames) - samplesPerSec * t;
    PassPlan plan;
    // 20000 frames at 8000 Hz from 0 with 8001-frame pages give 19999 / 8000 = 2 full pages and a
    // rest of 4000.
    plan.fullPages = toInt32(framesLeft - 1) / (pageFrames - 1);
    plan.rest = toInt32(framesLeft - static_cast<double>(pageFrames - 1) * plan.fullPages);
    return plan;
}

int32_t pageFirstFrame(int32_t samplesPerSec, double t, int32_t pageFrames, int32_t p) {
    return toInt32(samplesPerSec * t + 1 + static_cast<double>(pageFrames - 1) * (p - 1));
}

int32_t pointX(double width, int32_t offset, int32_t pageFrames) {
    return toInt32(width * offset / (pageFrames - 1));
}

TraceScale traceScale(double height, int16_t bitsPerSample) {
    const bool wide = bitsPerSample == 16;
    const double k = height >= 100 ? (wide ? 35000 : 130) : (wide ? 40000 : 156);
    const double z = wide ? 32768 : 128;
    return {height / (4 * k), height / 4, height / (2 * z)};
}

}  // namespace wavelume
