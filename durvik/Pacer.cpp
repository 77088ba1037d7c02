/*
 * Weighs the playing time of the frames written against the monotonic clock.
 */
#include "durvik/Pacer.h"

#include "platform/clock/Clock.h"

namespace durvik {

Pacer::Pacer(int sampleRate) : rate_(sampleRate), startMicros_(platform::monotonicMicros()) {}

int64_t Pacer::sleepMillis() const {
    // Multiplying first keeps part seconds: 22050 frames at rate 44100 give 500000.
    const int64_t outputMicros = framesWritten_ * 1'000'000 / rate_;
    const int64_t elapsed = platform::monotonicMicros() - startMicros_;
    return outputMicros - elapsed < kLeadMicros ? 0 : kMaxSliceMillis;
}

}  // namespace durvik
