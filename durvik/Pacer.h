#pragma once
// Paces the engine on the output it has actually written: it runs flat out until the output is
// a fixed lead ahead of real time, then sleeps in short slices so that the run state is polled
// often. Only the monotonic clock is read.
#include <cstddef>
#include <cstdint>

#include "shared/RunState.h"

namespace durvik {

class Pacer {
public:
    static constexpr int64_t kLeadMicros = 300'000;
    static constexpr int64_t kMaxSliceMillis = shared::kPollSlice.count();

    // Starts the clock now, for output at `sampleRate` frames per second.
    explicit Pacer(int sampleRate);

    void wrote(std::size_t frames) { framesWritten_ += static_cast<int64_t>(frames); }

    // How long to sleep before the next pass: 0 while the output is no more than the lead ahead
    // of real time, else the excess, at most one slice.
    int64_t sleepMillis() const;

private:
    int rate_;
    int64_t startMicros_;
    int64_t framesWritten_ = 0;
};

}  // namespace durvik
