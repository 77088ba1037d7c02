#include "velmora/matrix/core/clsString.h"

namespace matrix {

void clsString::Initial_matrix(int32_t m, int32_t n, const OptText& S) {
    DenseMatrix::Initial_matrix(m, n, S);
    PowerOfExp = runtime::Variant(int16_t{0});
}

}  // namespace matrix
