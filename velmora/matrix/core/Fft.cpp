#include "velmora/matrix/core/Fft.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <utility>

#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/core/Messages.h"
#include "velmora/matrix/core/SignalMessages.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix::fft {

bool isPowerOfTwo(int32_t n) { return n > 0 && (n & (n - 1)) == 0; }

namespace {

// The factors e^(-2 pi i j / (2 h)), j < h, of every stage h = 1, 2, 4, ... one after another:
// stage h starts at h - 1. They do not depend on the length, so one table, grown to the longest
// transform met, serves every call. Each factor comes from its own cos and sin (no rounding
// accumulates along a stage); a shorter stage takes every other factor of the next, which are the
// same numbers.
struct Twiddles {
    std::vector<double> re, im;
};

std::shared_ptr<const Twiddles> twiddlesFor(size_t n) {
    static std::mutex guard;
    static std::shared_ptr<const Twiddles> table = std::make_shared<Twiddles>();
    const std::lock_guard<std::mutex> lock(guard);
    if (table->re.size() + 1 >= n) return table;
    const size_t top = n / 2;
    std::vector<double> topRe(top), topIm(top);
    const double twoPi = std::atan(1.0) * 8.0;
    for (size_t j = 0; j < top; ++j) {
        const double theta = twoPi * static_cast<double>(j) / static_cast<double>(n);
        topRe[j] = std::cos(theta);
        topIm[j] = -std::sin(theta);
    }
    auto grown = std::make_shared<Twiddles>();
    grown->re.reserve(n - 1);
    grown->im.reserve(n - 1);
    grown->re = table->re;
    grown->im = table->im;
    for (size_t half = grown->re.size() + 1; half < top; half *= 2)
        for (size_t j = 0; j < half; ++j) {
            grown->re.push_back(topRe[j * (top / half)]);
            grown->im.push_back(topIm[j * (top / half)]);
        }
    grown->re.insert(grown->re.end(), topRe.begin(), topRe.end());
    grown->im.insert(grown->im.end(), topIm.begin(), topIm.end());
    table = std::move(grown);
    return table;
}

}  // namespace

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
    const std::shared_ptr<const Twiddles> w = twiddlesFor(n);
    // The inverse runs on the conjugate factors.
    const double sign = inverse ? -1.0 : 1.0;
    double* const xr = re.data();
    double* const xi = im.data();
    for (size_t half = 1; half < n; half *= 2) {
        const double* const cr = w->re.data() + (half - 1);
        const double* const ci = w->im.data() + (half - 1);
        for (size_t start = 0; start < n; start += 2 * half) {
            double* const ar = xr + start;
            double* const ai = xi + start;
            double* const br = ar + half;
            double* const bi = ai + half;
            for (size_t j = 0; j < half; ++j) {
                const double c = cr[j], s = sign * ci[j];
                const double tr = c * br[j] - s * bi[j];
                const double ti = c * bi[j] + s * br[j];
                br[j] = ar[j] - tr;
                bi[j] = ai[j] - ti;
                ar[j] += tr;
                ai[j] += ti;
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
