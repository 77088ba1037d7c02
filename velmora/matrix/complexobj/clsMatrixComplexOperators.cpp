// The arithmetic of the complex-object matrix: a complex matrix holding the receiver's values does
// the work (complex/clsComplexMatrixOperators.cpp).
#include "velmora/matrix/complexobj/clsMatrixComplex.h"

#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/core/OperatorDispatch.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix {

using Ref = std::shared_ptr<clsComplexMatrix>;
using M = clsMatrixComplex;

namespace {

// The complex matrix's member `Member` on a copy of the receiver's values.
template <auto Member, class A> Ref through(const M& self, const A& a) {
    // The work happens on a fresh complex matrix, so the receiver and its element objects stay as
    // they were. The local pointer keeps that matrix alive until the member returns.
    const Ref values = clsComplexMatrix::create()->CopyObject_mc(self);
    // Member is a pointer to member fixed at compile time and A is deduced from the operand, so
    // one helper serves numbers, matrices and complex objects alike. The receiver is the left
    // operand, which matters for Mtimes, Minus and Rdivide.
    return ((*values).*Member)(a);
}

// A complex result back as new complex-number objects; none for no result (no object, or the
// never-filled matrix the product gives after its size box).
std::shared_ptr<M> backToObjects(const Ref& result) {
    // Testing the pointer alone is not enough, since after a size mismatch the product is non-null
    // but unfilled. Both cases must become null here so that callers have one test for failure.
    if (!result || !result->realPart().filled()) return nullptr;
    return M::create()->CopyObject_C(*result);
}

// The matrix belongs to the returned pointer. Callers dereference it inside the call expression,
// where the temporary lives until the member has returned; a reference kept longer would dangle.
Ref complexOperand(const runtime::Array& a) { return clsComplexMatrix::create()->SetComplexArray(a); }

}  // namespace

// In each operator group the MC form alone goes through backToObjects and gives a complex-object
// matrix. The other forms hand on the complex matrix as it is, so an unfilled product can reach
// the caller of MtimesC.
std::shared_ptr<M> M::MtimesMC(const M& a) const { return backToObjects(through<&clsComplexMatrix::MtimesMC>(*this, a)); }
Ref M::MtimesC(const clsComplexMatrix& a) const { return through<&clsComplexMatrix::MtimesC>(*this, a); }
// A true matrix product: the rows {1+i, 2} and {3i, -1} times the column {1, 1} give 3+i and
// -1+3i.
Ref M::MtimesR(const clsMatrix& a) const { return through<&clsComplexMatrix::MtimesR>(*this, a); }
Ref M::MtimesL(const clsLong& a) const { return through<&clsComplexMatrix::MtimesL>(*this, a); }
Ref M::MtimesNum(double a) const { return through<&clsComplexMatrix::MtimesNum>(*this, a); }
Ref M::MtimesComplexNum(const clsComplex& a) const { return through<&clsComplexMatrix::MtimesComplexNum>(*this, a); }
// The array forms first turn the array into a matrix of their kind and then call the matrix form,
// so from there on arrays and matrices are treated alike.
Ref M::MtimesCArray(const runtime::Array& a) const { return MtimesC(*complexOperand(a)); }
Ref M::MtimesRArray(const runtime::Array& a) const { return MtimesR(*clsMatrix::create()->SetRealAll(a, "")); }
Ref M::MtimesLArray(const runtime::Array& a) const { return MtimesL(*clsLong::create()->SetRealAll(a, "")); }

// Element by element, unlike MtimesMC: 1+i at (1, 1) times i at (1, 1) gives -1+i there.
std::shared_ptr<M> M::TimesMC(const M& a) const { return backToObjects(through<&clsComplexMatrix::TimesMC>(*this, a)); }
Ref M::TimesC(const clsComplexMatrix& a) const { return through<&clsComplexMatrix::TimesC>(*this, a); }
Ref M::TimesR(const clsMatrix& a) const { return through<&clsComplexMatrix::TimesR>(*this, a); }
Ref M::TimesL(const clsLong& a) const { return through<&clsComplexMatrix::TimesL>(*this, a); }
Ref M::TimesNum(double a) const { return through<&clsComplexMatrix::TimesNum>(*this, a); }
Ref M::TimesComplexNum(const clsComplex& a) const { return through<&clsComplexMatrix::TimesComplexNum>(*this, a); }
Ref M::TimesCArray(const runtime::Array& a) const { return TimesC(*complexOperand(a)); }
Ref M::TimesRArray(const runtime::Array& a) const { return TimesR(*clsMatrix::create()->SetRealAll(a, "")); }
Ref M::TimesLArray(const runtime::Array& a) const { return TimesL(*clsLong::create()->SetRealAll(a, "")); }

std::shared_ptr<M> M::PlusMC(const M& a) const { return backToObjects(through<&clsComplexMatrix::PlusMC>(*this, a)); }
Ref M::PlusC(const clsComplexMatrix& a) const { return through<&clsComplexMatrix::PlusC>(*this, a); }
Ref M::PlusR(const clsMatrix& a) const { return through<&clsComplexMatrix::PlusR>(*this, a); }
Ref M::PlusL(const clsLong& a) const { return through<&clsComplexMatrix::PlusL>(*this, a); }
Ref M::PlusNum(double a) const { return through<&clsComplexMatrix::PlusNum>(*this, a); }
Ref M::PlusComplexNum(const clsComplex& a) const { return through<&clsComplexMatrix::PlusComplexNum>(*this, a); }
Ref M::PlusCArray(const runtime::Array& a) const { return PlusC(*complexOperand(a)); }
Ref M::PlusRArray(const runtime::Array& a) const { return PlusR(*clsMatrix::create()->SetRealAll(a, "")); }
Ref M::PlusLArray(const runtime::Array& a) const { return PlusL(*clsLong::create()->SetRealAll(a, "")); }

std::shared_ptr<M> M::MinusMC(const M& a) const { return backToObjects(through<&clsComplexMatrix::MinusMC>(*this, a)); }
Ref M::MinusC(const clsComplexMatrix& a) const { return through<&clsComplexMatrix::MinusC>(*this, a); }
Ref M::MinusR(const clsMatrix& a) const { return through<&clsComplexMatrix::MinusR>(*this, a); }
Ref M::MinusL(const clsLong& a) const { return through<&clsComplexMatrix::MinusL>(*this, a); }
Ref M::MinusNum(double a) const { return through<&clsComplexMatrix::MinusNum>(*this, a); }
Ref M::MinusComplexNum(const clsComplex& a) const { return through<&clsComplexMatrix::MinusComplexNum>(*this, a); }
Ref M::MinusCArray(const runtime::Array& a) const { return MinusC(*complexOperand(a)); }
Ref M::MinusRArray(const runtime::Array& a) const { return MinusR(*clsMatrix::create()->SetRealAll(a, "")); }
Ref M::MinusLArray(const runtime::Array& a) const { return MinusL(*clsLong::create()->SetRealAll(a, "")); }

// A zero divisor element does not stop the division: 2 / 0 is stored as 1e306 and the divide box
// is shown.
std::shared_ptr<M> M::RdivideMC(const M& a) const { return backToObjects(through<&clsComplexMatrix::RdivideMC>(*this, a)); }
Ref M::RdivideC(const clsComplexMatrix& a) const { return through<&clsComplexMatrix::RdivideC>(*this, a); }
Ref M::RdivideR(const clsMatrix& a) const { return through<&clsComplexMatrix::RdivideR>(*this, a); }
Ref M::RdivideL(const clsLong& a) const { return through<&clsComplexMatrix::RdivideL>(*this, a); }
Ref M::RdivideNum(double a) const { return through<&clsComplexMatrix::RdivideNum>(*this, a); }
Ref M::RdivideComplexNum(const clsComplex& a) const { return through<&clsComplexMatrix::RdivideComplexNum>(*this, a); }
Ref M::RdivideCArray(const runtime::Array& a) const { return RdivideC(*complexOperand(a)); }
Ref M::RdivideRArray(const runtime::Array& a) const { return RdivideR(*clsMatrix::create()->SetRealAll(a, "")); }
Ref M::RdivideLArray(const runtime::Array& a) const { return RdivideL(*clsLong::create()->SetRealAll(a, "")); }

// dispatchMembers picks one member by the kind of operand held in the variant. An operand such as
// a text matrix fits none of them and yields an empty variant.
runtime::Variant M::MTimes(const runtime::Variant& obj) const {
    // The members are given by position: complex number, number, real, long, complex,
    // complex-object, then the long, real and complex arrays. Keep the same order in all five
    // operators.
    return dispatchMembers<&M::MtimesComplexNum, &M::MtimesNum, &M::MtimesR, &M::MtimesL, &M::MtimesC, &M::MtimesMC, &M::MtimesLArray,
                           &M::MtimesRArray, &M::MtimesCArray>(*this, obj);
}

// A number goes to MtimesNum, the same scaling as TimesNum.
runtime::Variant M::Times(const runtime::Variant& obj) const {
    // The second position holds MtimesNum, so this operator does not reach TimesNum; 2 times {1,
    // i} gives {2, 2i}.
    return dispatchMembers<&M::TimesComplexNum, &M::MtimesNum, &M::TimesR, &M::TimesL, &M::TimesC, &M::TimesMC, &M::TimesLArray,
                           &M::TimesRArray, &M::TimesCArray>(*this, obj);
}

runtime::Variant M::Plus(const runtime::Variant& obj) const {
    return dispatchMembers<&M::PlusComplexNum, &M::PlusNum, &M::PlusR, &M::PlusL, &M::PlusC, &M::PlusMC, &M::PlusLArray,
                           &M::PlusRArray, &M::PlusCArray>(*this, obj);
}

runtime::Variant M::Minus(const runtime::Variant& obj) const {
    // Receiver minus operand: with 1 as the first element, the text 3 is read as a number and
    // gives -2.
    return dispatchMembers<&M::MinusComplexNum, &M::MinusNum, &M::MinusR, &M::MinusL, &M::MinusC, &M::MinusMC, &M::MinusLArray,
                           &M::MinusRArray, &M::MinusCArray>(*this, obj);
}

runtime::Variant M::Rdivide(const runtime::Variant& obj) const {
    return dispatchMembers<&M::RdivideComplexNum, &M::RdivideNum, &M::RdivideR, &M::RdivideL, &M::RdivideC, &M::RdivideMC, &M::RdivideLArray,
                           &M::RdivideRArray, &M::RdivideCArray>(*this, obj);
}

}  // namespace matrix
