#pragma once
// One complex number: the scalar operand of every matrix class and the element of the
// complex-object matrix. Its tag is the empty text.
#include <memory>

#include "velmora/matrix/core/MatrixObject.h"
#include "velmora/matrix/core/Store.h"

namespace matrix {

class clsMatrix;
class clsLong;
class clsComplexMatrix;
class clsMatrixComplex;

class clsComplex : public LibraryObject {
public:
    double Real = 0;   // real part
    double Image = 0;  // imaginary part

    // A new number 0 + 0i (or re + im i) with empty tag and name.
    static std::shared_ptr<clsComplex> create() { return std::shared_ptr<clsComplex>(new clsComplex()); }
    static std::shared_ptr<clsComplex> create(double re, double im);

    ClassKind kind() const override { return ClassKind::Complex; }

    void SetReal(double a) { Real = a; }
    void SetImage(double a) { Image = a; }
    // Both parts, and the tag made empty again.
    void SetComplex(double a, double b);

    std::shared_ptr<clsComplex> Conj() const { return create(Real, -Image); }
    std::shared_ptr<clsComplex> CTranspose() const { return Conj(); }
    // A number is its own transpose: the receiver itself, not a copy.
    std::shared_ptr<clsComplex> Transpose() { return selfAs<clsComplex>(); }
    // A new number with the same parts; the name is not copied.
    std::shared_ptr<clsComplex> CopyObject() const { return create(Real, Image); }

    // --- Arithmetic: the number is the left operand. -------------------------------------------------
    // A number or a complex number operand gives a new clsComplex; a matrix or an array operand a new
    // complex matrix of the operand's shape (an array renumbered from 1, a one-row array a one-row
    // result), even when it is 1 x 1. The products (Mtimes*, Times*, the same scaling) and the sums and
    // differences show no box; an operand without elements gives no object.
    std::shared_ptr<clsComplex> MtimesComplexNum(const clsComplex& obj) const;
    std::shared_ptr<clsComplex> MtimesNum(double obj) const;
    std::shared_ptr<clsComplexMatrix> MtimesR(const clsMatrix& obj) const;
    std::shared_ptr<clsComplexMatrix> MtimesL(const clsLong& obj) const;
    std::shared_ptr<clsComplexMatrix> MtimesC(const clsComplexMatrix& obj) const;
    std::shared_ptr<clsComplexMatrix> MtimesMC(const clsMatrixComplex& obj) const;
    std::shared_ptr<clsComplexMatrix> MtimesLArray(const runtime::Array& obj) const;
    std::shared_ptr<clsComplexMatrix> MtimesRArray(const runtime::Array& obj) const;
    std::shared_ptr<clsComplexMatrix> MtimesCArray(const runtime::Array& obj) const;
    runtime::Variant MTimes(const runtime::Variant& obj) const;
    std::shared_ptr<clsComplex> TimesComplexNum(const clsComplex& obj) const { return MtimesComplexNum(obj); }
    std::shared_ptr<clsComplexMatrix> TimesC(const clsComplexMatrix& obj) const { return MtimesC(obj); }
    std::shared_ptr<clsComplexMatrix> TimesCArray(const runtime::Array& obj) const { return MtimesCArray(obj); }
    std::shared_ptr<clsComplexMatrix> TimesMC(const clsMatrixComplex& obj) const { return MtimesMC(obj); }
    std::shared_ptr<clsComplexMatrix> TimesL(const clsLong& obj) const { return MtimesL(obj); }
    std::shared_ptr<clsComplexMatrix> TimesLArray(const runtime::Array& obj) const { return MtimesLArray(obj); }
    std::shared_ptr<clsComplex> TimesNum(double obj) const { return MtimesNum(obj); }
    std::shared_ptr<clsComplexMatrix> TimesR(const clsMatrix& obj) const { return MtimesR(obj); }
    std::shared_ptr<clsComplexMatrix> TimesRArray(const runtime::Array& obj) const { return MtimesRArray(obj); }
    runtime::Variant Times(const runtime::Variant& obj) const;

    std::shared_ptr<clsComplex> PlusComplexNum(const clsComplex& obj) const;
    std::shared_ptr<clsComplex> PlusNum(double obj) const;
    std::shared_ptr<clsComplexMatrix> PlusR(const clsMatrix& obj) const;
    std::shared_ptr<clsComplexMatrix> PlusL(const clsLong& obj) const;
    std::shared_ptr<clsComplexMatrix> PlusC(const clsComplexMatrix& obj) const;
    std::shared_ptr<clsComplexMatrix> PlusMC(const clsMatrixComplex& obj) const;
    std::shared_ptr<clsComplexMatrix> PlusLArray(const runtime::Array& obj) const;
    std::shared_ptr<clsComplexMatrix> PlusRArray(const runtime::Array& obj) const;
    std::shared_ptr<clsComplexMatrix> PlusCArray(const runtime::Array& obj) const;
    runtime::Variant Plus(const runtime::Variant& obj) const;
    // The number minus the operand (minus each element).
    std::shared_ptr<clsComplex> MinusComplexNum(const clsComplex& obj) const;
    std::shared_ptr<clsComplex> MinusNum(double obj) const;
    std::shared_ptr<clsComplexMatrix> MinusR(const clsMatrix& obj) const;
    std::shared_ptr<clsComplexMatrix> MinusL(const clsLong& obj) const;
    std::shared_ptr<clsComplexMatrix> MinusC(const clsComplexMatrix& obj) const;
    std::shared_ptr<clsComplexMatrix> MinusMC(const clsMatrixComplex& obj) const;
    std::shared_ptr<clsComplexMatrix> MinusLArray(const runtime::Array& obj) const;
    std::shared_ptr<clsComplexMatrix> MinusRArray(const runtime::Array& obj) const;
    std::shared_ptr<clsComplexMatrix> MinusCArray(const runtime::Array& obj) const;
    runtime::Variant Minus(const runtime::Variant& obj) const;
    // The number divided by the operand (by each element). A zero divisor (a real 0; a complex
    // element whose squared modulus is 0 in doubles; a complex number whose two parts are 0) gives
    // 1e306 + 0i (1e306 + 1e306i for an integer array) and "Divide by zero." once per call. A complex
    // number divisor whose squared modulus only underflows is divided in extended precision.
    std::shared_ptr<clsComplex> RdivideComplexNum(const clsComplex& obj) const;
    std::shared_ptr<clsComplex> RdivideNum(double obj) const;
    std::shared_ptr<clsComplexMatrix> RdivideR(const clsMatrix& obj) const;
    std::shared_ptr<clsComplexMatrix> RdivideL(const clsLong& obj) const;
    std::shared_ptr<clsComplexMatrix> RdivideC(const clsComplexMatrix& obj) const;
    std::shared_ptr<clsComplexMatrix> RdivideMC(const clsMatrixComplex& obj) const;
    std::shared_ptr<clsComplexMatrix> RdivideLArray(const runtime::Array& obj) const;
    std::shared_ptr<clsComplexMatrix> RdivideRArray(const runtime::Array& obj) const;
    std::shared_ptr<clsComplexMatrix> RdivideCArray(const runtime::Array& obj) const;
    runtime::Variant Rdivide(const runtime::Variant& obj) const;
    // --- end of arithmetic -------------------------------------------------------------------------

private:
    clsComplex() = default;
};

using ComplexRef = std::shared_ptr<clsComplex>;

// The number an object reference holds when it really is a clsComplex, else nullptr.
ComplexRef asComplex(const runtime::ObjectRef& obj);

// Slots of the complex-object matrix: references to numbers, or no object. An array element must
// hold a clsComplex or no object (error 13 otherwise).
template <> struct StoreTraits<ComplexRef> {
    using ArrayElement = runtime::ObjectRef;
    static ComplexRef from(const runtime::Array& a, size_t k);
    static runtime::ObjectRef to(const ComplexRef& v) { return v; }
};

}  // namespace matrix
