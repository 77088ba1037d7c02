// Power of the complex matrix.
#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/core/PowerMap.h"

namespace matrix {

// The exponent is settled before any element is raised; without one the result is null. Scratch
// stays in scope until raiseElements has read both parts, and fromParts then takes over the raised
// vectors.
std::shared_ptr<clsComplexMatrix> clsComplexMatrix::Power(const runtime::Variant& Arr) const {
    std::vector<double> scratch;
    const ComplexSide s = side(scratch);
    const auto w = powerExponent(Arr, size1, size2, s.shape, false, false);
    if (!w) return nullptr;
    CallMessages messages;
    MappedParts p = raiseElements(s.shape, s.re, s.im, *w, true, messages, [](size_t, Cx) {});
    return fromParts(ComplexParts{p.shape, std::move(p.re), std::move(p.im)});
}

}  // namespace matrix
