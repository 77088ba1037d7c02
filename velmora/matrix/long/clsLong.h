#pragma once
// The matrix of 32-bit integers, tag "L": the library's type for indices and truth values.
// Integer conversions never wrap: a value outside 32 bits is error 6 (runtime::Error), raised to
// the caller with the receiver left as it was.
#include <memory>

#include "velmora/matrix/core/DenseMatrix.h"

namespace matrix {

class clsMatrix;
class clsComplexMatrix;
class clsMatrixComplex;
class clsComplex;
class clsString;

class clsLong : public DenseMatrix<clsLong, int32_t, ClassKind::Long> {
public:
    static std::shared_ptr<clsLong> create() { return std::shared_ptr<clsLong>(new clsLong()); }

    // Initial_matrix, SetRealAll and GetRealAll come with the store. SetRealAll takes whole numbers
    // by value; a fraction is rounded halves-to-even.
    using DenseMatrix::CopyObject;

    // SetRealAll from an array of 64-bit floats, each rounded halves-to-even.
    void SetRealAll_D(const runtime::Array& Arr, const OptText& S = std::nullopt) { SetRealAll(Arr, S); }

    // An array every element of which is numeric and whole.
    bool IsLong(const runtime::Variant& a) const;

    // SetRealAll from an array of values of any kind once IsLong accepts it; otherwise the box
    // "Incorect type of matrix" and the receiver is left as it was.
    void SetArray(const runtime::Array& Arr, const OptText& S = std::nullopt);

    // Element (i, j): read, and write with three arguments (after the index test, as clsMatrix).
    int32_t Real(int32_t i, int32_t j) const { return readElement(i, j); }
    void Real(int32_t i, int32_t j, int32_t a) { writeElement(i, j, a); }
    // Element (m, n) = a rounded halves-to-even (error 6 outside 32 bits, nothing written).
    void Set_elements_matrix(int32_t m, int32_t n, double a);
    runtime::Variant GetArr(int32_t i, int32_t j) const { return runtime::Variant(readElement(i, j)); }

    // Fill the receiver from a real matrix or from the real or imaginary parts of a complex matrix,
    // every element rounded halves-to-even.
    void CopyObjectDoubleToLong(const clsMatrix& a, const OptText& S = std::nullopt);
    void CopyObjectComplexRealToLong(const clsComplexMatrix& a, const OptText& S = std::nullopt);
    void CopyObjectComplexImageToLong(const clsComplexMatrix& a, const OptText& S = std::nullopt);

    // ---- Arithmetic operators: this matrix is always the left operand; a 1 x 1 matrix on either
    // side acts as a scalar. The typed members return a new object, or no object after their size
    // message. An integer operand gives an integer result (quotients excepted), computed in 32 bits
    // without wrapping: a product, running sum, sum or difference outside 32 bits raises error 6.
    // Other operands give 64-bit float results, real or complex; one outside the range raises
    // error 6. A zero divisor shows "Divide by zero." once per call and gives 1e306. The operators
    // classify their operand and return the typed member's result, or the empty value.
    std::shared_ptr<clsComplexMatrix> MtimesC(const clsComplexMatrix& a) const;
    std::shared_ptr<clsMatrix> MtimesR(const clsMatrix& a) const;
    std::shared_ptr<clsLong> MtimesL(const clsLong& a) const;
    // The integer product by a whole number (never chosen by MTimes, which sends numbers to MtimesNum).
    std::shared_ptr<clsLong> MtimesLongNum(int32_t a) const;
    // After the size message the converting members give a new unfilled matrix of their result class.
    std::shared_ptr<clsMatrix> MtimesNum(double a) const;
    std::shared_ptr<clsComplexMatrix> MtimesComplexNum(const clsComplex& a) const;
    std::shared_ptr<clsComplexMatrix> MtimesMC(const clsMatrixComplex& a) const;
    std::shared_ptr<clsMatrix> MtimesRArray(const runtime::Array& a) const;
    std::shared_ptr<clsLong> MtimesLArray(const runtime::Array& a) const;
    std::shared_ptr<clsComplexMatrix> MtimesCArray(const runtime::Array& a) const;
    runtime::Variant MTimes(const runtime::Variant& obj) const;

    std::shared_ptr<clsComplexMatrix> TimesC(const clsComplexMatrix& a) const;
    std::shared_ptr<clsMatrix> TimesR(const clsMatrix& a) const;
    std::shared_ptr<clsLong> TimesL(const clsLong& a) const;
    std::shared_ptr<clsMatrix> TimesNum(double a) const;
    std::shared_ptr<clsComplexMatrix> TimesComplexNum(const clsComplex& a) const;
    std::shared_ptr<clsComplexMatrix> TimesMC(const clsMatrixComplex& a) const;
    std::shared_ptr<clsMatrix> TimesRArray(const runtime::Array& a) const;
    std::shared_ptr<clsLong> TimesLArray(const runtime::Array& a) const;
    std::shared_ptr<clsComplexMatrix> TimesCArray(const runtime::Array& a) const;
    runtime::Variant Times(const runtime::Variant& obj) const;

    std::shared_ptr<clsComplexMatrix> PlusC(const clsComplexMatrix& a) const;
    std::shared_ptr<clsMatrix> PlusR(const clsMatrix& a) const;
    std::shared_ptr<clsLong> PlusL(const clsLong& a) const;
    std::shared_ptr<clsMatrix> PlusNum(double a) const;
    std::shared_ptr<clsComplexMatrix> PlusComplexNum(const clsComplex& a) const;
    std::shared_ptr<clsComplexMatrix> PlusMC(const clsMatrixComplex& a) const;
    std::shared_ptr<clsMatrix> PlusRArray(const runtime::Array& a) const;
    std::shared_ptr<clsLong> PlusLArray(const runtime::Array& a) const;
    std::shared_ptr<clsComplexMatrix> PlusCArray(const runtime::Array& a) const;
    runtime::Variant Plus(const runtime::Variant& obj) const;

    std::shared_ptr<clsComplexMatrix> MinusC(const clsComplexMatrix& a) const;
    std::shared_ptr<clsMatrix> MinusR(const clsMatrix& a) const;
    std::shared_ptr<clsLong> MinusL(const clsLong& a) const;
    std::shared_ptr<clsMatrix> MinusNum(double a) const;
    std::shared_ptr<clsComplexMatrix> MinusComplexNum(const clsComplex& a) const;
    std::shared_ptr<clsComplexMatrix> MinusMC(const clsMatrixComplex& a) const;
    std::shared_ptr<clsMatrix> MinusRArray(const runtime::Array& a) const;
    std::shared_ptr<clsLong> MinusLArray(const runtime::Array& a) const;
    std::shared_ptr<clsComplexMatrix> MinusCArray(const runtime::Array& a) const;
    runtime::Variant Minus(const runtime::Variant& obj) const;

    std::shared_ptr<clsComplexMatrix> RdivideC(const clsComplexMatrix& a) const;
    std::shared_ptr<clsMatrix> RdivideR(const clsMatrix& a) const;
    std::shared_ptr<clsMatrix> RdivideL(const clsLong& a) const;
    std::shared_ptr<clsMatrix> RdivideNum(double a) const;
    std::shared_ptr<clsComplexMatrix> RdivideComplexNum(const clsComplex& a) const;
    std::shared_ptr<clsComplexMatrix> RdivideMC(const clsMatrixComplex& a) const;
    std::shared_ptr<clsMatrix> RdivideRArray(const runtime::Array& a) const;
    std::shared_ptr<clsMatrix> RdivideLArray(const runtime::Array& a) const;
    std::shared_ptr<clsComplexMatrix> RdivideCArray(const runtime::Array& a) const;
    runtime::Variant Rdivide(const runtime::Variant& obj) const;

    // ---- end of the arithmetic operators

    // ---- Elementwise functions, logarithms and power. The one-argument functions give a real matrix
    // of the receiver's shape; the functions with a limited real domain (and the logarithms) give a
    // clsMatrix when every element lies inside it, else a clsComplexMatrix for the whole matrix.
    // Poles show "Divide by zero." once per call and give 1e306; a value beyond the double range
    // raises error 6.
    std::shared_ptr<clsMatrix> SinM() const;
    std::shared_ptr<clsMatrix> SinhM() const;
    std::shared_ptr<clsMatrix> AsinhM() const;
    std::shared_ptr<clsMatrix> CosM() const;
    std::shared_ptr<clsMatrix> CoshM() const;
    std::shared_ptr<clsMatrix> TanM() const;
    std::shared_ptr<clsMatrix> AtanM() const;
    std::shared_ptr<clsMatrix> TanhM() const;
    std::shared_ptr<clsMatrix> CotM() const;
    std::shared_ptr<clsMatrix> AcotM() const;
    std::shared_ptr<clsMatrix> CothM() const;
    std::shared_ptr<clsMatrix> SecM() const;
    std::shared_ptr<clsMatrix> SechM() const;
    std::shared_ptr<clsMatrix> CscM() const;
    std::shared_ptr<clsMatrix> CschM() const;
    std::shared_ptr<clsMatrix> AcschM() const;
    std::shared_ptr<clsMatrix> ExpM() const;
    runtime::Variant AsinM() const;
    runtime::Variant AcosM() const;
    runtime::Variant AcoshM() const;
    runtime::Variant AtanhM() const;
    runtime::Variant AcothM() const;
    runtime::Variant AsecM() const;
    runtime::Variant AsechM() const;
    runtime::Variant AcscM() const;
    runtime::Variant SqrM() const;
    // Logarithms: a zero element shows "Log of zero." once per call and gives 1e306; a negative one
    // makes the result a clsMatrixComplex.
    runtime::Variant LogM() const;
    runtime::Variant Log2M() const;
    runtime::Variant Log10M() const;
    // ln x / ln a; a base at or below 0 raises error 5 and a base 1 error 11 (6 for 0 / 0) at the
    // first element other than 0.
    runtime::Variant LogBaseM(double a) const;
    // |x| as a new integer matrix; -2147483648 raises error 6.
    std::shared_ptr<clsLong> AbsM() const;
    // ---- end of the elementwise functions
    // ---- Power: every element raised to its exponent (a number or a clsComplex for all elements, a
    // matrix of the receiver's size or an array read at the receiver's indices for each), as a
    // clsMatrix, or a clsComplexMatrix for a complex exponent. An element at or below 0 raises
    // error 5, a power beyond the double range error 6, an array lacking an index error 9; after
    // "Matrix dimensions must agree." or "Incorrect type of object." the empty value.
    runtime::Variant Power(const runtime::Variant& Arr) const;
    // --- shape, selection, reductions and truth tests ------------------------------------------
    // Results are new objects with an empty name, except where a member says it returns the receiver.
    // Integer results never wrap: a value outside 32 bits is error 6.
    std::shared_ptr<clsLong> Conj() { return selfAs<clsLong>(); }
    // A new matrix; one never filled is error 9.
    std::shared_ptr<clsLong> Transpose() const;
    std::shared_ptr<clsLong> CTranspose() const { return Transpose(); }
    // The column count set to j in place (kept columns unchanged, new ones zero); j below 1 is error 9.
    void RedimPreserve(int32_t j);
    // Appends b's columns in place (b read as it was before the call) and sets b to no object.
    void CatRefresh(std::shared_ptr<clsLong>& b);
    // Rows (dimention 1) or columns n and m exchanged in place, the old line n negated when the two
    // lie an odd distance apart; the negation of -2147483648 is error 6 with nothing changed.
    void Rearrange(int32_t n, int32_t m, const runtime::Variant& dimention = runtime::Variant(int32_t{1}));
    std::shared_ptr<clsLong> OutMatrix(int32_t Top, int32_t Left, int32_t& Buttom, int32_t& Right) const;
    std::shared_ptr<clsLong> OutMatrix(int32_t Top, int32_t Left) const;
    // The elements in column order as X x Y; X = 1 on a one-row receiver gives the receiver itself.
    std::shared_ptr<clsLong> NewSizeOfMatrix(int32_t X, int32_t Y);
    // The columns (dimention 1) or rows named by b's values in column order, within lines
    // nsize1..nsize2 of the other dimension (below 1: the whole range, written back). A range beyond
    // the matrix shows "Index exceeds matrix dimensions." and gives no object; an index outside the
    // matrix, a range ending before it starts or no index at all is error 9, before anything is read.
    std::shared_ptr<clsLong> OutMatrixByVector(const std::shared_ptr<clsLong>& b, int32_t& nsize1, int32_t& nsize2,
                                               const runtime::Variant& dimention = runtime::Variant(int32_t{1})) const;
    std::shared_ptr<clsLong> OutMatrixByVector(const std::shared_ptr<clsLong>& b,
                                               const runtime::Variant& dimention = runtime::Variant(int32_t{1})) const;

    // Extremes (a receiver without elements is error 9); MinDim and MaxDim of a trivial dimension
    // return the receiver itself.
    int32_t Min() const;
    int32_t Max() const;
    std::shared_ptr<clsLong> Minmax() const;
    std::shared_ptr<clsLong> MinDim(const runtime::Variant& dimention = runtime::Variant::missing());
    std::shared_ptr<clsLong> MaxDim(const runtime::Variant& dimention = runtime::Variant::missing());
    std::shared_ptr<clsLong> MinIndex(const runtime::Variant& dimention = runtime::Variant::missing()) const;
    std::shared_ptr<clsLong> MaxIndex(const runtime::Variant& dimention = runtime::Variant::missing()) const;
    // Elementwise with an operand of the receiver's size ("Matrix dimensions must agree." and the
    // receiver itself otherwise), or with a number (a real result).
    std::shared_ptr<clsLong> MinLL(const clsLong& a);
    std::shared_ptr<clsLong> MaxLL(const clsLong& a);
    std::shared_ptr<clsMatrix> MinNum(double a) const;
    std::shared_ptr<clsMatrix> MaxRNum(double a) const;

    // Truth tests: an element is true when it is not zero.
    std::shared_ptr<clsLong> All(const runtime::Variant& dimention = runtime::Variant::missing()) const;
    int32_t AllAll() const;
    std::shared_ptr<clsLong> AnyObj(const runtime::Variant& dimention = runtime::Variant::missing()) const;
    int32_t AnyAny() const;
    // --- end of shape, selection, reductions and truth tests -----------------------------------

    // --- Text form -------------------------------------------------------------------------------
    // A new text matrix of the receiver's shape named S with PowerOfExp = 1 - Field (Field default 1,
    // at least 1; rounded halves-to-even, error 6 beyond 16 bits, error 13 for no number): every
    // element as a whole number times 10^(Field - 1), right-aligned by two blanks per missing digit,
    // a positive one after a sign blank; " 0" everywhere for a matrix of zeros. Tolerance and NotePad
    // are accepted and play no part. A matrix without elements is error 9.
    std::shared_ptr<clsString> MatrixToString(const runtime::Variant& Field = runtime::Variant::missing(),
                                              const runtime::Variant& Tolerance = runtime::Variant::missing(),
                                              const OptText& S = std::nullopt,
                                              const runtime::Variant& NotePad = runtime::Variant::missing()) const;
    // --- end of text form ------------------------------------------------------------------------

    // --- Elementwise extrema by modulus against a complex number ---------------------------------
    // At every position a (compared by squared modulus within Tolerance, default 1e-14) where its
    // modulus is smaller (Min) or larger (Max), else x + 0i; always a new complex matrix in the value
    // (no object for a receiver without elements).
    runtime::Variant MinComplexNum(const clsComplex& a, const runtime::Variant& Tolerance = runtime::Variant::missing()) const;
    runtime::Variant MaxComplexNum(const clsComplex& a, const runtime::Variant& Tolerance = runtime::Variant::missing()) const;
    // --- end of elementwise extrema by modulus ---------------------------------------------------

private:
    clsLong() = default;
};

}  // namespace matrix
