#pragma once
// The butterfly passes of the fast Fourier transform, compiled once per instruction set. Every set
// does, lane by lane, exactly the scalar operations in the scalar order (no fused multiply-add), so
// all sets give the same bits; wider vectors only do more butterflies at once. The set is the
// matrix library's (KernelSet.h), so one binary runs everywhere.
#include <cstddef>

namespace matrix::fft {

// The factors of one radix-4 pass over blocks of 4h points: w^j, w^2j and w^3j for j < h, with
// w = e^(-2 pi i / 4h), real and imaginary parts in separate arrays of h values each.
struct PassFactors {
    const double* re[3];
    const double* im[3];
};

struct Kernels {
    // Radix-2 butterflies on the neighbouring pairs of `count` points (even): the first pass of a
    // transform whose length is an odd power of two.
    void (*radix2)(double* re, double* im, std::size_t count);
    // One radix-4 decimation-in-time pass over `count` points (a multiple of 4h): every block of
    // 4h points, four transforms of h points one after another in bit-reversed order of their
    // quarters, becomes the transform of 4h points in natural order.
    void (*radix4)(double* re, double* im, std::size_t count, std::size_t h, const PassFactors& w);
    // The spectrum of n real samples (n >= 2) from Z, the transform of z[k] = x[2k] + i x[2k + 1],
    // held as Z's real part in re[0, n/2) and its imaginary part in re[n/2, n): with h = n / 2,
    // X[k] = E + w^k O, E = (Z[k] + conj Z[h - k]) / 2, O = (Z[k] - conj Z[h - k]) / 2i, and
    // X[n - k] = conj X[k]. (wr, wi) holds w^k = e^(-2 pi i k / n) for k <= n / 4.
    void (*realSpectrum)(double* re, double* im, std::size_t n, const double* wr, const double* wi);
};

// The kernels of the instruction set in use.
const Kernels& kernels();

}  // namespace matrix::fft
