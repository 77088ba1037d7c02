#pragma once
// One complex number: the scalar operand of every matrix class and the element of the
// complex-object matrix. Its tag is the empty text.
#include <memory>
#include <optional>
#include <string>

#include "velmora/matrix/core/BlockPool.h"
#include "velmora/matrix/core/ComplexMath.h"
#include "velmora/matrix/core/MatrixObject.h"
#include "velmora/matrix/core/Store.h"

namespace matrix {

class clsString;
class clsMatrix;
class clsLong;
class clsComplexMatrix;
class clsMatrixComplex;

class clsComplex : public LibraryObject {
public:
    double Real = 0;   // real part
    double Image = 0;  // imaginary part

    // A new number 0 + 0i (or re + im i) with empty tag and name.
    static std::shared_ptr<clsComplex> create() {
        // The number and its count in one block of the pool: a complex-object matrix holds one per
        // element.
        struct Made : clsComplex {};
        return std::allocate_shared<Made>(blocks::Allocator<Made>());
    }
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

    // --- Functions, logarithms, power, printing and small routines (ComplexMath.h does the
    // arithmetic; each returns a new number and leaves the receiver as it was). ---
    std::shared_ptr<clsComplex> SinM() const;
    std::shared_ptr<clsComplex> AsinM() const;
    std::shared_ptr<clsComplex> SinhM() const;
    std::shared_ptr<clsComplex> AsinhM() const;
    std::shared_ptr<clsComplex> CosM() const;
    std::shared_ptr<clsComplex> AcosM() const;
    std::shared_ptr<clsComplex> CoshM() const;
    std::shared_ptr<clsComplex> AcoshM() const;
    std::shared_ptr<clsComplex> TanM() const;
    std::shared_ptr<clsComplex> AtanM() const;
    std::shared_ptr<clsComplex> TanhM() const;
    std::shared_ptr<clsComplex> AtanhM() const;
    std::shared_ptr<clsComplex> CotM() const;
    std::shared_ptr<clsComplex> AcotM() const;
    std::shared_ptr<clsComplex> CothM() const;
    std::shared_ptr<clsComplex> AcothM() const;
    std::shared_ptr<clsComplex> SecM() const;
    std::shared_ptr<clsComplex> AsecM() const;
    std::shared_ptr<clsComplex> SechM() const;
    std::shared_ptr<clsComplex> AsechM() const;
    std::shared_ptr<clsComplex> CscM() const;
    std::shared_ptr<clsComplex> AcscM() const;
    std::shared_ptr<clsComplex> CschM() const;
    std::shared_ptr<clsComplex> AcschM() const;
    std::shared_ptr<clsComplex> LogM() const;
    std::shared_ptr<clsComplex> Log2M() const;
    std::shared_ptr<clsComplex> Log10M() const;
    // The receiver to the power a: a clsComplex or a number gives a new clsComplex; a real,
    // integer, complex or complex-object matrix, or an array of numbers or of complex numbers, a
    // new clsComplexMatrix of its shape; another object or array the empty value; anything else
    // "Parametr must be number or cls" and 0 + 0i.
    runtime::Variant Power(const runtime::Variant& a) const;
    // The logarithm to a base given as a number, a numeric text or a clsComplex; any other base
    // shows " Incorrect type of object." and gives no object.
    std::shared_ptr<clsComplex> LogBaseM(const runtime::Variant& base) const;
    std::shared_ptr<clsComplex> ExpM() const;
    std::shared_ptr<clsComplex> SqrM() const;
    double AbsM() const;

    // The number as a 1 x 1 text matrix printed with a power of ten shared by both parts (kept in
    // its PowerOfExp): Field digits before the point (default 2 when |part| >= 10, else 1),
    // Tolerance decimals (default 4); NotePad is accepted and not read.
    std::shared_ptr<clsString> MatrixToString(const runtime::Variant& Field = runtime::Variant::missing(),
                                              const runtime::Variant& Tolerance = runtime::Variant::missing(),
                                              const std::optional<std::string>& S = std::nullopt,
                                              const runtime::Variant& NotePad = runtime::Variant::missing()) const;
    // (e^a + e^-a) / 2 and (e^a - e^-a) / 2; beyond the double range "Overflow." and +-1e305.
    double Hcos(double a) const;
    double Hsin(double a) const;
    // objE1 * receiver, receiver - objE1, objE1 + receiver.
    std::shared_ptr<clsComplex> Mul_z(const clsComplex& objE1) const;
    std::shared_ptr<clsComplex> Minus_z(const clsComplex& objE1) const;
    std::shared_ptr<clsComplex> Plus_z(const clsComplex& objE1) const;
    // The angle Atan2(Image, Real).
    double Atan2_z() const { return Atan2(Image, Real); }
    // The polar root; the root of a negative real number has a real part of exactly 0.
    std::shared_ptr<clsComplex> Sqrt_z() const;
    // Always 0.
    double Angle_z() const { return 0; }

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
