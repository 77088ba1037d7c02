#include "durvik/BlockChain.h"

#include "durvik/Kernels.h"
#include "durvik/ResampleBlock.h"
#include "durvik/Samples.h"
#include "runtime/Rounding.h"

namespace durvik {

namespace {
constexpr int kDecim = 5;
constexpr double kWindPar = 2.0 / 3.0;
}  // namespace

int blockSizeForRate(int32_t fs) {
    const int32_t scaled = runtime::narrowInt32(static_cast<int64_t>(fs) * 220);
    return runtime::toInt32(scaled / 22050.0);
}

BlockChain::BlockChain(int blockSize, bool stereo) : n_(blockSize), stereo_(stereo) {
    left_.wsola.SetUp(n_, kDecim, kWindPar);
    if (stereo_) right_.wsola.SetUp(n_, kDecim, kWindPar);
    frames_.reserve(static_cast<std::size_t>(8 * n_ + 2));  // M' <= 4N frames
}

void BlockChain::Channel::run(std::span<const double> block, double ratio, double qp) {
    const double prev = wsola.LastOutputValue;
    ResampleBlock(wsola.Wsola_Operation(block, ratio), qp, resampled, prev);
}

std::span<const int16_t> BlockChain::process(std::span<const double> left, std::span<const double> right, double QT,
                                             double QP) {
    const double ratio = limitFactor(QT / QP);
    const double qp = limitFactor(QP);
    left_.run(left, ratio, qp);
    if (stereo_) right_.run(right, ratio, qp);

    // Both channels see the same ratios, so their blocks have the same length.
    const std::vector<double>& l = left_.resampled;
    const std::vector<double>& r = stereo_ ? right_.resampled : left_.resampled;
    frames_.resize(2 * l.size());
    kernels().toFrames16(l.data(), r.data(), l.size(), frames_.data());
    return frames_;
}

}  // namespace durvik
