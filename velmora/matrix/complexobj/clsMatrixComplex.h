#pragma once
// The matrix of complex-number objects, tag "mc". Its slots hold clsComplex references that other
// matrices and arrays may share; a slot may hold no object (after Initial_matrix or Destructor),
// and such a slot reads as 0 + 0i.
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "velmora/matrix/core/ComplexElementFunctions.h"
#include "velmora/matrix/core/DenseMatrix.h"
#include "velmora/matrix/core/clsComplex.h"

namespace matrix {

class clsComplexMatrix;
class clsMatrix;
class clsLong;

class clsMatrixComplex : public DenseMatrix<clsMatrixComplex, ComplexRef, ClassKind::MatrixComplex> {
public:
    static std::shared_ptr<clsMatrixComplex> create() {
        return std::shared_ptr<clsMatrixComplex>(new clsMatrixComplex());
    }

    // Initial_matrix (every slot empty), SetRealAll (the array's own objects, shared) and
    // GetRealAll (a new array of the shared objects) are the store's.
    void Initial_matrix(int32_t m, int32_t n, const OptText& S = std::nullopt) {
        DenseMatrix::Initial_matrix(m, n, S);
        unmade_.reset();
    }
    std::shared_ptr<clsMatrixComplex> SetRealAll(const runtime::Array& Arr, const OptText& S = std::nullopt) {
        DenseMatrix::SetRealAll(Arr, S);
        unmade_.reset();
        return selfAs<clsMatrixComplex>();
    }
    runtime::Variant GetRealAll() const override {
        made();
        return DenseMatrix::GetRealAll();
    }
    // CopyObject: a new matrix sharing every element object, named S.
    std::shared_ptr<clsMatrixComplex> CopyObject(const OptText& S = std::nullopt) const {
        made();
        return DenseMatrix::CopyObject(S);
    }
    // The element objects, for the library's own members.
    const Store<ComplexRef>& elements() const { return made(); }

    // The transforms of this class do nothing.
    void fftm(int32_t) {}
    void ifftm(int32_t) {}

    // One new clsComplex per element: real parts from Arr, imaginary parts from arr2 read at Arr's
    // indices. A part that cannot be read (arr2 shorter, of another rank, not numeric) is 0; nothing
    // is reported. Returns the receiver.
    std::shared_ptr<clsMatrixComplex> SetComplexAll(const runtime::Array& Arr, const runtime::Array& arr2,
                                                    const OptText& S = std::nullopt);
    // One new clsComplex per element of a complex matrix; sizes from a. Returns the receiver.
    std::shared_ptr<clsMatrixComplex> CopyObject_C(const clsComplexMatrix& a, const OptText& S = std::nullopt);

    // New arrays of the real and the imaginary parts, shaped by size1 and size2.
    runtime::Variant GetRealArrAll() const { return runtime::Variant(parts(&clsComplex::Real).toArray()); }
    runtime::Variant GetImageArrAll() const { return runtime::Variant(parts(&clsComplex::Image).toArray()); }
    runtime::Variant GetRealArr() const { return GetRealArrAll(); }
    runtime::Variant GetImageArr() const { return GetImageArrAll(); }

    // A new clsComplex holding element (i, j); a bad pair shows "Index exceeds matrix dimensions."
    // and ends the program.
    ComplexRef Real(int32_t i, int32_t j) const;
    // Slot (i, j) gets a new copy of a; a bad pair shows the box and ends the program.
    void Real(int32_t i, int32_t j, const clsComplex& a);
    // Writes a's parts into the object in slot (m, n), seen by every holder of that object (an empty
    // slot gets a new object); a bad pair shows the box and writes nothing.
    void Set_elements_matrix(int32_t m, int32_t n, const clsComplex& a);
    // Every slot holds no object; shape, sizes, name and tag stay.
    void Destructor();

    // The real or imaginary parts (clsComplex::Real or ::Image) as a store shaped by size1 and
    // size2; an empty slot, or one outside the store, gives 0.
    Store<double> parts(double clsComplex::*part) const;
    // Both parts at once, in one pass over the element objects, shaped as parts() shapes each.
    ComplexParts values() const;

    // --- Arithmetic, carried out by the complex matrix class on a copy of the receiver's values. ---
    // Each member gives what the complex matrix's member of the same name gives (a new complex
    // matrix, or no object after its size box); the MC members turn a result back into a new matrix
    // of new complex-number objects (no object when there is no result). The array members convert
    // the array (complex numbers, doubles, 32-bit integers) and call the C, R or L member. The
    // operators classify their operand once; Times of a number is MtimesNum.
    std::shared_ptr<clsMatrixComplex> MtimesMC(const clsMatrixComplex& a) const;
    std::shared_ptr<clsComplexMatrix> MtimesC(const clsComplexMatrix& a) const;
    std::shared_ptr<clsComplexMatrix> MtimesR(const clsMatrix& a) const;
    std::shared_ptr<clsComplexMatrix> MtimesL(const clsLong& a) const;
    std::shared_ptr<clsComplexMatrix> MtimesNum(double a) const;
    std::shared_ptr<clsComplexMatrix> MtimesComplexNum(const clsComplex& a) const;
    std::shared_ptr<clsComplexMatrix> MtimesCArray(const runtime::Array& a) const;
    std::shared_ptr<clsComplexMatrix> MtimesRArray(const runtime::Array& a) const;
    std::shared_ptr<clsComplexMatrix> MtimesLArray(const runtime::Array& a) const;
    runtime::Variant MTimes(const runtime::Variant& obj) const;
    std::shared_ptr<clsMatrixComplex> TimesMC(const clsMatrixComplex& a) const;
    std::shared_ptr<clsComplexMatrix> TimesC(const clsComplexMatrix& a) const;
    std::shared_ptr<clsComplexMatrix> TimesR(const clsMatrix& a) const;
    std::shared_ptr<clsComplexMatrix> TimesL(const clsLong& a) const;
    std::shared_ptr<clsComplexMatrix> TimesNum(double a) const;
    std::shared_ptr<clsComplexMatrix> TimesComplexNum(const clsComplex& a) const;
    std::shared_ptr<clsComplexMatrix> TimesCArray(const runtime::Array& a) const;
    std::shared_ptr<clsComplexMatrix> TimesRArray(const runtime::Array& a) const;
    std::shared_ptr<clsComplexMatrix> TimesLArray(const runtime::Array& a) const;
    runtime::Variant Times(const runtime::Variant& obj) const;
    std::shared_ptr<clsMatrixComplex> PlusMC(const clsMatrixComplex& a) const;
    std::shared_ptr<clsComplexMatrix> PlusC(const clsComplexMatrix& a) const;
    std::shared_ptr<clsComplexMatrix> PlusR(const clsMatrix& a) const;
    std::shared_ptr<clsComplexMatrix> PlusL(const clsLong& a) const;
    std::shared_ptr<clsComplexMatrix> PlusNum(double a) const;
    std::shared_ptr<clsComplexMatrix> PlusComplexNum(const clsComplex& a) const;
    std::shared_ptr<clsComplexMatrix> PlusCArray(const runtime::Array& a) const;
    std::shared_ptr<clsComplexMatrix> PlusRArray(const runtime::Array& a) const;
    std::shared_ptr<clsComplexMatrix> PlusLArray(const runtime::Array& a) const;
    runtime::Variant Plus(const runtime::Variant& obj) const;
    std::shared_ptr<clsMatrixComplex> MinusMC(const clsMatrixComplex& a) const;
    std::shared_ptr<clsComplexMatrix> MinusC(const clsComplexMatrix& a) const;
    std::shared_ptr<clsComplexMatrix> MinusR(const clsMatrix& a) const;
    std::shared_ptr<clsComplexMatrix> MinusL(const clsLong& a) const;
    std::shared_ptr<clsComplexMatrix> MinusNum(double a) const;
    std::shared_ptr<clsComplexMatrix> MinusComplexNum(const clsComplex& a) const;
    std::shared_ptr<clsComplexMatrix> MinusCArray(const runtime::Array& a) const;
    std::shared_ptr<clsComplexMatrix> MinusRArray(const runtime::Array& a) const;
    std::shared_ptr<clsComplexMatrix> MinusLArray(const runtime::Array& a) const;
    runtime::Variant Minus(const runtime::Variant& obj) const;
    std::shared_ptr<clsMatrixComplex> RdivideMC(const clsMatrixComplex& a) const;
    std::shared_ptr<clsComplexMatrix> RdivideC(const clsComplexMatrix& a) const;
    std::shared_ptr<clsComplexMatrix> RdivideR(const clsMatrix& a) const;
    std::shared_ptr<clsComplexMatrix> RdivideL(const clsLong& a) const;
    std::shared_ptr<clsComplexMatrix> RdivideNum(double a) const;
    std::shared_ptr<clsComplexMatrix> RdivideComplexNum(const clsComplex& a) const;
    std::shared_ptr<clsComplexMatrix> RdivideCArray(const runtime::Array& a) const;
    std::shared_ptr<clsComplexMatrix> RdivideRArray(const runtime::Array& a) const;
    std::shared_ptr<clsComplexMatrix> RdivideLArray(const runtime::Array& a) const;
    runtime::Variant Rdivide(const runtime::Variant& obj) const;
    // --- end of arithmetic -------------------------------------------------------------------------

    // --- Elementwise functions: a new matrix of new complex numbers f(z) for every element z
    // (core/ComplexElementFunctions.h); each box once per call, the receiver unchanged. -------------
    std::shared_ptr<clsMatrixComplex> ExpM() const;
    std::shared_ptr<clsMatrixComplex> LogM() const;
    std::shared_ptr<clsMatrixComplex> Log2M() const;
    std::shared_ptr<clsMatrixComplex> Log10M() const;
    std::shared_ptr<clsMatrixComplex> SqrM() const;
    std::shared_ptr<clsMatrixComplex> SinM() const;
    std::shared_ptr<clsMatrixComplex> SinhM() const;
    std::shared_ptr<clsMatrixComplex> CosM() const;
    std::shared_ptr<clsMatrixComplex> CoshM() const;
    std::shared_ptr<clsMatrixComplex> TanM() const;
    std::shared_ptr<clsMatrixComplex> TanhM() const;
    std::shared_ptr<clsMatrixComplex> CotM() const;
    std::shared_ptr<clsMatrixComplex> CothM() const;
    std::shared_ptr<clsMatrixComplex> SecM() const;
    std::shared_ptr<clsMatrixComplex> SechM() const;
    std::shared_ptr<clsMatrixComplex> CscM() const;
    std::shared_ptr<clsMatrixComplex> CschM() const;
    std::shared_ptr<clsMatrixComplex> AsinM() const;
    std::shared_ptr<clsMatrixComplex> AsinhM() const;
    std::shared_ptr<clsMatrixComplex> AcosM() const;
    std::shared_ptr<clsMatrixComplex> AcoshM() const;
    std::shared_ptr<clsMatrixComplex> AtanM() const;
    std::shared_ptr<clsMatrixComplex> AtanhM() const;
    std::shared_ptr<clsMatrixComplex> AcotM() const;
    std::shared_ptr<clsMatrixComplex> AcothM() const;
    std::shared_ptr<clsMatrixComplex> AsecM() const;
    std::shared_ptr<clsMatrixComplex> AsechM() const;
    std::shared_ptr<clsMatrixComplex> AcscM() const;
    std::shared_ptr<clsMatrixComplex> AcschM() const;
    // log z / log base for a number or a clsComplex base, as a new complex matrix; any other base
    // shows " Incorrect type of object." and gives no object.
    std::shared_ptr<clsComplexMatrix> LogBaseM(const runtime::Variant& base) const;
    // Every element raised to its exponent, as the complex matrix's Power, in new element objects.
    std::shared_ptr<clsMatrixComplex> Power(const runtime::Variant& Arr) const;
    // --- end of elementwise functions ---------------------------------------------------------------

    // --- Shape, moduli and selection ------------------------------------------------------------
    // Transpose, OutMatrix and NewSizeOfMatrix share the receiver's element objects; Conj and
    // CTranspose make new ones (an empty slot reads 0 + 0i). The receiver is unchanged.
    std::shared_ptr<clsMatrixComplex> Transpose() const;
    std::shared_ptr<clsMatrixComplex> Conj() const;
    std::shared_ptr<clsMatrixComplex> CTranspose() const;
    // Rows Top..Buttom, columns Left..Right; with Buttom and Right 0 the two indices are a range along
    // a vector's one dimension, and the values settled for Buttom and Right are written back.
    std::shared_ptr<clsMatrixComplex> OutMatrix(int32_t Top, int32_t Left, int32_t& Buttom, int32_t& Right) const;
    std::shared_ptr<clsMatrixComplex> OutMatrix(int32_t Top, int32_t Left) const;
    // The elements in column order as X x Y; after the size box a new matrix of the receiver's shape
    // and objects; the receiver itself when it is one row and X is 1.
    std::shared_ptr<clsMatrixComplex> NewSizeOfMatrix(int32_t X, int32_t Y);
    // The moduli as a real matrix of the receiver's shape (an empty slot gives 0).
    std::shared_ptr<clsMatrix> AbsM() const;
    // Columns (dimention 1, the default) or rows picked by b's indices in column order, sharing the
    // receiver's objects; nsize1 and nsize2 of 0 or less get their defaults, also in the caller's
    // variables. No object after a box; an index outside the matrix is error 9.
    std::shared_ptr<clsMatrixComplex> OutMatrixByVector(const clsLong* b, int32_t& nsize1, int32_t& nsize2,
                                                        const runtime::Variant& dimention = runtime::Variant::missing()) const;
    std::shared_ptr<clsMatrixComplex> OutMatrixByVector(const clsLong* b) const;
    // --- end of shape, moduli and selection ----------------------------------------------------
    // --- Reductions by modulus and by truth ---------------------------------------------------
    // Tolerance (default 1e-14) is the margin on squared moduli; of equal extremes the first in scan
    // order (rows outside) wins. A receiver without elements gives no object.
    std::shared_ptr<clsComplex> Min(const runtime::Variant& Tolerance = runtime::Variant::missing()) const;
    std::shared_ptr<clsComplex> Max(const runtime::Variant& Tolerance = runtime::Variant::missing()) const;
    // [smallest, largest] as a 1 x 2 complex matrix.
    std::shared_ptr<clsComplexMatrix> Minmax(const runtime::Variant& Tolerance = runtime::Variant::missing()) const;
    // Extremes (and their positions) per column (dimention 1, the default but for one row) or per
    // row, each column or row on its own. A row with dimention 1 or a column with 2 is not reduced:
    // a new matrix of its elements.
    std::shared_ptr<clsComplexMatrix> MinDim(const runtime::Variant& Tolerance = runtime::Variant::missing(),
                                             const runtime::Variant& dimention = runtime::Variant::missing()) const;
    std::shared_ptr<clsComplexMatrix> MaxDim(const runtime::Variant& Tolerance = runtime::Variant::missing(),
                                             const runtime::Variant& dimention = runtime::Variant::missing()) const;
    std::shared_ptr<clsLong> MinIndex(const runtime::Variant& Tolerance = runtime::Variant::missing(),
                                      const runtime::Variant& dimention = runtime::Variant::missing()) const;
    std::shared_ptr<clsLong> MaxIndex(const runtime::Variant& Tolerance = runtime::Variant::missing(),
                                      const runtime::Variant& dimention = runtime::Variant::missing()) const;
    // 1 where every (some) element of a column or row is non-zero; per element for a row unless
    // dimention is 2.
    std::shared_ptr<clsLong> All(const runtime::Variant& dimention = runtime::Variant::missing()) const;
    std::shared_ptr<clsLong> AnyObj(const runtime::Variant& dimention = runtime::Variant::missing()) const;
    int32_t AllAll() const;
    int32_t AnyAny() const;
    // --- end of reductions ---------------------------------------------------------------------

    // --- Elementwise extrema by modulus ----------------------------------------------------------
    // At every position the operand's value where its squared modulus is smaller (Min) or larger
    // (Max) than the element's by more than Tolerance (default 1e-14), else the element; a real or
    // integer value counts as x + 0i, an empty slot as 0 + 0i. The result is a new complex matrix
    // inside the value, or, when a matrix operand differs in size, the receiver itself after
    // "Matrix dimensions must agree."; no object for a receiver without elements.
    runtime::Variant MinMCMC(const clsMatrixComplex& a, const runtime::Variant& Tolerance = runtime::Variant::missing());
    runtime::Variant MaxMCMC(const clsMatrixComplex& a, const runtime::Variant& Tolerance = runtime::Variant::missing());
    runtime::Variant MinMCD(const clsMatrix& a, const runtime::Variant& Tolerance = runtime::Variant::missing());
    runtime::Variant MaxMCD(const clsMatrix& a, const runtime::Variant& Tolerance = runtime::Variant::missing());
    runtime::Variant MinMCL(const clsLong& a, const runtime::Variant& Tolerance = runtime::Variant::missing());
    runtime::Variant MaxMCL(const clsLong& a, const runtime::Variant& Tolerance = runtime::Variant::missing());
    runtime::Variant MinNum(double a, const runtime::Variant& Tolerance = runtime::Variant::missing()) const;
    runtime::Variant MaxNum(double a, const runtime::Variant& Tolerance = runtime::Variant::missing()) const;
    runtime::Variant MinComplex(const clsComplex& a, const runtime::Variant& Tolerance = runtime::Variant::missing()) const;
    runtime::Variant MaxComplex(const clsComplex& a, const runtime::Variant& Tolerance = runtime::Variant::missing()) const;
    // --- end of elementwise extrema by modulus ---------------------------------------------------

private:
    clsMatrixComplex() = default;
    std::shared_ptr<clsMatrixComplex> mapFunction(cxm::Function f) const;
    // A new matrix of `shape` holding new numbers re[k] + i im[k], in storage order.
    static std::shared_ptr<clsMatrixComplex> ofParts(Shape shape, std::vector<double> re, std::vector<double> im);

    // A computed or filled matrix keeps its values here, and the store nothing, until something needs
    // the element objects: then made() makes them, once. Most results are only read for their
    // values, and making and freeing a million objects costs several times the function itself.
    // Every access to the store goes through made() (values() and parts() read waiting values
    // directly). As any member, made() is not for two threads at once on one matrix.
    const Store<ComplexRef>& made() const;
    Store<ComplexRef>& made() { return const_cast<Store<ComplexRef>&>(std::as_const(*this).made()); }
    ComplexRef* element(int32_t i, int32_t j) { return checkedElement(*this, made(), i, j); }
    const ComplexRef* element(int32_t i, int32_t j) const { return checkedElement(*this, made(), i, j); }
    // The values, when they are waiting and the sizes still describe them.
    const ComplexParts* unmadeValues() const;
    // The receiver's whole content becomes `v` (objects to be made), with the tag and the name S.
    void hold(ComplexParts v, const OptText& S);

    mutable std::optional<ComplexParts> unmade_;
};

}  // namespace matrix
