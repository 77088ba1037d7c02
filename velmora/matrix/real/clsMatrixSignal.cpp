// The real matrix's signal processing: transforms, resampling, peaks and sorting, vector
// utilities, Burg analysis and the lattice filters.
#include "velmora/matrix/core/Fft.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix {

runtime::Variant clsMatrix::fftm(int32_t n_fft) const {
    return fft::transformVector(elements().rows(), elements().cols(), elements().values(), {}, n_fft, false);
}

runtime::Variant clsMatrix::ifftm(int32_t n_fft) const {
    return fft::transformVector(elements().rows(), elements().cols(), elements().values(), {}, n_fft, true);
}

}  // namespace matrix
