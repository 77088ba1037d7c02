#pragma once
// The engine core: one block of N input samples per channel through each channel's WSOLA
// modifier and resampler, converted to 16 bits and interleaved into stereo frames.
#include <cstdint>
#include <span>
#include <vector>

#include "durvik/ClsWsolaQuick.h"

namespace durvik {

// The block length the engine uses for a sample rate: CInt(Fs * 220 / 22050) (220 at 22050 Hz,
// 440 at 44100 Hz, 479 at 48000 Hz). Error 6 when Fs * 220 leaves 32 bits.
int blockSizeForRate(int32_t fs);

class BlockChain {
public:
    // A mono chain writes its one channel to both sides of every frame.
    BlockChain(int blockSize, bool stereo);

    int blockSize() const { return n_; }
    bool stereo() const { return stereo_; }

    // Processes one block (N samples per channel; `right` is ignored when mono) at tempo factor
    // QT and pitch factor QP, and returns the block's 2 * M' interleaved samples, left first. The
    // view stays valid until the next call.
    std::span<const int16_t> process(std::span<const double> left, std::span<const double> right, double QT, double QP);

private:
    struct Channel {
        ClsWsolaQuick wsola;
        std::vector<double> resampled;
        void run(std::span<const double> block, double ratio, double qp);
    };

    int n_;
    bool stereo_;
    Channel left_, right_;
    std::vector<int16_t> frames_;
};

}  // namespace durvik
