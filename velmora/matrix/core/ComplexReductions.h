#pragma once
// Reductions of a complex matrix by modulus and by truth, shared by the complex and the
// complex-object matrices: both hand in their elements as a ComplexSide (column by column). Moduli
// are ordered by CompareComplexAbs (squared moduli within Tolerance); a running extreme is replaced
// only on a strict win, so of equal extremes the first in scan order stays.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/Variant.h"
#include "velmora/matrix/core/ComplexArithmetic.h"
#include "velmora/matrix/core/ComplexMath.h"

namespace matrix {

// Which extreme a reduction looks for.
enum class Extreme { Min, Max };

// The element of smallest (largest) modulus, rows in the outer loop. The side must hold elements.
Cx extremeOf(const ComplexSide& s, Extreme which, const runtime::Variant& Tolerance);

// Both extremes: a row or a column in pairs (three comparisons per two elements), any other matrix
// by a plain scan.
std::pair<Cx, Cx> minmaxOf(const ComplexSide& s, const runtime::Variant& Tolerance);

// The extremes along a dimension, one per column (or row), and their positions within it.
struct DimensionExtremes {
    bool unchanged = false;  // a row with dimention 1, a column with 2: the elements themselves
    ComplexParts values;     // empty when unchanged
    Store<int32_t> positions;
};
// dimention omitted: 2 for one row, else 1. Every column (row) starts its running extreme afresh.
DimensionExtremes extremesAlong(const ComplexSide& s, Extreme which, const runtime::Variant& Tolerance,
                                const runtime::Variant& dimention);

// 1 where every (some) element of a column or row is non-zero (either part unequal to 0).
Store<int32_t> truthAlong(const ComplexSide& s, bool every, const runtime::Variant& dimention);
// 1 when every (some) element is non-zero; an empty side gives 1 (every) and 0 (some).
int32_t truthOfAll(const ComplexSide& s, bool every);

// The members' results, for a side that may be empty (no object then).
class clsComplex;
class clsComplexMatrix;
class clsLong;
std::shared_ptr<clsComplex> extremeNumber(const ComplexSide& s, Extreme which, const runtime::Variant& Tolerance);
std::shared_ptr<clsComplexMatrix> minmaxMatrix(const ComplexSide& s, const runtime::Variant& Tolerance);
std::shared_ptr<clsLong> positionsMatrix(const ComplexSide& s, Extreme which, const runtime::Variant& Tolerance,
                                         const runtime::Variant& dimention);
std::shared_ptr<clsLong> truthMatrix(const ComplexSide& s, bool every, const runtime::Variant& dimention);

}  // namespace matrix
