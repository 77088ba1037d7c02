#include "velmora/matrix/core/Fft.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/core/Messages.h"
#include "velmora/matrix/core/SignalMessages.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix::fft {

bool isPowerOfTwo(int32_t n) { return n > 0 && (n & (n - 1)) == 0; }

void transform(std::vector<double>& re, std::vector<double>& im, bool inverse) {
    const size_t n = re.size();
    if (n < 2) return;
    // Bit-reversed order, swapping each pair once.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) {
            std::swap(re[i], re[j]);
            std::swap(im[i], im[j]);
        }
    }
    // One table of n/2 factors per call: each factor from its own cos and sin, so no rounding
    // accumulates along a stage.
    const double twoPi = std::atan(1.0) * 8.0;
    const double sign = inverse ? 1.0 : -1.0;
    std::vector<double> wr(n / 2), wi(n / 2);
    for (size_t k = 0; k < n / 2; ++k) {
        const double theta = twoPi * static_cast<double>(k) / static_cast<double>(n);
        wr[k] = std::cos(theta);
        wi[k] = sign * std::sin(theta);
    }
    for (size_t half = 1, stride = n / 2; half < n; half *= 2, stride /= 2) {
        for (size_t start = 0; start < n; start += 2 * half) {
            for (size_t j = 0; j < half; ++j) {
                const size_t i = start + j, ip = i + half;
                const double c = wr[j * stride], s = wi[j * stride];
                const double tr = c * re[ip] - s * im[ip];
                const double ti = c * im[ip] + s * re[ip];
                re[ip] = re[i] - tr;
                im[ip] = im[i] - ti;
                re[i] += tr;
                im[i] += ti;
            }
        }
    }
    if (inverse) {
        const double scale = 1.0 / static_cast<double>(n);
        for (size_t k = 0; k < n; ++k) {
            re[k] *= scale;
            im[k] *= scale;
        }
    }
}

runtime::Variant transformVector(int32_t rows, int32_t cols, std::span<const double> re,
                                 std::span<const double> im, int32_t n_fft, bool inverse) {
    if (rows < 1 || cols < 1 || (rows > 1 && cols > 1)) {
        showBox(msg::FftVector);
        return runtime::Variant();
    }
    if (!isPowerOfTwo(n_fft)) {
        showBox(msg::FftLength);
        return runtime::Variant();
    }
    const size_t n = static_cast<size_t>(n_fft);
    const size_t kept = std::min(n, std::min(re.size(), static_cast<size_t>(rows) * static_cast<size_t>(cols)));
    std::vector<double> xr(n, 0.0), xi(n, 0.0);
    std::copy_n(re.begin(), kept, xr.begin());
    std::copy_n(im.begin(), std::min(kept, im.size()), xi.begin());

    // Zeros in every input element (also those past n_fft) give a real row of zeros.
    const auto isZero = [](double v) { return v == 0.0; };
    if (std::all_of(re.begin(), re.end(), isZero) && std::all_of(im.begin(), im.end(), isZero))
        return runtime::Variant(runtime::ObjectRef(clsMatrix::fromStore(Store<double>::ofValues(1, n_fft, std::move(xr)))));

    transform(xr, xi, inverse);
    return runtime::Variant(runtime::ObjectRef(clsComplexMatrix::fromParts(ComplexParts{Shape{1, n_fft}, std::move(xr), std::move(xi)})));
}

}  // namespace matrix::fft
