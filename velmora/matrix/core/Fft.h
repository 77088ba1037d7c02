#pragma once
// The fast Fourier transform shared by the real and the complex matrix classes: radix-4 passes
// over tabled factors, vectorised (FftKernels.h), real samples through a transform of half length.
#include <cstdint>
#include <span>
#include <vector>

#include "runtime/Variant.h"

namespace matrix::fft {

// True for 1, 2, 4, 8, ...
bool isPowerOfTwo(int32_t n);

// In place over re.size() points (a power of two; im of the same size). The forward transform
// uses the kernel e^(-2 pi i mk / n); the inverse uses the conjugate kernel and divides by n, so
// that it undoes the forward transform.
void transform(std::vector<double>& re, std::vector<double>& im, bool inverse);

// The member behind fftm and ifftm of a vector of `rows` x `cols` elements (im empty for a real
// vector): cut or zero-padded to n_fft, transformed, and returned as a new 1 x n_fft complex
// matrix; an input of zeros gives a real row of n_fft zeros. A receiver that is not a vector or an
// n_fft that is not a power of two shows a box and gives the empty value.
runtime::Variant transformVector(int32_t rows, int32_t cols, std::span<const double> re,
                                 std::span<const double> im, int32_t n_fft, bool inverse);

}  // namespace matrix::fft
