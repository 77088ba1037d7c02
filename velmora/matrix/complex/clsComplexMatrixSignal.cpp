// The complex matrix's transforms.
#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/core/Fft.h"

namespace matrix {

// Passes both parts, the imaginary one aligned by side(), to the shared transform; scratch must
// live until it returns.
runtime::Variant clsComplexMatrix::fftm(int32_t n_fft) const {
    std::vector<double> scratch;
    const ComplexSide parts = side(scratch);
    return fft::transformVector(parts.shape.rows, parts.shape.cols, parts.re, parts.im, n_fft, false);
}

// Differs from fftm only in the last argument, which selects the inverse transform.
runtime::Variant clsComplexMatrix::ifftm(int32_t n_fft) const {
    std::vector<double> scratch;
    const ComplexSide parts = side(scratch);
    return fft::transformVector(parts.shape.rows, parts.shape.cols, parts.re, parts.im, n_fft, true);
}

}  // namespace matrix
