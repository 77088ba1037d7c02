/*
 * Passes the real matrix's arithmetic to shared kernels. A computing member turns elements_ into
 * the left side and its argument into the right side, then calls realOperation or complexOperation
 * with an operator tag and the range rule. A converting member first builds a temporary matrix
 * from its operand and calls the computing member of the same family. For a Variant,
 * dispatchMembers is given the family's nine members, so a call runs from there to a computing
 * member, directly or through a conversion. The members are const and keep nothing between calls;
 * results come back as new pointers or a Variant.
 */
#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/complexobj/clsMatrixComplex.h"
#include "velmora/matrix/core/ArithmeticResults.h"
#include "velmora/matrix/core/OperatorDispatch.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/clsMatrix.h"

// The five arithmetic operators of the real matrix. Each family: the members that compute (a real,
// integer or complex matrix, a number, a complex number), the members that convert their operand
// into a matrix and hand it on, and the operator that classifies a value of any kind.
namespace matrix {

using CMatrix = std::shared_ptr<clsComplexMatrix>;
using RMatrix = std::shared_ptr<clsMatrix>;

namespace {
// Results outside the range: "Overflow." once per call and 1e305 with the true sign.
constexpr auto rule = RangeGuard::Rule::Substitute;
}  // namespace

// ---- MTimes

RMatrix clsMatrix::MtimesR(const clsMatrix& a) const {
    // The receiver is the first side and the argument the second. The order has to stay, because
    // swapping the sides changes a matrix product, a difference and a quotient.
    return realOperation(Operator::Mtimes, realSide(elements_), realSide(a.elements()), rule);
}
// The integer elements go straight into a side of the real kernel, with no clsMatrix built in
// between, and the result is a real matrix, not an integer one.
RMatrix clsMatrix::MtimesL(const clsLong& a) const {
    return realOperation(Operator::Mtimes, realSide(elements_), realSide(a.elements()), rule);
}
CMatrix clsMatrix::MtimesC(const clsComplexMatrix& a) const {
    // The ComplexOperand temporary lives until the end of the full expression, so whatever its
    // side relies on is still there while complexOperation runs. Keep it inside the call rather
    // than saving the side alone in a local.
    return complexOperation(Operator::Mtimes, realSide(elements_), ComplexOperand(a).side, rule);
}
RMatrix clsMatrix::MtimesNum(double a) const {
    // A number enters as a scalar side, so the kernel can tell it from a 1 x 1 matrix and no
    // matrix has to be allocated for it.
    return realOperation(Operator::Mtimes, realSide(elements_), scalarSide(a), rule);
}
CMatrix clsMatrix::MtimesComplexNum(const clsComplex& a) const {
    // The static result type follows the kind of operand, not its value: a complex number with
    // imaginary part 0 still goes through complexOperation and gives a complex matrix pointer.
    return complexOperation(Operator::Mtimes, realSide(elements_), scalarSide(a.Real, a.Image), rule);
}
CMatrix clsMatrix::MtimesMC(const clsMatrixComplex& a) const {
    // The converting members of this family pass their result through unfilledIfNone, while
    // MtimesC and the other computing members return the kernel's result as it is. The other four
    // families have no such step, so their bodies cannot simply be pasted here.
    return unfilledIfNone(MtimesC(*clsComplexMatrix::create()->CopyObject_mc(a)));
}
RMatrix clsMatrix::MtimesRArray(const runtime::Array& a) const {
    return unfilledIfNone(MtimesR(*clsMatrix::create()->SetRealAll(a)));
}
RMatrix clsMatrix::MtimesLArray(const runtime::Array& a) const {
    // Whole-number arrays are loaded into a clsLong rather than a clsMatrix, so they take the same
    // path as an integer matrix operand.
    return unfilledIfNone(MtimesL(*clsLong::create()->SetRealAll(a)));
}
CMatrix clsMatrix::MtimesCArray(const runtime::Array& a) const {
    return unfilledIfNone(MtimesC(*clsComplexMatrix::create()->SetComplexArray(a)));
}
runtime::Variant clsMatrix::MTimes(const runtime::Variant& obj) const {
    // The list fixes at compile time which members a Variant can reach; a new kind of operand
    // needs both a member and an entry here. All five operators list the same nine kinds in the
    // same order.
    return dispatchMembers<&clsMatrix::MtimesComplexNum, &clsMatrix::MtimesNum, &clsMatrix::MtimesR,
                           &clsMatrix::MtimesL, &clsMatrix::MtimesC, &clsMatrix::MtimesMC, &clsMatrix::MtimesLArray,
                           &clsMatrix::MtimesRArray, &clsMatrix::MtimesCArray>(*this, obj);
}

// ---- Times

RMatrix clsMatrix::TimesR(const clsMatrix& a) const {
    return realOperation(Operator::Times, realSide(elements_), realSide(a.elements()), rule);
}
RMatrix clsMatrix::TimesL(const clsLong& a) const {
    // Same shape as MtimesL; the operator tag is what selects the other calculation, so a wrong
    // tag here would compile and go unnoticed.
    return realOperation(Operator::Times, realSide(elements_), realSide(a.elements()), rule);
}
CMatrix clsMatrix::TimesC(const clsComplexMatrix& a) const {
    return complexOperation(Operator::Times, realSide(elements_), ComplexOperand(a).side, rule);
}
RMatrix clsMatrix::TimesNum(double a) const {
    return realOperation(Operator::Times, realSide(elements_), scalarSide(a), rule);
}
CMatrix clsMatrix::TimesComplexNum(const clsComplex& a) const {
    return complexOperation(Operator::Times, realSide(elements_), scalarSide(a.Real, a.Image), rule);
}
CMatrix clsMatrix::TimesMC(const clsMatrixComplex& a) const {
    // The converted matrix is a temporary that lasts until TimesC has returned, which is long
    // enough because the operand is only taken by reference for the call. The result is returned
    // without unfilledIfNone.
    return TimesC(*clsComplexMatrix::create()->CopyObject_mc(a));
}
RMatrix clsMatrix::TimesRArray(const runtime::Array& a) const { return TimesR(*clsMatrix::create()->SetRealAll(a)); }
RMatrix clsMatrix::TimesLArray(const runtime::Array& a) const { return TimesL(*clsLong::create()->SetRealAll(a)); }
CMatrix clsMatrix::TimesCArray(const runtime::Array& a) const {
    return TimesC(*clsComplexMatrix::create()->SetComplexArray(a));
}
runtime::Variant clsMatrix::Times(const runtime::Variant& obj) const {
    // The members return real or complex matrix pointers of different types; the Variant is what
    // lets one operator give either, depending on the kind of obj.
    return dispatchMembers<&clsMatrix::TimesComplexNum, &clsMatrix::TimesNum, &clsMatrix::TimesR, &clsMatrix::TimesL,
                           &clsMatrix::TimesC, &clsMatrix::TimesMC, &clsMatrix::TimesLArray, &clsMatrix::TimesRArray,
                           &clsMatrix::TimesCArray>(*this, obj);
}

// ---- Plus

RMatrix clsMatrix::PlusR(const clsMatrix& a) const {
    return realOperation(Operator::Plus, realSide(elements_), realSide(a.elements()), rule);
}
RMatrix clsMatrix::PlusL(const clsLong& a) const {
    // An integer operand is added in the real kernel, so the sum is held as double and is not
    // bound to the int32_t range of the operand's store.
    return realOperation(Operator::Plus, realSide(elements_), realSide(a.elements()), rule);
}
CMatrix clsMatrix::PlusC(const clsComplexMatrix& a) const {
    return complexOperation(Operator::Plus, realSide(elements_), ComplexOperand(a).side, rule);
}
RMatrix clsMatrix::PlusNum(double a) const {
    return realOperation(Operator::Plus, realSide(elements_), scalarSide(a), rule);
}
CMatrix clsMatrix::PlusComplexNum(const clsComplex& a) const {
    // The real part is passed first and the imaginary part second, as in the other families.
    return complexOperation(Operator::Plus, realSide(elements_), scalarSide(a.Real, a.Image), rule);
}
CMatrix clsMatrix::PlusMC(const clsMatrixComplex& a) const {
    return PlusC(*clsComplexMatrix::create()->CopyObject_mc(a));
}
RMatrix clsMatrix::PlusRArray(const runtime::Array& a) const { return PlusR(*clsMatrix::create()->SetRealAll(a)); }
RMatrix clsMatrix::PlusLArray(const runtime::Array& a) const { return PlusL(*clsLong::create()->SetRealAll(a)); }
CMatrix clsMatrix::PlusCArray(const runtime::Array& a) const {
    return PlusC(*clsComplexMatrix::create()->SetComplexArray(a));
}
runtime::Variant clsMatrix::Plus(const runtime::Variant& obj) const {
    // Entries must belong to the Plus family: members of the other families have the same
    // signatures, so a mixed-up name would still compile.
    return dispatchMembers<&clsMatrix::PlusComplexNum, &clsMatrix::PlusNum, &clsMatrix::PlusR, &clsMatrix::PlusL,
                           &clsMatrix::PlusC, &clsMatrix::PlusMC, &clsMatrix::PlusLArray, &clsMatrix::PlusRArray,
                           &clsMatrix::PlusCArray>(*this, obj);
}

// ---- Minus

RMatrix clsMatrix::MinusR(const clsMatrix& a) const {
    return realOperation(Operator::Minus, realSide(elements_), realSide(a.elements()), rule);
}
RMatrix clsMatrix::MinusL(const clsLong& a) const {
    // The integer matrix is what is subtracted: for an element 5 and an integer 2 the difference
    // is 3, not -3.
    return realOperation(Operator::Minus, realSide(elements_), realSide(a.elements()), rule);
}
CMatrix clsMatrix::MinusC(const clsComplexMatrix& a) const {
    return complexOperation(Operator::Minus, realSide(elements_), ComplexOperand(a).side, rule);
}
RMatrix clsMatrix::MinusNum(double a) const {
    // Covers matrix minus number only. Number minus matrix cannot be had by swapping the
    // arguments, since the receiver is always the left side.
    return realOperation(Operator::Minus, realSide(elements_), scalarSide(a), rule);
}
CMatrix clsMatrix::MinusComplexNum(const clsComplex& a) const {
    return complexOperation(Operator::Minus, realSide(elements_), scalarSide(a.Real, a.Image), rule);
}
CMatrix clsMatrix::MinusMC(const clsMatrixComplex& a) const {
    // Conversion comes before the subtraction and does not touch the sign or the order of the
    // operands; MinusC still sees the receiver on the left.
    return MinusC(*clsComplexMatrix::create()->CopyObject_mc(a));
}
RMatrix clsMatrix::MinusRArray(const runtime::Array& a) const { return MinusR(*clsMatrix::create()->SetRealAll(a)); }
RMatrix clsMatrix::MinusLArray(const runtime::Array& a) const { return MinusL(*clsLong::create()->SetRealAll(a)); }
CMatrix clsMatrix::MinusCArray(const runtime::Array& a) const {
    return MinusC(*clsComplexMatrix::create()->SetComplexArray(a));
}
runtime::Variant clsMatrix::Minus(const runtime::Variant& obj) const {
    return dispatchMembers<&clsMatrix::MinusComplexNum, &clsMatrix::MinusNum, &clsMatrix::MinusR, &clsMatrix::MinusL,
                           &clsMatrix::MinusC, &clsMatrix::MinusMC, &clsMatrix::MinusLArray, &clsMatrix::MinusRArray,
                           &clsMatrix::MinusCArray>(*this, obj);
}

// ---- Rdivide

RMatrix clsMatrix::RdivideR(const clsMatrix& a) const {
    return realOperation(Operator::Rdivide, realSide(elements_), realSide(a.elements()), rule);
}
RMatrix clsMatrix::RdivideL(const clsLong& a) const {
    // The divisor becomes a side of the real kernel and the result is a real matrix, so 1 over an
    // integer 2 can be held as 0.5.
    return realOperation(Operator::Rdivide, realSide(elements_), realSide(a.elements()), rule);
}
CMatrix clsMatrix::RdivideC(const clsComplexMatrix& a) const {
    return complexOperation(Operator::Rdivide, realSide(elements_), ComplexOperand(a).side, rule);
}
RMatrix clsMatrix::RdivideNum(double a) const {
    return realOperation(Operator::Rdivide, realSide(elements_), scalarSide(a), rule);
}
CMatrix clsMatrix::RdivideComplexNum(const clsComplex& a) const {
    // The divisor is complex and the receiver real, so the quotient generally has an imaginary
    // part; hence the complex kernel and result.
    return complexOperation(Operator::Rdivide, realSide(elements_), scalarSide(a.Real, a.Image), rule);
}
CMatrix clsMatrix::RdivideMC(const clsMatrixComplex& a) const {
    return RdivideC(*clsComplexMatrix::create()->CopyObject_mc(a));
}
RMatrix clsMatrix::RdivideRArray(const runtime::Array& a) const {
    return RdivideR(*clsMatrix::create()->SetRealAll(a));
}
RMatrix clsMatrix::RdivideLArray(const runtime::Array& a) const { return RdivideL(*clsLong::create()->SetRealAll(a)); }
CMatrix clsMatrix::RdivideCArray(const runtime::Array& a) const {
    return RdivideC(*clsComplexMatrix::create()->SetComplexArray(a));
}
runtime::Variant clsMatrix::Rdivide(const runtime::Variant& obj) const {
    // As with the subtraction, the value in obj is the right operand, here the divisor.
    return dispatchMembers<&clsMatrix::RdivideComplexNum, &clsMatrix::RdivideNum, &clsMatrix::RdivideR,
                           &clsMatrix::RdivideL, &clsMatrix::RdivideC, &clsMatrix::RdivideMC, &clsMatrix::RdivideLArray,
                           &clsMatrix::RdivideRArray, &clsMatrix::RdivideCArray>(*this, obj);
}

}  // namespace matrix
