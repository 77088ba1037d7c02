/*
 * Combines an integer matrix, as the left operand, with a matrix, array or number on the right.
 * The computing members wrap both operands as sides and pass them to integerOperation,
 * realOperation or complexOperation, and that choice fixes the class of the result. The converting
 * members load their operand into a temporary matrix and call the computing member for that class.
 * The operators taking a Variant do no arithmetic: they give dispatchMembers a list of members and
 * return what comes back. Floating and complex calculations share one range rule, while integer
 * ones are given none.
 */
#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/complexobj/clsMatrixComplex.h"
#include "velmora/matrix/core/ArithmeticResults.h"
#include "velmora/matrix/core/OperatorDispatch.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/clsMatrix.h"

// The five arithmetic operators of the integer matrix. Each family: the members that compute (an
// integer, real or complex matrix, a number, a complex number), the members that convert their
// operand into a matrix and hand it on, and the operator that classifies a value of any kind.
namespace matrix {

using CMatrix = std::shared_ptr<clsComplexMatrix>;
using RMatrix = std::shared_ptr<clsMatrix>;
using LMatrix = std::shared_ptr<clsLong>;

namespace {
// Floating results outside the range raise error 6.
constexpr auto rule = RangeGuard::Rule::RaiseError;
}  // namespace

// ---- MTimes

CMatrix clsLong::MtimesC(const clsComplexMatrix& a) const {
    // The ComplexOperand temporary lives until the end of the full expression, so its side stays
    // valid for the whole call. Storing the side in a variable first would outlive the operand it
    // came from.
    return complexOperation(Operator::Mtimes, realSide(elements_), ComplexOperand(a).side, rule);
}
RMatrix clsLong::MtimesR(const clsMatrix& a) const {
    return realOperation(Operator::Mtimes, realSide(elements_), realSide(a.elements()), rule);
}
LMatrix clsLong::MtimesL(const clsLong& a) const {
    // No range rule is passed, since that rule governs floating results only; the result stays a
    // 32-bit integer matrix.
    return integerOperation(Operator::Mtimes, realSide(elements_), realSide(a.elements()));
}
// Keeps the integer class for an integer factor, where MtimesNum would return a clsMatrix. It is
// not in the list that MTimes passes on, so code that wants the integer result from a number calls
// it directly.
LMatrix clsLong::MtimesLongNum(int32_t a) const {
    return integerOperation(Operator::Mtimes, realSide(elements_), scalarSide(a));
}
RMatrix clsLong::MtimesNum(double a) const {
    return realOperation(Operator::Mtimes, realSide(elements_), scalarSide(a), rule);
}
CMatrix clsLong::MtimesComplexNum(const clsComplex& a) const {
    return complexOperation(Operator::Mtimes, realSide(elements_), scalarSide(a.Real, a.Image), rule);
}
CMatrix clsLong::MtimesMC(const clsMatrixComplex& a) const {
    // The temporary matrix is held by its shared pointer until the full expression ends, so the
    // reference given to MtimesC remains valid. The converting members of this family pass their
    // result through unfilledIfNone; those of the other four families return it as it is.
    return unfilledIfNone(MtimesC(*clsComplexMatrix::create()->CopyObject_mc(a)));
}
RMatrix clsLong::MtimesRArray(const runtime::Array& a) const {
    return unfilledIfNone(MtimesR(*clsMatrix::create()->SetRealAll(a)));
}
LMatrix clsLong::MtimesLArray(const runtime::Array& a) const {
    // Loading the array into a clsLong selects the integer calculation; MtimesRArray loads the
    // same kind of argument into a clsMatrix and gets a floating result.
    return unfilledIfNone(MtimesL(*clsLong::create()->SetRealAll(a)));
}
CMatrix clsLong::MtimesCArray(const runtime::Array& a) const {
    return unfilledIfNone(MtimesC(*clsComplexMatrix::create()->SetComplexArray(a)));
}
runtime::Variant clsLong::MTimes(const runtime::Variant& obj) const {
    // The list names the complex number, the number, the real, integer and complex matrices, the
    // object matrix, and then the integer, real and complex arrays. The other four operators keep
    // the same order.
    return dispatchMembers<&clsLong::MtimesComplexNum, &clsLong::MtimesNum, &clsLong::MtimesR, &clsLong::MtimesL,
                           &clsLong::MtimesC, &clsLong::MtimesMC, &clsLong::MtimesLArray, &clsLong::MtimesRArray,
                           &clsLong::MtimesCArray>(*this, obj);
}

// ---- Times

CMatrix clsLong::TimesC(const clsComplexMatrix& a) const {
    // Each family repeats the pattern of MTimes with its own Operator value, so a change to one
    // computing member usually has to be made in all five.
    return complexOperation(Operator::Times, realSide(elements_), ComplexOperand(a).side, rule);
}
RMatrix clsLong::TimesR(const clsMatrix& a) const {
    return realOperation(Operator::Times, realSide(elements_), realSide(a.elements()), rule);
}
LMatrix clsLong::TimesL(const clsLong& a) const {
    return integerOperation(Operator::Times, realSide(elements_), realSide(a.elements()));
}
RMatrix clsLong::TimesNum(double a) const {
    // There is no integer counterpart here: a whole factor such as 2 is widened to double and the
    // result is a clsMatrix.
    return realOperation(Operator::Times, realSide(elements_), scalarSide(a), rule);
}
CMatrix clsLong::TimesComplexNum(const clsComplex& a) const {
    return complexOperation(Operator::Times, realSide(elements_), scalarSide(a.Real, a.Image), rule);
}
CMatrix clsLong::TimesMC(const clsMatrixComplex& a) const {
    // The converted operand exists only for this call; the caller's object matrix is taken by
    // const reference.
    return TimesC(*clsComplexMatrix::create()->CopyObject_mc(a));
}
RMatrix clsLong::TimesRArray(const runtime::Array& a) const { return TimesR(*clsMatrix::create()->SetRealAll(a)); }
LMatrix clsLong::TimesLArray(const runtime::Array& a) const { return TimesL(*clsLong::create()->SetRealAll(a)); }
CMatrix clsLong::TimesCArray(const runtime::Array& a) const {
    return TimesC(*clsComplexMatrix::create()->SetComplexArray(a));
}
runtime::Variant clsLong::Times(const runtime::Variant& obj) const {
    return dispatchMembers<&clsLong::TimesComplexNum, &clsLong::TimesNum, &clsLong::TimesR, &clsLong::TimesL,
                           &clsLong::TimesC, &clsLong::TimesMC, &clsLong::TimesLArray, &clsLong::TimesRArray,
                           &clsLong::TimesCArray>(*this, obj);
}

// ---- Plus

CMatrix clsLong::PlusC(const clsComplexMatrix& a) const {
    return complexOperation(Operator::Plus, realSide(elements_), ComplexOperand(a).side, rule);
}
RMatrix clsLong::PlusR(const clsMatrix& a) const {
    return realOperation(Operator::Plus, realSide(elements_), realSide(a.elements()), rule);
}
LMatrix clsLong::PlusL(const clsLong& a) const {
    // Both operands and the result are 32-bit integers, so the sum has to fit that range to be
    // representable.
    return integerOperation(Operator::Plus, realSide(elements_), realSide(a.elements()));
}
RMatrix clsLong::PlusNum(double a) const {
    // The floating result has more room than PlusL: 2147483647 plus 1 is 2147483648, which a
    // double holds exactly and an int32 cannot.
    return realOperation(Operator::Plus, realSide(elements_), scalarSide(a), rule);
}
CMatrix clsLong::PlusComplexNum(const clsComplex& a) const {
    // The number's two parts travel as one scalar side, and the result is a complex matrix even
    // when a.Image is 0.
    return complexOperation(Operator::Plus, realSide(elements_), scalarSide(a.Real, a.Image), rule);
}
CMatrix clsLong::PlusMC(const clsMatrixComplex& a) const {
    return PlusC(*clsComplexMatrix::create()->CopyObject_mc(a));
}
RMatrix clsLong::PlusRArray(const runtime::Array& a) const { return PlusR(*clsMatrix::create()->SetRealAll(a)); }
LMatrix clsLong::PlusLArray(const runtime::Array& a) const { return PlusL(*clsLong::create()->SetRealAll(a)); }
CMatrix clsLong::PlusCArray(const runtime::Array& a) const {
    return PlusC(*clsComplexMatrix::create()->SetComplexArray(a));
}
runtime::Variant clsLong::Plus(const runtime::Variant& obj) const {
    return dispatchMembers<&clsLong::PlusComplexNum, &clsLong::PlusNum, &clsLong::PlusR, &clsLong::PlusL,
                           &clsLong::PlusC, &clsLong::PlusMC, &clsLong::PlusLArray, &clsLong::PlusRArray,
                           &clsLong::PlusCArray>(*this, obj);
}

// ---- Minus

CMatrix clsLong::MinusC(const clsComplexMatrix& a) const {
    // The order of the sides matters from here on: this matrix is the left one, so an element 5
    // with an operand 3 gives 2, not -2.
    return complexOperation(Operator::Minus, realSide(elements_), ComplexOperand(a).side, rule);
}
RMatrix clsLong::MinusR(const clsMatrix& a) const {
    return realOperation(Operator::Minus, realSide(elements_), realSide(a.elements()), rule);
}
LMatrix clsLong::MinusL(const clsLong& a) const {
    // The difference of two integer matrices stays an integer matrix, unlike their quotient in
    // RdivideL.
    return integerOperation(Operator::Minus, realSide(elements_), realSide(a.elements()));
}
RMatrix clsLong::MinusNum(double a) const {
    return realOperation(Operator::Minus, realSide(elements_), scalarSide(a), rule);
}
CMatrix clsLong::MinusComplexNum(const clsComplex& a) const {
    return complexOperation(Operator::Minus, realSide(elements_), scalarSide(a.Real, a.Image), rule);
}
CMatrix clsLong::MinusMC(const clsMatrixComplex& a) const {
    return MinusC(*clsComplexMatrix::create()->CopyObject_mc(a));
}
RMatrix clsLong::MinusRArray(const runtime::Array& a) const { return MinusR(*clsMatrix::create()->SetRealAll(a)); }
// The array becomes a clsLong, so this path gives an integer matrix as MinusL does.
LMatrix clsLong::MinusLArray(const runtime::Array& a) const { return MinusL(*clsLong::create()->SetRealAll(a)); }
CMatrix clsLong::MinusCArray(const runtime::Array& a) const {
    return MinusC(*clsComplexMatrix::create()->SetComplexArray(a));
}
runtime::Variant clsLong::Minus(const runtime::Variant& obj) const {
    return dispatchMembers<&clsLong::MinusComplexNum, &clsLong::MinusNum, &clsLong::MinusR, &clsLong::MinusL,
                           &clsLong::MinusC, &clsLong::MinusMC, &clsLong::MinusLArray, &clsLong::MinusRArray,
                           &clsLong::MinusCArray>(*this, obj);
}

// ---- Rdivide

CMatrix clsLong::RdivideC(const clsComplexMatrix& a) const {
    // This matrix supplies the dividends and the operand the divisors; swapping the sides would
    // give the reciprocals.
    return complexOperation(Operator::Rdivide, realSide(elements_), ComplexOperand(a).side, rule);
}
RMatrix clsLong::RdivideR(const clsMatrix& a) const {
    return realOperation(Operator::Rdivide, realSide(elements_), realSide(a.elements()), rule);
}
RMatrix clsLong::RdivideL(const clsLong& a) const {
    // Two integer matrices go through realOperation here, because a quotient need not be whole: 7
    // / 2 is 3.5, which a clsLong could not hold.
    return realOperation(Operator::Rdivide, realSide(elements_), realSide(a.elements()), rule);
}
RMatrix clsLong::RdivideNum(double a) const {
    return realOperation(Operator::Rdivide, realSide(elements_), scalarSide(a), rule);
}
CMatrix clsLong::RdivideComplexNum(const clsComplex& a) const {
    return complexOperation(Operator::Rdivide, realSide(elements_), scalarSide(a.Real, a.Image), rule);
}
CMatrix clsLong::RdivideMC(const clsMatrixComplex& a) const {
    return RdivideC(*clsComplexMatrix::create()->CopyObject_mc(a));
}
RMatrix clsLong::RdivideRArray(const runtime::Array& a) const { return RdivideR(*clsMatrix::create()->SetRealAll(a)); }
// Only the operand is held as integers; the result is still a floating matrix, as in RdivideL.
RMatrix clsLong::RdivideLArray(const runtime::Array& a) const { return RdivideL(*clsLong::create()->SetRealAll(a)); }
CMatrix clsLong::RdivideCArray(const runtime::Array& a) const {
    return RdivideC(*clsComplexMatrix::create()->SetComplexArray(a));
}
runtime::Variant clsLong::Rdivide(const runtime::Variant& obj) const {
    // RdivideLArray and RdivideRArray have identical signatures, so the compiler would not notice
    // if they were swapped in this list. Keep the order used by the other operators.
    return dispatchMembers<&clsLong::RdivideComplexNum, &clsLong::RdivideNum, &clsLong::RdivideR, &clsLong::RdivideL,
                           &clsLong::RdivideC, &clsLong::RdivideMC, &clsLong::RdivideLArray, &clsLong::RdivideRArray,
                           &clsLong::RdivideCArray>(*this, obj);
}

}  // namespace matrix
