#pragma once
// Elementwise extrema by modulus, the one procedure behind every class's Min and Max members
// against an operand whose result is a complex matrix: at every position the receiver's element,
// or the operand's value where CompareComplexAbs (operand first, Tolerance on squared moduli)
// finds it smaller (Min) or larger (Max). Moduli equal within Tolerance keep the receiver's element.
#include <vector>

#include "runtime/Variant.h"
#include "velmora/matrix/core/ComplexArithmetic.h"
#include "velmora/matrix/core/ComplexReductions.h"
#include "velmora/matrix/core/MatrixObject.h"

namespace matrix {

class clsMatrix;
class clsLong;
class clsComplexMatrix;
class clsMatrixComplex;

// A matrix's values position by position as a complex side: a complex matrix's parts read in
// place, the other classes' values held here (real and integer elements exactly as doubles with
// imaginary part 0, an empty slot of a complex-object matrix as 0 + 0i).
class ComplexValues {
public:
    explicit ComplexValues(const clsMatrix& m);
    explicit ComplexValues(const clsLong& m);
    explicit ComplexValues(const clsComplexMatrix& m);
    explicit ComplexValues(const clsMatrixComplex& m);
    ComplexValues(const ComplexValues&) = delete;
    ComplexValues& operator=(const ComplexValues&) = delete;

    const ComplexSide& side() const { return side_; }

private:
    std::vector<double> re_, im_;
    ComplexSide side_;
};

// x against `operand`, which has x's shape or is 1 x 1 and stands for every position: a new complex
// matrix of x's shape (also when every imaginary part is 0) inside the value; no object when x has
// no elements.
runtime::Variant modulusExtremes(const ComplexSide& x, const ComplexSide& operand, Extreme which,
                                 const runtime::Variant& Tolerance);

// False, after "Matrix dimensions must agree.", when a's size1 or size2, or the shape its values
// really have, differs from the receiver's. A 1 x 1 operand is not spread over a larger receiver.
bool operandFits(const MatrixObject& self, const ComplexSide& x, const MatrixObject& a, const ComplexSide& values);

// Against a matrix operand of the receiver's size; otherwise the receiver itself inside the value.
template <class Self, class Operand>
runtime::Variant extremesAgainstMatrix(Self& self, const Operand& a, Extreme which, const runtime::Variant& Tolerance) {
    const ComplexValues x(self), values(a);
    if (!operandFits(self, x.side(), a, values.side())) return runtime::Variant(runtime::ObjectRef(self.shared_from_this()));
    return modulusExtremes(x.side(), values.side(), which, Tolerance);
}

// Against one value at every position.
template <class Self>
runtime::Variant extremesAgainstValue(const Self& self, Cx value, Extreme which, const runtime::Variant& Tolerance) {
    return modulusExtremes(ComplexValues(self).side(), scalarSide(value.re, value.im), which, Tolerance);
}

}  // namespace matrix
