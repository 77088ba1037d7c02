// Elementwise extrema of the complex matrix by modulus (core/ModulusExtrema).
#include "velmora/matrix/complex/clsComplexMatrix.h"

#include "velmora/matrix/complexobj/clsMatrixComplex.h"
#include "velmora/matrix/core/ModulusExtrema.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix {

using runtime::Variant;

// The matrix forms are not const because a size mismatch returns the receiver itself. The result
// takes whole elements, not moduli: 3 + 4i (squared modulus 25) against 0 + 2i (4) gives 0 + 2i.
Variant clsComplexMatrix::MinCC(const clsComplexMatrix& a, const Variant& Tolerance) {
    return extremesAgainstMatrix(*this, a, Extreme::Min, Tolerance);
}
Variant clsComplexMatrix::MaxCC(const clsComplexMatrix& a, const Variant& Tolerance) {
    return extremesAgainstMatrix(*this, a, Extreme::Max, Tolerance);
}
// Same call as MinCC; only the operand's type differs, and its values count as x + 0i.
Variant clsComplexMatrix::MinCD(const clsMatrix& a, const Variant& Tolerance) {
    return extremesAgainstMatrix(*this, a, Extreme::Min, Tolerance);
}
Variant clsComplexMatrix::MaxCD(const clsMatrix& a, const Variant& Tolerance) {
    return extremesAgainstMatrix(*this, a, Extreme::Max, Tolerance);
}
Variant clsComplexMatrix::MinCL(const clsLong& a, const Variant& Tolerance) {
    return extremesAgainstMatrix(*this, a, Extreme::Min, Tolerance);
}
Variant clsComplexMatrix::MaxCL(const clsLong& a, const Variant& Tolerance) {
    return extremesAgainstMatrix(*this, a, Extreme::Max, Tolerance);
}
// The operand holds complex-number objects and is passed on as it is, without first building a
// clsComplexMatrix.
Variant clsComplexMatrix::MinMatrixComplex(const clsMatrixComplex& a, const Variant& Tolerance) {
    return extremesAgainstMatrix(*this, a, Extreme::Min, Tolerance);
}
Variant clsComplexMatrix::MaxMatrixComplex(const clsMatrixComplex& a, const Variant& Tolerance) {
    return extremesAgainstMatrix(*this, a, Extreme::Max, Tolerance);
}
// A single value fits every position, so there is no size to disagree and the method can be const.
// The sign of a does not count: against 3 + 4i, -6 has squared modulus 36, so MinNum keeps 3 + 4i.
Variant clsComplexMatrix::MinNum(double a, const Variant& Tolerance) const {
    return extremesAgainstValue(*this, {a, 0.0}, Extreme::Min, Tolerance);
}
// With the same numbers MaxNum gives -6 + 0i, since 36 exceeds 25.
Variant clsComplexMatrix::MaxNum(double a, const Variant& Tolerance) const {
    return extremesAgainstValue(*this, {a, 0.0}, Extreme::Max, Tolerance);
}
Variant clsComplexMatrix::MinComplex(const clsComplex& a, const Variant& Tolerance) const {
    return extremesAgainstValue(*this, {a.Real, a.Image}, Extreme::Min, Tolerance);
}
Variant clsComplexMatrix::MaxComplex(const clsComplex& a, const Variant& Tolerance) const {
    return extremesAgainstValue(*this, {a.Real, a.Image}, Extreme::Max, Tolerance);
}

}  // namespace matrix
