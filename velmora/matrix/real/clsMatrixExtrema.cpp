// Elementwise extrema of the real matrix against a complex number (core/ModulusExtrema).
#include "velmora/matrix/core/ModulusExtrema.h"
#include "velmora/matrix/core/clsComplex.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix {

runtime::Variant clsMatrix::MinComplexNum(const clsComplex& a, const runtime::Variant& Tolerance) const {
    return extremesAgainstValue(*this, {a.Real, a.Image}, Extreme::Min, Tolerance);
}
runtime::Variant clsMatrix::MaxComplexNum(const clsComplex& a, const runtime::Variant& Tolerance) const {
    return extremesAgainstValue(*this, {a.Real, a.Image}, Extreme::Max, Tolerance);
}

}  // namespace matrix
