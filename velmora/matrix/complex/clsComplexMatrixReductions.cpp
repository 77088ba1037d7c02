// Reductions of the complex matrix by modulus and by truth (the loops are in core/ComplexReductions).
#include "velmora/matrix/complex/clsComplexMatrix.h"

#include "velmora/matrix/core/ComplexReductions.h"
#include "velmora/matrix/long/clsLong.h"

namespace matrix {

namespace {
using Ref = std::shared_ptr<clsComplexMatrix>;
using runtime::Variant;

// The receiver's elements read in place (scratch holds misaligned imaginary parts).
struct Elements {
    // Declared before side because the constructor fills it while side is being initialised; the
    // other order would write into a vector not yet constructed.
    std::vector<double> scratch;
    ComplexSide side;
    explicit Elements(const clsComplexMatrix& m) : side(m.side(scratch)) {}
};
}  // namespace

// The temporary Elements lives until extremeNumber has returned, so the view stays valid during
// the search. The result is one number for the whole matrix, unlike MinDim.
std::shared_ptr<clsComplex> clsComplexMatrix::Min(const Variant& Tolerance) const {
    return extremeNumber(Elements(*this).side, Extreme::Min, Tolerance);
}
std::shared_ptr<clsComplex> clsComplexMatrix::Max(const Variant& Tolerance) const {
    return extremeNumber(Elements(*this).side, Extreme::Max, Tolerance);
}
Ref clsComplexMatrix::Minmax(const Variant& Tolerance) const { return minmaxMatrix(Elements(*this).side, Tolerance); }

namespace {
// The extremes as a new matrix; nothing for an empty receiver, and `unchanged` set (and nothing)
// where the receiver is its own result.
Ref extremesOf(const clsComplexMatrix& self, Extreme which, const Variant& Tolerance, const Variant& dimention,
               bool& unchanged) {
    // A named object, not a temporary, because its side is read by more than one statement.
    const Elements e(self);
    // Leaves with unchanged still false, so MinDim and MaxDim return null for an empty receiver
    // and not the receiver itself.
    if (e.side.shape.count() == 0) return nullptr;
    DimensionExtremes found = extremesAlong(e.side, which, Tolerance, dimention);
    unchanged = found.unchanged;
    return unchanged ? nullptr : clsComplexMatrix::fromParts(std::move(found.values));
}
}  // namespace

// The result may be the receiver itself and not a copy, in which case a later change to it changes
// this matrix as well. That is also why the method is not const.
Ref clsComplexMatrix::MinDim(const Variant& Tolerance, const Variant& dimention) {
    bool unchanged = false;
    Ref found = extremesOf(*this, Extreme::Min, Tolerance, dimention, unchanged);
    return unchanged ? selfAs<clsComplexMatrix>() : found;
}
Ref clsComplexMatrix::MaxDim(const Variant& Tolerance, const Variant& dimention) {
    bool unchanged = false;
    Ref found = extremesOf(*this, Extreme::Max, Tolerance, dimention, unchanged);
    return unchanged ? selfAs<clsComplexMatrix>() : found;
}
// Runs on the same view as MinDim but returns positions, as an integer matrix.
std::shared_ptr<clsLong> clsComplexMatrix::MinIndex(const Variant& Tolerance, const Variant& dimention) const {
    return positionsMatrix(Elements(*this).side, Extreme::Min, Tolerance, dimention);
}
std::shared_ptr<clsLong> clsComplexMatrix::MaxIndex(const Variant& Tolerance, const Variant& dimention) const {
    return positionsMatrix(Elements(*this).side, Extreme::Max, Tolerance, dimention);
}

// The flag picks the test: true asks whether all elements hold, false, as in AnyObj, whether any
// does.
std::shared_ptr<clsLong> clsComplexMatrix::All(const Variant& dimention) const {
    return truthMatrix(Elements(*this).side, true, dimention);
}
std::shared_ptr<clsLong> clsComplexMatrix::AnyObj(const Variant& dimention) const {
    return truthMatrix(Elements(*this).side, false, dimention);
}
// Folds the whole matrix into one integer, so there is no dimension argument.
int32_t clsComplexMatrix::AllAll() const { return truthOfAll(Elements(*this).side, true); }
int32_t clsComplexMatrix::AnyAny() const { return truthOfAll(Elements(*this).side, false); }

}  // namespace matrix
