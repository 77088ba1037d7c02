#include "velmora/matrix/core/FftKernels.h"

#include "velmora/matrix/core/KernelSet.h"

namespace matrix::fft {

namespace {

using runtime::simd::load;
using runtime::simd::splat;
using runtime::simd::store;
using runtime::simd::Vec;

// The lanes in reverse order.
template <int W>
RUNTIME_INLINE Vec<W> reversed(Vec<W> v) {
    if constexpr (W == 1) return v;
    else if constexpr (W == 2) return __builtin_shufflevector(v, v, 1, 0);
    else if constexpr (W == 4) return __builtin_shufflevector(v, v, 3, 2, 1, 0);
    else return __builtin_shufflevector(v, v, 7, 6, 5, 4, 3, 2, 1, 0);
}

template <int W>
struct Cplx {
    Vec<W> re, im;
};

template <int W>
RUNTIME_INLINE Cplx<W> load(const double* re, const double* im) {
    return {load<W>(re), load<W>(im)};
}
template <int W>
RUNTIME_INLINE void store(double* re, double* im, const Cplx<W>& z) {
    store<W>(re, z.re);
    store<W>(im, z.im);
}
template <int W>
RUNTIME_INLINE Cplx<W> operator+(const Cplx<W>& a, const Cplx<W>& b) {
    return {a.re + b.re, a.im + b.im};
}
template <int W>
RUNTIME_INLINE Cplx<W> operator-(const Cplx<W>& a, const Cplx<W>& b) {
    return {a.re - b.re, a.im - b.im};
}
template <int W>
RUNTIME_INLINE Cplx<W> operator*(const Cplx<W>& a, const Cplx<W>& b) {
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

RUNTIME_INLINE void radix2(double* re, double* im, std::size_t count) {
    for (std::size_t k = 0; k < count; k += 2) {
        const double ar = re[k], ai = im[k], br = re[k + 1], bi = im[k + 1];
        re[k] = ar + br;
        im[k] = ai + bi;
        re[k + 1] = ar - br;
        im[k + 1] = ai - bi;
    }
}

// The quarters E0..E3 of a block hold the transforms of the samples whose index is 0, 2, 1, 3
// modulo 4 (bit-reversed order), so E1 takes the factor w^2j and E2 the factor w^j.
template <int W>
RUNTIME_INLINE void radix4Lanes(double* re, double* im, std::size_t count, std::size_t h, const PassFactors& w) {
    // Held locally: the stores below might otherwise alias them, and they would be read again on
    // every step.
    const double *const w1r = w.re[0], *const w1i = w.im[0], *const w2r = w.re[1], *const w2i = w.im[1];
    const double *const w3r = w.re[2], *const w3i = w.im[2];
    for (std::size_t s = 0; s < count; s += 4 * h) {
        double* const r = re + s;
        double* const i = im + s;
        for (std::size_t j = 0; j < h; j += W) {
            const Cplx<W> e0 = load<W>(r + j, i + j);
            const Cplx<W> b = load<W>(r + h + j, i + h + j) * load<W>(w2r + j, w2i + j);
            const Cplx<W> c = load<W>(r + 2 * h + j, i + 2 * h + j) * load<W>(w1r + j, w1i + j);
            const Cplx<W> d = load<W>(r + 3 * h + j, i + 3 * h + j) * load<W>(w3r + j, w3i + j);
            const Cplx<W> t0 = e0 + b, t1 = e0 - b, t2 = c + d, t3 = c - d;
            store<W>(r + j, i + j, t0 + t2);
            store<W>(r + 2 * h + j, i + 2 * h + j, t0 - t2);
            // t1 -+ i t3
            store<W>(r + h + j, i + h + j, Cplx<W>{t1.re + t3.im, t1.im - t3.re});
            store<W>(r + 3 * h + j, i + 3 * h + j, Cplx<W>{t1.re - t3.im, t1.im + t3.re});
        }
    }
}

// Quarters narrower than a vector go in narrower vectors, down to one lane.
template <int W>
RUNTIME_INLINE void radix4(double* re, double* im, std::size_t count, std::size_t h, const PassFactors& w) {
    if constexpr (W > 1) {
        if (h % W != 0) return radix4<W / 2>(re, im, count, h, w);
    }
    radix4Lanes<W>(re, im, count, h, w);
}

// Bins k .. k + W - 1 and their partners h - k - W + 1 .. h - k, n - k - W + 1 .. n - k and
// h + k .. h + k + W - 1: Z[k] and Z[h - k] lie where X[k], X[h - k], X[h + k] and X[n - k] go.
template <int W>
RUNTIME_INLINE void realSpectrumLanes(double* xr, double* xi, std::size_t n, const double* wr, const double* wi,
                                  std::size_t k) {
    const std::size_t h = n / 2, back = h - k - (W - 1), end = n - k - (W - 1);
    const Vec<W> ar = load<W>(xr + k), ai = load<W>(xr + h + k);
    const Vec<W> br = reversed<W>(load<W>(xr + back)), bi = reversed<W>(load<W>(xr + end));
    const Vec<W> half = splat<W>(0.5);
    const Vec<W> er = half * (ar + br), ei = half * (ai - bi);
    const Vec<W> orr = half * (ai + bi), oi = -half * (ar - br);
    const Vec<W> cr = load<W>(wr + k), ci = load<W>(wi + k);
    const Vec<W> pr = cr * orr - ci * oi, pi = cr * oi + ci * orr;
    // X[k] = E + P, X[h + k] = E - P, X[h - k] = conj(E - P), X[n - k] = conj(E + P).
    store<W>(xr + k, er + pr);
    store<W>(xi + k, ei + pi);
    store<W>(xr + h + k, er - pr);
    store<W>(xi + h + k, ei - pi);
    store<W>(xr + back, reversed<W>(er - pr));
    store<W>(xi + back, reversed<W>(-(ei - pi)));
    store<W>(xr + end, reversed<W>(er + pr));
    store<W>(xi + end, reversed<W>(-(ei + pi)));
}

template <int W>
RUNTIME_INLINE void realSpectrum(double* xr, double* xi, std::size_t n, const double* wr, const double* wi) {
    const std::size_t h = n / 2;
    const double z0r = xr[0], z0i = xr[h];
    xr[0] = z0r + z0i;
    xr[h] = z0r - z0i;
    xi[0] = xi[h] = 0.0;
    std::size_t k = 1;
    // Whole vectors while the bins from the front and from the back do not meet; the middle ones
    // go one at a time (there the two coincide, as they do at k = h / 2).
    if constexpr (W > 1)
        for (; 2 * (k + W) <= h + 1; k += W) realSpectrumLanes<W>(xr, xi, n, wr, wi, k);
    for (; 2 * k <= h; ++k) realSpectrumLanes<1>(xr, xi, n, wr, wi, k);
}

#define FFT_KERNEL_SET(NAME, ATTR, W)                                                                              \
    ATTR void NAME##Radix2(double* re, double* im, std::size_t count) { radix2(re, im, count); }             \
    ATTR void NAME##Radix4(double* re, double* im, std::size_t count, std::size_t h, const PassFactors& w) {    \
        radix4<W>(re, im, count, h, w);                                                                          \
    }                                                                                                            \
    ATTR void NAME##RealSpectrum(double* re, double* im, std::size_t n, const double* wr, const double* wi) {    \
        realSpectrum<W>(re, im, n, wr, wi);                                                                      \
    }                                                                                                            \
    constexpr Kernels NAME##Kernels = {NAME##Radix2, NAME##Radix4, NAME##RealSpectrum};

FFT_KERNEL_SET(sse2, RUNTIME_TARGET_SSE2, 2)
FFT_KERNEL_SET(avx2, RUNTIME_TARGET_AVX2, 4)
FFT_KERNEL_SET(avx512, RUNTIME_TARGET_AVX512, 8)

}  // namespace

const Kernels& kernels() { return *runtime::variantFor(instructionSet(), &sse2Kernels, &avx2Kernels, &avx512Kernels); }

}  // namespace matrix::fft
