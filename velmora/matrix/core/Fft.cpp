#include "velmora/matrix/core/Fft.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <memory>
#include <mutex>
#include <utility>

#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/core/FftKernels.h"
#include "velmora/matrix/core/Messages.h"
#include "velmora/matrix/core/SignalMessages.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix::fft {

bool isPowerOfTwo(int32_t n) { return n > 0 && (n & (n - 1)) == 0; }

namespace {

struct Root {
    double re, im;
};

// e^(-2 pi i k / q) for 0 <= k < q. Sine and cosine are taken of an angle of at most pi / 4 and
// the rest follows by symmetry, so every factor is as exact as sin and cos allow and the
// symmetries the transforms rely on (a quarter turn is exactly -i, ...) hold exactly.
Root unitRoot(size_t k, size_t q) {
    const size_t quadrant = 4 * k / q;
    const size_t p = 4 * k - quadrant * q;  // the angle past the quadrant is pi / 2 * p / q
    const double halfPi = std::atan(1.0) * 2.0;
    const bool upper = 2 * p > q;
    const double a = halfPi * static_cast<double>(upper ? q - p : p) / static_cast<double>(q);
    const double c = upper ? std::sin(a) : std::cos(a);
    const double s = upper ? std::cos(a) : std::sin(a);
    Root z{c, -s};
    for (size_t t = 0; t < quadrant; ++t) z = Root{z.im, -z.re};  // times -i
    return z;
}

// A table of factors for the size q (a power of two), made on first use and kept: factors depend
// on the size only, so every later transform of that size reads them.
template <class Table>
const Table& tabled(size_t q) {
    static std::mutex guard;
    static std::array<std::unique_ptr<const Table>, 64> tables;
    const std::lock_guard<std::mutex> lock(guard);
    std::unique_ptr<const Table>& slot = tables[static_cast<size_t>(std::countr_zero(q))];
    if (!slot) slot = std::make_unique<const Table>(q);
    return *slot;
}

// The factors of the radix-4 pass over blocks of 4h points.
struct PassTable {
    explicit PassTable(size_t h) {
        for (size_t m = 0; m < 3; ++m) {
            re[m].resize(h);
            im[m].resize(h);
            for (size_t j = 0; j < h; ++j) {
                const Root w = unitRoot((m + 1) * j, 4 * h);
                re[m][j] = w.re;
                im[m][j] = w.im;
            }
        }
    }
    PassFactors factors() const { return {{re[0].data(), re[1].data(), re[2].data()}, {im[0].data(), im[1].data(), im[2].data()}}; }
    std::array<std::vector<double>, 3> re, im;
};

// e^(-2 pi i k / n) for k <= n / 4: what turns the transform of n / 2 points into the spectrum of
// n real samples.
struct RealTable {
    explicit RealTable(size_t n) {
        for (size_t k = 0; k <= n / 4; ++k) {
            const Root w = unitRoot(k, n);
            re.push_back(w.re);
            im.push_back(w.im);
        }
    }
    std::vector<double> re, im;
};

// The kernels and the factors of every pass of a transform of n points (by log2 of h).
struct Plan {
    explicit Plan(size_t n) : run(kernels()) {
        for (size_t h = std::countr_zero(n) % 2 ? 2 : 1; 4 * h <= n; h *= 4)
            passes[static_cast<size_t>(std::countr_zero(h))] = tabled<PassTable>(h).factors();
    }
    void radix4(double* re, double* im, size_t count, size_t h) const {
        run.radix4(re, im, count, h, passes[static_cast<size_t>(std::countr_zero(h))]);
    }
    const Kernels& run;
    std::array<PassFactors, 64> passes{};
};

// Blocks up to this many points run all their passes while they stay in the cache.
constexpr size_t kCachedPoints = size_t{1} << 13;

// The transform of the `count` points at re, im, given in bit-reversed order, in natural order.
// A large block completes its four quarters first, each in cache, then joins them in one pass.
void transformReversed(const Plan& plan, double* re, double* im, size_t count) {
    if (count > kCachedPoints) {
        const size_t h = count / 4;
        for (size_t q = 0; q < 4; ++q) transformReversed(plan, re + q * h, im + q * h, h);
        plan.radix4(re, im, count, h);
        return;
    }
    size_t h = 1;
    if (std::countr_zero(count) % 2) {
        plan.run.radix2(re, im, count);
        h = 2;
    }
    for (; h < count; h *= 4) plan.radix4(re, im, count, h);
}

size_t reverseBits(size_t x, int bits) {
    size_t r = 0;
    for (int b = 0; b < bits; ++b, x >>= 1) r = (r << 1) | (x & 1);
    return r;
}

// dst[reverse(i)] = src[i] for i < n = 2^bits, zeros past the end of src. Large arrays go in
// tiles of 16 x 16 whose rows are contiguous on both sides, so each cache line read or written is
// used whole.
void bitReversedCopy(std::span<const double> src, double* dst, size_t n) {
    const int bits = std::countr_zero(n);
    const auto at = [&](size_t i) { return i < src.size() ? src[i] : 0.0; };
    constexpr int kTileBits = 4;
    constexpr size_t kTile = size_t{1} << kTileBits;
    if (bits < 2 * kTileBits) {
        for (size_t i = 0; i < n; ++i) dst[reverseBits(i, bits)] = at(i);
        return;
    }
    static constexpr std::array<uint8_t, kTile> kReversed = {0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15};
    // The index a | b | c (high, middle and low bits) goes to reverse(c) | reverse(b) | reverse(a).
    const int middleBits = bits - 2 * kTileBits;
    const int highShift = bits - kTileBits;
    double tile[kTile][kTile];
    for (size_t b = 0; b < (size_t{1} << middleBits); ++b) {
        const size_t from = b << kTileBits;
        const size_t to = reverseBits(b, middleBits) << kTileBits;
        for (size_t a = 0; a < kTile; ++a) {
            const size_t row = (a << highShift) | from;
            if (row + kTile <= src.size()) std::copy_n(src.data() + row, kTile, tile[a]);
            else
                for (size_t c = 0; c < kTile; ++c) tile[a][c] = at(row + c);
        }
        for (size_t c = 0; c < kTile; ++c) {
            double* const out = dst + ((size_t{kReversed[c]} << highShift) | to);
            for (size_t a = 0; a < kTile; ++a) out[a] = tile[kReversed[a]][c];
        }
    }
}

void scale(std::vector<double>& v, double factor) {
    for (double& x : v) x *= factor;
}

// The transform of re + i im, cut or zero-padded to n points, into (outRe, outIm). The inverse is
// the forward transform with real and imaginary parts exchanged on the way in and out (exact),
// divided by n.
void complexTransform(std::span<const double> re, std::span<const double> im, size_t n, bool inverse,
                      std::vector<double>& outRe, std::vector<double>& outIm) {
    outRe.resize(n);
    outIm.resize(n);
    bitReversedCopy(re, outRe.data(), n);
    bitReversedCopy(im, outIm.data(), n);
    const Plan plan(n);
    if (!inverse) {
        transformReversed(plan, outRe.data(), outIm.data(), n);
        return;
    }
    transformReversed(plan, outIm.data(), outRe.data(), n);
    scale(outRe, 1.0 / static_cast<double>(n));
    scale(outIm, 1.0 / static_cast<double>(n));
}

// The same for real samples, through the transform of half the length of z[k] = x[2k] + i x[2k + 1]
// (FftKernels.h tells how its result becomes the spectrum). The inverse of real samples is the conjugate of their forward transform, divided by n.
void realTransform(std::span<const double> x, size_t n, bool inverse, std::vector<double>& outRe,
                   std::vector<double>& outIm) {
    outRe.resize(n);
    outIm.resize(n);
    // Reversing the bits of 2k + b puts the even samples, bit-reversed, in the first half and the
    // odd ones in the second: the first half is z's real part, the second its imaginary part, both
    // in the order the transform takes.
    bitReversedCopy(x, outRe.data(), n);
    if (n == 1) return;
    const size_t h = n / 2;
    double* const xr = outRe.data();
    double* const xi = outIm.data();
    const Plan plan(h);
    transformReversed(plan, xr, xr + h, h);
    const RealTable& w = tabled<RealTable>(n);
    plan.run.realSpectrum(xr, xi, n, w.re.data(), w.im.data());
    if (inverse) {
        scale(outRe, 1.0 / static_cast<double>(n));
        scale(outIm, -1.0 / static_cast<double>(n));
    }
}

}  // namespace

void transform(std::vector<double>& re, std::vector<double>& im, bool inverse) {
    const size_t n = re.size();
    if (n < 2) return;
    std::vector<double> outRe, outIm;
    complexTransform(re, im, n, inverse, outRe, outIm);
    re.swap(outRe);
    im.swap(outIm);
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
    const std::span<const double> keptRe = re.first(kept), keptIm = im.first(std::min(kept, im.size()));

    // Zeros in every input element (also those past n_fft) give a real row of zeros.
    const auto isZero = [](double v) { return v == 0.0; };
    if (std::all_of(re.begin(), re.end(), isZero) && std::all_of(im.begin(), im.end(), isZero))
        return runtime::Variant(runtime::ObjectRef(clsMatrix::fromStore(Store<double>::ofValues(1, n_fft, std::vector<double>(n, 0.0)))));

    // Samples without an imaginary part take the real transform, whichever class holds them, so
    // the same samples give the same spectrum from either class.
    std::vector<double> xr, xi;
    if (std::all_of(keptIm.begin(), keptIm.end(), isZero)) realTransform(keptRe, n, inverse, xr, xi);
    else complexTransform(keptRe, keptIm, n, inverse, xr, xi);
    return runtime::Variant(runtime::ObjectRef(clsComplexMatrix::fromParts(ComplexParts{Shape{1, n_fft}, std::move(xr), std::move(xi)})));
}

}  // namespace matrix::fft
