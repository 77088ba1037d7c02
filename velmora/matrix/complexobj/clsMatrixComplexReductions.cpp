// Reductions of the complex-object matrix by modulus and by truth, on copies of its parts (an empty
// slot reads 0 + 0i); the loops are in core/ComplexReductions.
#include "velmora/matrix/complexobj/clsMatrixComplex.h"

#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/core/ComplexReductions.h"
#include "velmora/matrix/long/clsLong.h"

namespace matrix {

namespace {
using runtime::Variant;

// The stores re and im must stay declared before side: members are initialised in declaration
// order, and side is built from their values.
struct Elements {
    Store<double> re, im;
    ComplexSide side;
    explicit Elements(const clsMatrixComplex& m)
        : re(m.parts(&clsComplex::Real)), im(m.parts(&clsComplex::Image)),
          side{Shape{re.rows(), re.cols()}, re.values(), im.values()} {}
};

std::shared_ptr<clsComplexMatrix> extremesOf(const clsMatrixComplex& self, Extreme which, const Variant& Tolerance,
                                             const Variant& dimention) {
    // A named local, because the stores are needed again after the reduction when the receiver
    // comes back unreduced.
    const Elements e(self);
    // A matrix without elements has no extreme along a dimension, so null is returned before the
    // reduction runs.
    if (e.side.shape.count() == 0) return nullptr;
    DimensionExtremes found = extremesAlong(e.side, which, Tolerance, dimention);
    // An unreduced receiver comes back as a new complex matrix of its values.
    if (found.unchanged) return clsComplexMatrix::fromStores(e.re, e.im);
    // The reduced values are moved out of found, which is not used afterwards.
    return clsComplexMatrix::fromParts(std::move(found.values));
}
}  // namespace

std::shared_ptr<clsComplex> clsMatrixComplex::Min(const Variant& Tolerance) const {
    // The temporary Elements lives until the end of the full expression, so its side stays valid
    // for the whole call; the other one-line reductions here rely on the same rule.
    return extremeNumber(Elements(*this).side, Extreme::Min, Tolerance);
}
std::shared_ptr<clsComplex> clsMatrixComplex::Max(const Variant& Tolerance) const {
    return extremeNumber(Elements(*this).side, Extreme::Max, Tolerance);
}
std::shared_ptr<clsComplexMatrix> clsMatrixComplex::Minmax(const Variant& Tolerance) const {
    return minmaxMatrix(Elements(*this).side, Tolerance);
}
std::shared_ptr<clsComplexMatrix> clsMatrixComplex::MinDim(const Variant& Tolerance, const Variant& dimention) const {
    return extremesOf(*this, Extreme::Min, Tolerance, dimention);
}
std::shared_ptr<clsComplexMatrix> clsMatrixComplex::MaxDim(const Variant& Tolerance, const Variant& dimention) const {
    return extremesOf(*this, Extreme::Max, Tolerance, dimention);
}
std::shared_ptr<clsLong> clsMatrixComplex::MinIndex(const Variant& Tolerance, const Variant& dimention) const {
    // Gives where the extremes are, as a long matrix, while MinDim gives the extreme values
    // themselves.
    return positionsMatrix(Elements(*this).side, Extreme::Min, Tolerance, dimention);
}
std::shared_ptr<clsLong> clsMatrixComplex::MaxIndex(const Variant& Tolerance, const Variant& dimention) const {
    return positionsMatrix(Elements(*this).side, Extreme::Max, Tolerance, dimention);
}
std::shared_ptr<clsLong> clsMatrixComplex::All(const Variant& dimention) const {
    // The flag picks the test: true is the all test, and false, passed by AnyObj, the any test.
    return truthMatrix(Elements(*this).side, true, dimention);
}
std::shared_ptr<clsLong> clsMatrixComplex::AnyObj(const Variant& dimention) const {
    return truthMatrix(Elements(*this).side, false, dimention);
}
// Takes the whole matrix at once and returns a plain integer instead of a long matrix.
int32_t clsMatrixComplex::AllAll() const { return truthOfAll(Elements(*this).side, true); }
int32_t clsMatrixComplex::AnyAny() const { return truthOfAll(Elements(*this).side, false); }

}  // namespace matrix
