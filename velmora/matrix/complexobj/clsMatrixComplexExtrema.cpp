// Elementwise extrema of the complex-object matrix by modulus (core/ModulusExtrema).
#include "velmora/matrix/complexobj/clsMatrixComplex.h"

#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/core/ModulusExtrema.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix {

using runtime::Variant;

// The forms taking a matrix are not const, because on a size mismatch the result is the receiver
// itself.
Variant clsMatrixComplex::MinMCMC(const clsMatrixComplex& a, const Variant& Tolerance) {
    return extremesAgainstMatrix(*this, a, Extreme::Min, Tolerance);
}
// Equal moduli keep the element: 3 + 4i against 5 + 0i compares 25 with 25, so both Min and Max
// leave 3 + 4i.
Variant clsMatrixComplex::MaxMCMC(const clsMatrixComplex& a, const Variant& Tolerance) {
    return extremesAgainstMatrix(*this, a, Extreme::Max, Tolerance);
}
Variant clsMatrixComplex::MinMCD(const clsMatrix& a, const Variant& Tolerance) {
    return extremesAgainstMatrix(*this, a, Extreme::Min, Tolerance);
}
Variant clsMatrixComplex::MaxMCD(const clsMatrix& a, const Variant& Tolerance) {
    return extremesAgainstMatrix(*this, a, Extreme::Max, Tolerance);
}
Variant clsMatrixComplex::MinMCL(const clsLong& a, const Variant& Tolerance) {
    return extremesAgainstMatrix(*this, a, Extreme::Min, Tolerance);
}
Variant clsMatrixComplex::MaxMCL(const clsLong& a, const Variant& Tolerance) {
    return extremesAgainstMatrix(*this, a, Extreme::Max, Tolerance);
}
// The number counts as a + 0i and is compared by squared modulus, so its sign plays no part:
// against 3 + 4i (25), MinNum(-2) picks -2 because 4 is smaller, and MaxNum(-6) picks -6 because
// 36 is larger.
Variant clsMatrixComplex::MinNum(double a, const Variant& Tolerance) const {
    return extremesAgainstValue(*this, {a, 0.0}, Extreme::Min, Tolerance);
}
Variant clsMatrixComplex::MaxNum(double a, const Variant& Tolerance) const {
    return extremesAgainstValue(*this, {a, 0.0}, Extreme::Max, Tolerance);
}
// Only the two parts of a are handed on, not the object itself.
Variant clsMatrixComplex::MinComplex(const clsComplex& a, const Variant& Tolerance) const {
    return extremesAgainstValue(*this, {a.Real, a.Image}, Extreme::Min, Tolerance);
}
Variant clsMatrixComplex::MaxComplex(const clsComplex& a, const Variant& Tolerance) const {
    return extremesAgainstValue(*this, {a.Real, a.Image}, Extreme::Max, Tolerance);
}

}  // namespace matrix
