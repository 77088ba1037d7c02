/*
 * Picks, position by position, the receiver's or the operand's complex value by comparing moduli.
 * ComplexValues first presents any of four matrix classes as real and imaginary parts, operandFits
 * checks the sizes, and modulusExtremes then fills a new complex matrix. The size check has to
 * come first for matrix operands, because the loop indexes the operand unchecked.
 */
#include "velmora/matrix/core/ModulusExtrema.h"

#include <algorithm>

#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/complexobj/clsMatrixComplex.h"
#include "velmora/matrix/core/NumericRoutines.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix {

namespace {

template <class T> Shape shapeOf(const Store<T>& s) { return {s.rows(), s.cols()}; }

}  // namespace

// Relies on the member order re_, im_, side_: im_ takes its length from re_, and side_ is built
// from both.
ComplexValues::ComplexValues(const clsMatrix& m)
    : re_(m.elements().values()), im_(re_.size(), 0.0), side_{shapeOf(m.elements()), re_, im_} {}

ComplexValues::ComplexValues(const clsLong& m)
    : re_(m.elements().values().begin(), m.elements().values().end()), im_(re_.size(), 0.0),
      side_{shapeOf(m.elements()), re_, im_} {}

ComplexValues::ComplexValues(const clsComplexMatrix& m) : side_(m.side(im_)) {}

ComplexValues::ComplexValues(const clsMatrixComplex& m)
    : re_(m.parts(&clsComplex::Real).values()), im_(m.parts(&clsComplex::Image).values()),
      side_{Shape{std::max(m.size1, 0), std::max(m.size2, 0)}, re_, im_} {}

runtime::Variant modulusExtremes(const ComplexSide& x, const ComplexSide& operand, Extreme which,
                                 const runtime::Variant& Tolerance) {
    const size_t n = x.shape.count();
    if (n == 0) return runtime::Variant(runtime::ObjectRef());
    const bool single = operand.shape.count() == 1;
    // The comparison result that lets the operand win: for Min, operand 3+4i (modulus 5) against
    // 6+0i gives -1 and is taken.
    const int16_t takes = which == Extreme::Min ? -1 : 1;
    const double tolerance = toleranceOf(Tolerance);
    ComplexParts out{x.shape, std::vector<double>(n), std::vector<double>(n)};
    for (size_t k = 0; k < n; ++k) {
        const size_t o = single ? 0 : k;
        const bool operandWins = compareComplexAbs(operand.re[o], operand.im[o], x.re[k], x.im[k], tolerance) == takes;
        out.re[k] = operandWins ? operand.re[o] : x.re[k];
        out.im[k] = operandWins ? operand.im[o] : x.im[k];
    }
    return runtime::Variant(runtime::ObjectRef(clsComplexMatrix::fromParts(std::move(out))));
}

bool operandFits(const MatrixObject& self, const ComplexSide& x, const MatrixObject& a, const ComplexSide& values) {
    // size1 and size2 are public and can be overwritten, so the shapes of the values are compared
    // as well.
    if (a.size1 == self.size1 && a.size2 == self.size2 && values.shape == x.shape) return true;
    showBox(msg::DimensionsMustAgree);
    return false;
}

}  // namespace matrix
