// Elementwise extrema of the integer matrix against a complex number (core/ModulusExtrema).
#include "velmora/matrix/core/ModulusExtrema.h"
#include "velmora/matrix/core/clsComplex.h"
#include "velmora/matrix/long/clsLong.h"

namespace matrix {

runtime::Variant clsLong::MinComplexNum(const clsComplex& a, const runtime::Variant& Tolerance) const {
    return extremesAgainstValue(*this, {a.Real, a.Image}, Extreme::Min, Tolerance);
}
runtime::Variant clsLong::MaxComplexNum(const clsComplex& a, const runtime::Variant& Tolerance) const {
    return extremesAgainstValue(*this, {a.Real, a.Image}, Extreme::Max, Tolerance);
}

}  // namespace matrix
