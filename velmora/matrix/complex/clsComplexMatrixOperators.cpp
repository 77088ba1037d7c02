// The arithmetic of the complex matrix: the typed variants, the conversion wrappers and the five
// operators. The element loops are the shared ones of core/ComplexArithmetic.h.
#include "velmora/matrix/complex/clsComplexMatrix.h"

#include "velmora/matrix/complexobj/clsMatrixComplex.h"
#include "velmora/matrix/core/Messages.h"
#include "velmora/matrix/core/OperatorDispatch.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix {

using Ref = std::shared_ptr<clsComplexMatrix>;

// An empty optional means the computation was refused, and it becomes a null Ref, so a null from
// an arithmetic variant says there is no result. Otherwise the two vectors are moved, not copied,
// into a newly created matrix.
Ref clsComplexMatrix::fromParts(std::optional<ComplexParts> parts) {
    if (!parts) return nullptr;
    auto result = create();
    const Shape shape = parts->shape;
    // Both stores are built with the same extent, so a later side() call on the result takes its
    // early return. The last argument carries a name in RedimPreserve; a computed result has none
    // to pass on.
    result->replaceBoth(Store<double>::ofValues(shape.rows, shape.cols, std::move(parts->re)),
                        Store<double>::ofValues(shape.rows, shape.cols, std::move(parts->im)), std::nullopt);
    return result;
}

// Gives the shared loops a view of this matrix whose shape is that of the real part. The returned
// side may refer to scratch and reads the stores in place, so the caller must keep both the vector
// and the matrix alive for as long as the side is used.
ComplexSide clsComplexMatrix::side(std::vector<double>& scratch) const {
    const Shape shape{re_.rows(), re_.cols()};
    // With equal extents nothing is copied and scratch stays as it was passed.
    if (im_.rows() == re_.rows() && im_.cols() == re_.cols()) return {shape, re_.values(), im_.values()};
    // The one-part builders can leave the parts of different extents.
    scratch.assign(shape.count(), 0.0);
    // Scratch is filled by columns: element (i, j), counted from 1, goes to (j - 1) * rows + (i -
    // 1). With a 1 x 3 real part and a 2 x 2 imaginary part, imaginary (1, 2) lands at index 1,
    // while (1, 3) is not found and keeps the 0 from assign. The casts come before the
    // multiplication so that it is not done in 32 bits.
    for (int32_t j = 1; j <= shape.cols; ++j)
        for (int32_t i = 1; i <= shape.rows; ++i)
            if (const double* v = im_.find(i, j))
                scratch[static_cast<size_t>(j - 1) * static_cast<size_t>(shape.rows) + static_cast<size_t>(i - 1)] = *v;
    return {shape, re_.values(), scratch};
}

namespace {

// The template parameter lets complex, real, integer and scalar sides reach the shared loop in
// their own types. The message is handed down for the case where the shapes do not pair; the loop
// then returns no parts and the caller gets null. A 1 x 1 receiver stretches over a larger
// operand: 5 + i minus the row 1, 2, 3 gives 4 + i, 3 + i, 2 + i.
template <class Right>
Ref elementwiseOf(const clsComplexMatrix& self, ElementOp op, const Right& right, std::string_view sizeMessage) {
    // Must be declared outside the call, because the receiver's side may point into it until the
    // loop has finished.
    std::vector<double> scratch;
    return clsComplexMatrix::fromParts(elementwise(op, self.side(scratch), right, sizeMessage));
}

// Takes no size message, unlike elementwiseOf; a refused product still arrives as an empty
// optional and leaves as null.
template <class Right> Ref productOf(const clsComplexMatrix& self, const Right& right) {
    std::vector<double> scratch;
    return clsComplexMatrix::fromParts(matrixProduct(self.side(scratch), right));
}

// A complex matrix operand as a right side (its own scratch for misaligned imaginary parts).
struct OperandSide {
    // Must stay declared before side: members are initialised in declaration order, and the
    // initialiser of side writes into this vector.
    std::vector<double> scratch;
    ComplexSide side;
    // The variants build this as a temporary inside the call's argument list. It lives to the end
    // of that full expression, so the scratch outlasts the loop that reads it.
    explicit OperandSide(const clsComplexMatrix& a) : side(a.side(scratch)) {}
};

// A complex number takes part as a scalar side with both parts, so no 1 x 1 matrix is built for
// it.
ComplexSide numberSide(const clsComplex& a) { return scalarSide(a.Real, a.Image); }

// The filling method's return value is what keeps the new matrix alive, since the pointer from
// create() is a temporary. The wrappers dereference it in the same expression that computes the
// result.
Ref converted(const clsMatrixComplex& a) { return clsComplexMatrix::create()->CopyObject_mc(a); }
Ref convertedComplex(const runtime::Array& a) { return clsComplexMatrix::create()->SetComplexArray(a); }
std::shared_ptr<clsMatrix> convertedReal(const runtime::Array& a) { return clsMatrix::create()->SetRealAll(a, ""); }
std::shared_ptr<clsLong> convertedLong(const runtime::Array& a) { return clsLong::create()->SetRealAll(a, ""); }

// The product wrappers hand back a never-filled matrix after the size box, not "no object".
Ref orUnfilled(Ref product) { return product ? product : clsComplexMatrix::create(); }

}  // namespace

// Matrix product.
Ref clsComplexMatrix::MtimesC(const clsComplexMatrix& a) const { return productOf(*this, OperandSide(a).side); }
// The real elements go in as a real side, without first making a complex matrix of the operand.
Ref clsComplexMatrix::MtimesR(const clsMatrix& a) const { return productOf(*this, realSide(a.elements())); }
// Integer elements are combined as doubles: 1 + i times 2147483647 gives 2147483647 in both parts.
Ref clsComplexMatrix::MtimesL(const clsLong& a) const { return productOf(*this, realSide(a.elements())); }
// A scalar side has no inner size to match, so this scales a receiver of any filled shape.
Ref clsComplexMatrix::MtimesNum(double a) const { return productOf(*this, scalarSide(a)); }
Ref clsComplexMatrix::MtimesComplexNum(const clsComplex& a) const { return productOf(*this, numberSide(a)); }

// Elementwise product.
Ref clsComplexMatrix::TimesC(const clsComplexMatrix& a) const {
    return elementwiseOf(*this, ElementOp::Times, OperandSide(a).side, msg::TimesSize);
}
// A 1 x 1 operand multiplies each element of the receiver; a row against a column of the same
// length is refused, not expanded.
Ref clsComplexMatrix::TimesR(const clsMatrix& a) const {
    return elementwiseOf(*this, ElementOp::Times, realSide(a.elements()), msg::TimesSize);
}
Ref clsComplexMatrix::TimesL(const clsLong& a) const {
    return elementwiseOf(*this, ElementOp::Times, realSide(a.elements()), msg::TimesSize);
}
Ref clsComplexMatrix::TimesNum(double a) const { return elementwiseOf(*this, ElementOp::Times, scalarSide(a), msg::TimesSize); }
Ref clsComplexMatrix::TimesComplexNum(const clsComplex& a) const {
    return elementwiseOf(*this, ElementOp::Times, numberSide(a), msg::TimesSize);
}

// Sum.
Ref clsComplexMatrix::PlusC(const clsComplexMatrix& a) const {
    return elementwiseOf(*this, ElementOp::Plus, OperandSide(a).side, msg::PlusSize);
}
// Only the real parts change: 3 - i plus 2 gives 5 - i.
Ref clsComplexMatrix::PlusR(const clsMatrix& a) const {
    return elementwiseOf(*this, ElementOp::Plus, realSide(a.elements()), msg::PlusSize);
}
Ref clsComplexMatrix::PlusL(const clsLong& a) const {
    return elementwiseOf(*this, ElementOp::Plus, realSide(a.elements()), msg::PlusSize);
}
Ref clsComplexMatrix::PlusNum(double a) const { return elementwiseOf(*this, ElementOp::Plus, scalarSide(a), msg::PlusSize); }
Ref clsComplexMatrix::PlusComplexNum(const clsComplex& a) const {
    return elementwiseOf(*this, ElementOp::Plus, numberSide(a), msg::PlusSize);
}

// Difference: always the receiver minus the operand.
Ref clsComplexMatrix::MinusC(const clsComplexMatrix& a) const {
    return elementwiseOf(*this, ElementOp::Minus, OperandSide(a).side, msg::MinusSize);
}
Ref clsComplexMatrix::MinusR(const clsMatrix& a) const {
    return elementwiseOf(*this, ElementOp::Minus, realSide(a.elements()), msg::MinusSize);
}
// The subtraction is done in doubles, so i minus -2147483648 gives 2147483648 + i, a real part
// that 32 bits could not hold.
Ref clsComplexMatrix::MinusL(const clsLong& a) const {
    return elementwiseOf(*this, ElementOp::Minus, realSide(a.elements()), msg::MinusSize);
}
Ref clsComplexMatrix::MinusNum(double a) const { return elementwiseOf(*this, ElementOp::Minus, scalarSide(a), msg::MinusSize); }
Ref clsComplexMatrix::MinusComplexNum(const clsComplex& a) const {
    return elementwiseOf(*this, ElementOp::Minus, numberSide(a), msg::MinusSize);
}

// Elementwise quotient: the receiver is the dividend.
Ref clsComplexMatrix::RdivideC(const clsComplexMatrix& a) const {
    return elementwiseOf(*this, ElementOp::Rdivide, OperandSide(a).side, msg::RdivideSize);
}
// Not interchangeable with RdivideC for tiny divisors. 1 / 1e-170 gives 1e170 here, while the same
// value as a complex divisor counts as zero, because its square, 1e-340, underflows to 0.
Ref clsComplexMatrix::RdivideR(const clsMatrix& a) const {
    return elementwiseOf(*this, ElementOp::Rdivide, realSide(a.elements()), msg::RdivideSize);
}
Ref clsComplexMatrix::RdivideL(const clsLong& a) const {
    return elementwiseOf(*this, ElementOp::Rdivide, realSide(a.elements()), msg::RdivideSize);
}
// Negative zero counts as a zero divisor too and gives 1e306 + 0i, whatever the sign of the
// dividend.
Ref clsComplexMatrix::RdivideNum(double a) const {
    return elementwiseOf(*this, ElementOp::Rdivide, scalarSide(a), msg::RdivideSize);
}
// Worked example: (1 + 2i) / (3 + 4i) has the divisor's squared modulus 25, so the parts are (3 +
// 8) / 25 = 0.44 and (6 - 4) / 25 = 0.08.
Ref clsComplexMatrix::RdivideComplexNum(const clsComplex& a) const {
    return elementwiseOf(*this, ElementOp::Rdivide, numberSide(a), msg::RdivideSize);
}

// Conversion wrappers.
Ref clsComplexMatrix::MtimesMC(const clsMatrixComplex& a) const { return orUnfilled(MtimesC(*converted(a))); }
Ref clsComplexMatrix::MtimesCArray(const runtime::Array& a) const { return orUnfilled(MtimesC(*convertedComplex(a))); }
Ref clsComplexMatrix::MtimesRArray(const runtime::Array& a) const { return orUnfilled(MtimesR(*convertedReal(a))); }
Ref clsComplexMatrix::MtimesLArray(const runtime::Array& a) const { return orUnfilled(MtimesL(*convertedLong(a))); }
// From here on the wrappers do not use orUnfilled, so a size mismatch reaches the caller as null
// and must be tested for.
Ref clsComplexMatrix::TimesMC(const clsMatrixComplex& a) const { return TimesC(*converted(a)); }
Ref clsComplexMatrix::TimesCArray(const runtime::Array& a) const { return TimesC(*convertedComplex(a)); }
Ref clsComplexMatrix::TimesRArray(const runtime::Array& a) const { return TimesR(*convertedReal(a)); }
Ref clsComplexMatrix::TimesLArray(const runtime::Array& a) const { return TimesL(*convertedLong(a)); }
Ref clsComplexMatrix::PlusMC(const clsMatrixComplex& a) const { return PlusC(*converted(a)); }
Ref clsComplexMatrix::PlusCArray(const runtime::Array& a) const { return PlusC(*convertedComplex(a)); }
Ref clsComplexMatrix::PlusRArray(const runtime::Array& a) const { return PlusR(*convertedReal(a)); }
Ref clsComplexMatrix::PlusLArray(const runtime::Array& a) const { return PlusL(*convertedLong(a)); }
Ref clsComplexMatrix::MinusMC(const clsMatrixComplex& a) const { return MinusC(*converted(a)); }
Ref clsComplexMatrix::MinusCArray(const runtime::Array& a) const { return MinusC(*convertedComplex(a)); }
Ref clsComplexMatrix::MinusRArray(const runtime::Array& a) const { return MinusR(*convertedReal(a)); }
Ref clsComplexMatrix::MinusLArray(const runtime::Array& a) const { return MinusL(*convertedLong(a)); }
// Only the operand is converted, so the receiver is still the dividend.
Ref clsComplexMatrix::RdivideMC(const clsMatrixComplex& a) const { return RdivideC(*converted(a)); }
Ref clsComplexMatrix::RdivideCArray(const runtime::Array& a) const { return RdivideC(*convertedComplex(a)); }
Ref clsComplexMatrix::RdivideRArray(const runtime::Array& a) const { return RdivideR(*convertedReal(a)); }
Ref clsComplexMatrix::RdivideLArray(const runtime::Array& a) const { return RdivideL(*convertedLong(a)); }

// Operators.
using C = clsComplexMatrix;

// The order of the member pointers is part of the contract. The three array variants have the same
// signature, so only their position tells the dispatcher which is which; swapping two of them
// would still compile.
runtime::Variant C::MTimes(const runtime::Variant& obj) const {
    return dispatchMembers<&C::MtimesComplexNum, &C::MtimesNum, &C::MtimesR, &C::MtimesL, &C::MtimesC, &C::MtimesMC,
                           &C::MtimesLArray, &C::MtimesRArray, &C::MtimesCArray>(*this, obj);
}
runtime::Variant C::Times(const runtime::Variant& obj) const {
    return dispatchMembers<&C::TimesComplexNum, &C::TimesNum, &C::TimesR, &C::TimesL, &C::TimesC, &C::TimesMC,
                           &C::TimesLArray, &C::TimesRArray, &C::TimesCArray>(*this, obj);
}
runtime::Variant C::Plus(const runtime::Variant& obj) const {
    return dispatchMembers<&C::PlusComplexNum, &C::PlusNum, &C::PlusR, &C::PlusL, &C::PlusC, &C::PlusMC,
                           &C::PlusLArray, &C::PlusRArray, &C::PlusCArray>(*this, obj);
}
// An empty Variant acts as the number 0 and the text "2" as the number 2, so 3 minus these gives 3
// and 1.
runtime::Variant C::Minus(const runtime::Variant& obj) const {
    return dispatchMembers<&C::MinusComplexNum, &C::MinusNum, &C::MinusR, &C::MinusL, &C::MinusC, &C::MinusMC,
                           &C::MinusLArray, &C::MinusRArray, &C::MinusCArray>(*this, obj);
}
// A null from a variant comes out as an object Variant holding no object, while an operand of an
// unsupported kind gives an empty Variant. Callers can tell the two apart.
runtime::Variant C::Rdivide(const runtime::Variant& obj) const {
    return dispatchMembers<&C::RdivideComplexNum, &C::RdivideNum, &C::RdivideR, &C::RdivideL, &C::RdivideC,
                           &C::RdivideMC, &C::RdivideLArray, &C::RdivideRArray, &C::RdivideCArray>(*this, obj);
}

}  // namespace matrix
