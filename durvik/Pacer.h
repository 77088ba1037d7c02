#pragma once
// Paces the engine on the output it has actually written: it runs flat out until the output is
// a fixed lead ahead of real time, then sleeps a whole slice, so that each wake-up makes a slice
// of output in one go and the run state is still polled often. Only the monotonic clock is read.
#include <cstddef>
#include <cstdint>

#include "shared/RunState.h"

namespace durvik {

class Pacer {
public:
    // A slider move reaches the sound behind the lead, the time the player takes to start, and
    // the player's own two blocks; the player reads no further ahead than those two blocks, so
    // the lead is only the margin that keeps the output ahead of it while the engine waits for
    // the processor. 20 ms left gaps with every core busy, 40 ms none (chain_bench).
    static constexpr int64_t kLeadMicros = 50'000;
    static constexpr int64_t kMaxSliceMillis = shared::kPollSlice.count();

    // Starts the clock now, for output at `sampleRate` frames per second.
    explicit Pacer(int sampleRate);

    void wrote(std::size_t frames) { framesWritten_ += static_cast<int64_t>(frames); }

    // How long to sleep before the next pass: 0 while the output is less than the lead ahead of
    // real time, else one whole slice.
    int64_t sleepMillis() const;

private:
    int rate_;
    int64_t startMicros_;
    int64_t framesWritten_ = 0;
};

}  // namespace durvik
