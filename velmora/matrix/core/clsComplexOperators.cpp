// The arithmetic of one complex number against every kind of operand: the number is a 1 x 1 left
// side of the shared element loops (core/ComplexArithmetic.h), so a matrix or array operand gives
// a result of the operand's shape. The number's members show no size box: the only operand that
// cannot pair with it is one without elements, which gives no object.
#include "velmora/matrix/core/clsComplex.h"

#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/complexobj/clsMatrixComplex.h"
#include "velmora/matrix/core/OperatorDispatch.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix {

using MatrixRef = std::shared_ptr<clsComplexMatrix>;

namespace {

// A number's result: the one element of a 1 x 1 result.
template <class Right>
ComplexRef numberOf(const clsComplex& z, ElementOp op, const Right& right, ZeroDivisorRule zero = {}) {
    // The right side is a 1 x 1 scalar side for the callers here, so element 0 is the whole
    // result. For 3 + 4i times 2 the parts come back as 6 and 8. The result is tested before use,
    // since elementwise can return no parts.
    const auto parts = elementwise(op, scalarSide(z.Real, z.Image), right, {}, zero);
    return parts ? clsComplex::create(parts->re[0], parts->im[0]) : nullptr;
}

// Like numberOf, but the result keeps the operand's shape. There is no test here: when elementwise
// returns no parts, that absence is passed on to fromParts.
template <class Right>
MatrixRef matrixOf(const clsComplex& z, ElementOp op, const Right& right, ZeroDivisorRule zero = {}) {
    return clsComplexMatrix::fromParts(elementwise(op, scalarSide(z.Real, z.Image), right, {}, zero));
}

MatrixRef withMatrix(const clsComplex& z, ElementOp op, const clsComplexMatrix& a) {
    // Lent to side as working room for the operand's values; declared here so that it outlives the
    // matrixOf call that reads them.
    std::vector<double> scratch;
    return matrixOf(z, op, a.side(scratch));
}

MatrixRef withObjects(const clsComplex& z, ElementOp op, const clsMatrixComplex& a) {
    // The objects' parts are gathered into two stores first, because the element loops read plain
    // sequences of doubles. Both stores must stay alive until matrixOf returns.
    const Store<double> re = a.parts(&clsComplex::Real), im = a.parts(&clsComplex::Image);
    return matrixOf(z, op, ComplexSide{{re.rows(), re.cols()}, re.values(), im.values()});
}

// Arrays renumbered from 1 by the filling rule (a one-row array gives a one-row result).
MatrixRef withComplexArray(const clsComplex& z, ElementOp op, const runtime::Array& a) {
    // The array is loaded into a temporary clsComplexMatrix and then takes the same path as a
    // matrix operand, including its rule for zero divisors. The temporary lasts until the end of
    // this statement, which covers the whole calculation.
    return withMatrix(z, op, *clsComplexMatrix::create()->SetComplexArray(a));
}
// T is the type the array's elements are read as: int32_t for the LArray members and double for
// the RArray members. The zero rule matters only for Rdivide; the other operations leave it at its
// default.
template <class T>
MatrixRef withRealArray(const clsComplex& z, ElementOp op, const runtime::Array& a, ZeroDivisorRule zero = {}) {
    const Store<T> values = Store<T>::fromArray(a);
    return matrixOf(z, op, realSide(values), zero);
}

// An integer array divisor of zero gives 1e306 in both parts.
constexpr ZeroDivisorRule IntegerArrayZero{1e306, 1e306};
// A complex number divisor is zero only when both its parts are.
constexpr ZeroDivisorRule NumberZero{1e306, 0.0, true};

}  // namespace

// Products (the elementwise product of a number is the same scaling).
ComplexRef clsComplex::MtimesComplexNum(const clsComplex& obj) const {
    // The full complex product: 1 + 2i times 3 + 4i gives (3 - 8) + (4 + 6)i = -5 + 10i.
    return numberOf(*this, ElementOp::Times, scalarSide(obj.Real, obj.Image));
}
ComplexRef clsComplex::MtimesNum(double obj) const {
    // With one argument scalarSide describes a real operand, so both parts of the number are
    // scaled by the same factor.
    return numberOf(*this, ElementOp::Times, scalarSide(obj));
}
// Scales each element by the number; no row-by-column product is involved, which is why the Times
// members can forward to these.
MatrixRef clsComplex::MtimesR(const clsMatrix& obj) const { return matrixOf(*this, ElementOp::Times, realSide(obj.elements())); }
MatrixRef clsComplex::MtimesL(const clsLong& obj) const { return matrixOf(*this, ElementOp::Times, realSide(obj.elements())); }
MatrixRef clsComplex::MtimesC(const clsComplexMatrix& obj) const { return withMatrix(*this, ElementOp::Times, obj); }
MatrixRef clsComplex::MtimesMC(const clsMatrixComplex& obj) const { return withObjects(*this, ElementOp::Times, obj); }
MatrixRef clsComplex::MtimesLArray(const runtime::Array& obj) const {
    return withRealArray<int32_t>(*this, ElementOp::Times, obj);
}
MatrixRef clsComplex::MtimesRArray(const runtime::Array& obj) const {
    return withRealArray<double>(*this, ElementOp::Times, obj);
}
MatrixRef clsComplex::MtimesCArray(const runtime::Array& obj) const {
    return withComplexArray(*this, ElementOp::Times, obj);
}

// Sums.
ComplexRef clsComplex::PlusComplexNum(const clsComplex& obj) const {
    return numberOf(*this, ElementOp::Plus, scalarSide(obj.Real, obj.Image));
}
ComplexRef clsComplex::PlusNum(double obj) const {
    // Only the real part moves: 3 + 4i plus 2 gives 5 + 4i.
    return numberOf(*this, ElementOp::Plus, scalarSide(obj));
}
// The number is added to every element, not just to the diagonal: 1 + 2i plus the row 10, 20 gives
// 11 + 2i, 21 + 2i.
MatrixRef clsComplex::PlusR(const clsMatrix& obj) const { return matrixOf(*this, ElementOp::Plus, realSide(obj.elements())); }
MatrixRef clsComplex::PlusL(const clsLong& obj) const { return matrixOf(*this, ElementOp::Plus, realSide(obj.elements())); }
MatrixRef clsComplex::PlusC(const clsComplexMatrix& obj) const { return withMatrix(*this, ElementOp::Plus, obj); }
MatrixRef clsComplex::PlusMC(const clsMatrixComplex& obj) const { return withObjects(*this, ElementOp::Plus, obj); }
MatrixRef clsComplex::PlusLArray(const runtime::Array& obj) const {
    return withRealArray<int32_t>(*this, ElementOp::Plus, obj);
}
MatrixRef clsComplex::PlusRArray(const runtime::Array& obj) const {
    return withRealArray<double>(*this, ElementOp::Plus, obj);
}
MatrixRef clsComplex::PlusCArray(const runtime::Array& obj) const { return withComplexArray(*this, ElementOp::Plus, obj); }

// Differences.
ComplexRef clsComplex::MinusComplexNum(const clsComplex& obj) const {
    // The receiver is the left side in numberOf and matrixOf alike. For differences and quotients
    // this order decides the result: 1 + 2i minus 3 gives -2 + 2i, not 2 - 2i.
    return numberOf(*this, ElementOp::Minus, scalarSide(obj.Real, obj.Image));
}
ComplexRef clsComplex::MinusNum(double obj) const {
    return numberOf(*this, ElementOp::Minus, scalarSide(obj));
}
// Each element is taken away from the number: 5 + 0i minus the row 1, 7 gives 4, -2 as real parts.
MatrixRef clsComplex::MinusR(const clsMatrix& obj) const { return matrixOf(*this, ElementOp::Minus, realSide(obj.elements())); }
MatrixRef clsComplex::MinusL(const clsLong& obj) const { return matrixOf(*this, ElementOp::Minus, realSide(obj.elements())); }
MatrixRef clsComplex::MinusC(const clsComplexMatrix& obj) const { return withMatrix(*this, ElementOp::Minus, obj); }
MatrixRef clsComplex::MinusMC(const clsMatrixComplex& obj) const { return withObjects(*this, ElementOp::Minus, obj); }
MatrixRef clsComplex::MinusLArray(const runtime::Array& obj) const {
    return withRealArray<int32_t>(*this, ElementOp::Minus, obj);
}
MatrixRef clsComplex::MinusRArray(const runtime::Array& obj) const {
    return withRealArray<double>(*this, ElementOp::Minus, obj);
}
MatrixRef clsComplex::MinusCArray(const runtime::Array& obj) const {
    return withComplexArray(*this, ElementOp::Minus, obj);
}

// Quotients.
ComplexRef clsComplex::RdivideComplexNum(const clsComplex& obj) const {
    // NumberZero keeps a tiny divisor from counting as zero. With both parts 1e-200 the squared
    // modulus underflows to 0 in doubles, yet the parts are not 0, so the division is still
    // carried out. The matrix and array members below do not pass this rule.
    return numberOf(*this, ElementOp::Rdivide, scalarSide(obj.Real, obj.Image), NumberZero);
}
ComplexRef clsComplex::RdivideNum(double obj) const {
    // The default rule applies: a divisor of 0 gives 1e306 + 0i.
    return numberOf(*this, ElementOp::Rdivide, scalarSide(obj));
}
MatrixRef clsComplex::RdivideR(const clsMatrix& obj) const {
    return matrixOf(*this, ElementOp::Rdivide, realSide(obj.elements()));
}
// A clsLong divisor keeps the default rule, so its zero elements give 1e306 + 0i, unlike those of
// an integer array in RdivideLArray.
MatrixRef clsComplex::RdivideL(const clsLong& obj) const {
    return matrixOf(*this, ElementOp::Rdivide, realSide(obj.elements()));
}
MatrixRef clsComplex::RdivideC(const clsComplexMatrix& obj) const { return withMatrix(*this, ElementOp::Rdivide, obj); }
MatrixRef clsComplex::RdivideMC(const clsMatrixComplex& obj) const { return withObjects(*this, ElementOp::Rdivide, obj); }
MatrixRef clsComplex::RdivideLArray(const runtime::Array& obj) const {
    // Dividing 3 + 4i by the integer array 2, 0 gives 1.5 + 2i and then 1e306 + 1e306i. This is
    // the one member that passes IntegerArrayZero.
    return withRealArray<int32_t>(*this, ElementOp::Rdivide, obj, IntegerArrayZero);
}
MatrixRef clsComplex::RdivideRArray(const runtime::Array& obj) const {
    return withRealArray<double>(*this, ElementOp::Rdivide, obj);
}
// The elements pass through a clsComplexMatrix, so an element counts as zero by its squared
// modulus, as in RdivideC.
MatrixRef clsComplex::RdivideCArray(const runtime::Array& obj) const {
    return withComplexArray(*this, ElementOp::Rdivide, obj);
}

// Operators.
using Z = clsComplex;

// The members are listed by operand kind in a fixed order: complex number, real number, real
// matrix, integer matrix, complex matrix, complex-object matrix, then integer, real and complex
// array. The three array members share one signature, so swapping them would still compile but
// would read the elements as the wrong type.
runtime::Variant Z::MTimes(const runtime::Variant& obj) const {
    return dispatchMembers<&Z::MtimesComplexNum, &Z::MtimesNum, &Z::MtimesR, &Z::MtimesL, &Z::MtimesC, &Z::MtimesMC,
                           &Z::MtimesLArray, &Z::MtimesRArray, &Z::MtimesCArray>(*this, obj);
}
// The Times members forward to their Mtimes counterparts, so this gives the same results as MTimes
// for every operand kind; a change to a product member reaches both operators.
runtime::Variant Z::Times(const runtime::Variant& obj) const {
    return dispatchMembers<&Z::TimesComplexNum, &Z::TimesNum, &Z::TimesR, &Z::TimesL, &Z::TimesC, &Z::TimesMC,
                           &Z::TimesLArray, &Z::TimesRArray, &Z::TimesCArray>(*this, obj);
}
runtime::Variant Z::Plus(const runtime::Variant& obj) const {
    return dispatchMembers<&Z::PlusComplexNum, &Z::PlusNum, &Z::PlusR, &Z::PlusL, &Z::PlusC, &Z::PlusMC,
                           &Z::PlusLArray, &Z::PlusRArray, &Z::PlusCArray>(*this, obj);
}
// The operand kinds come in the same order as in MTimes, and the receiver stays on the left for
// each of them.
runtime::Variant Z::Minus(const runtime::Variant& obj) const {
    return dispatchMembers<&Z::MinusComplexNum, &Z::MinusNum, &Z::MinusR, &Z::MinusL, &Z::MinusC, &Z::MinusMC,
                           &Z::MinusLArray, &Z::MinusRArray, &Z::MinusCArray>(*this, obj);
}
// The zero rule is chosen inside the members, so the kind picked here also decides what a zero
// divisor gives.
runtime::Variant Z::Rdivide(const runtime::Variant& obj) const {
    return dispatchMembers<&Z::RdivideComplexNum, &Z::RdivideNum, &Z::RdivideR, &Z::RdivideL, &Z::RdivideC,
                           &Z::RdivideMC, &Z::RdivideLArray, &Z::RdivideRArray, &Z::RdivideCArray>(*this, obj);
}

}  // namespace matrix
