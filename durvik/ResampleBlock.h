#pragma once
// Pitch shift of one block of one channel by linear interpolation: n samples become
// CInt(n * QP) samples, starting from the previous block's last WSOLA sample so that
// consecutive blocks join without a step.
#include <span>
#include <vector>

namespace durvik {

// Input sample j stands at time j (1-based), `prev` at time 0, output sample i at time i/QP.
// `y` is resized to the output length (its capacity is reused from block to block). QP must lie
// in 0.5..2.0.
void ResampleBlock(std::span<const double> x, double QP, std::vector<double>& y, double prev);

// The output length for n input samples.
int resampledLength(std::size_t n, double QP);

}  // namespace durvik
