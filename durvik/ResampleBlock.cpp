#include "durvik/ResampleBlock.h"

#include <algorithm>

#include "runtime/Rounding.h"

namespace durvik {

int resampledLength(std::size_t n, double QP) { return runtime::toInt32(static_cast<double>(n) * QP); }

void ResampleBlock(std::span<const double> x, double QP, std::vector<double>& y, double prev) {
    const std::size_t n = x.size();
    const int outLen = resampledLength(n, QP);
    y.resize(static_cast<std::size_t>(outLen));
    const int bridging = static_cast<int>(runtime::Int(QP));
    const double s = 1.0 / QP;

    // Bridging samples between prev (time 0) and x(1) (time 1).
    for (int i = 1; i <= bridging; ++i) y[static_cast<std::size_t>(i - 1)] = (x[0] - prev) * (i * s) + prev;
    if (s == 1.0) {
        // Pitch unchanged: every interior time falls on an input sample, where the interpolation
        // gives that sample itself (at most the sign of a zero differs, which no 16-bit output sees).
        std::copy(x.begin() + bridging, x.begin() + (outLen - 1), y.begin() + bridging);
        y[static_cast<std::size_t>(outLen - 1)] = x[n - 1];
        return;
    }
    // Interior samples; x(j) is x[j-1]. t is above 1 here, so Int(t) is its truncation.
    // (With the lanes gathered from two places per sample, vectors gain nothing here.)
    // i counts in doubles too (exact for these small numbers), which saves a conversion per sample.
    double di = bridging + 1;
    for (int i = bridging + 1; i <= outLen - 1; ++i, di += 1.0) {
        const double t = di * s;
        const int j = static_cast<int>(t);
        y[static_cast<std::size_t>(i - 1)] = (x[j] - x[j - 1]) * (t - j) + x[j - 1];
    }
    y[static_cast<std::size_t>(outLen - 1)] = x[n - 1];
}

}  // namespace durvik
