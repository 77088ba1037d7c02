#pragma once
// The matrix of texts, tag "s": the result of every MatrixToString, and a general text matrix with
// element access, shape operations, comparisons and reductions. (Printing a complex matrix into
// it is built on this class elsewhere.)
#include <memory>

#include "velmora/matrix/core/DenseMatrix.h"

namespace matrix {

class clsComplexMatrix;
class clsLong;

class clsString : public DenseMatrix<clsString, std::string, ClassKind::String> {
public:
    static std::shared_ptr<clsString> create() { return std::shared_ptr<clsString>(new clsString()); }

    // The common power of ten of printed numbers; empty in a new object (a copy included), the
    // whole number 0 after Initial_matrix; no other member reads or writes it.
    runtime::Variant PowerOfExp;

    // SetRealAll (texts; numbers by their text; PowerOfExp kept) and GetRealAll come with the
    // store. CopyObject: a new matrix of the same texts named S, PowerOfExp empty.
    using DenseMatrix::CopyObject;

    // Every element (row by row) is a numeric text, or a numeric or complex-number text ("3",
    // "2.5e3", "1-2i", "-i").
    bool FoundNumericElements() const;
    bool FoundComplexElements() const;
    // Every element of the array (any rank and bounds) is a numeric text or a number.
    bool Numeric(const runtime::Array& a) const;

    // m x n empty texts, PowerOfExp = 0.
    void Initial_matrix(int32_t m, int32_t n, const OptText& S = std::nullopt);

    std::string Real(int32_t i, int32_t j) const { return readElement(i, j); }
    void Real(int32_t i, int32_t j, std::string a) { writeElement(i, j, std::move(a)); }
    // Element (m, n) = the text of a ("." as the decimal mark in any locale, 15 digits).
    void Set_elements_matrix(int32_t m, int32_t n, double a);
    // Element (i, j) as a value, the indices given as values: tested as given, then rounded.
    runtime::Variant GetArr(const runtime::Variant& i, const runtime::Variant& j) const;

    // j columns (an object without elements, or of one row, becomes the row 1..j); contents kept,
    // new columns empty. j below 1 is error 9 and leaves the receiver as it was.
    void RedimPreserve(int32_t j);
    // New matrices: the transpose (CTranspose is the same). No object for a matrix without elements.
    std::shared_ptr<clsString> Transpose() const;
    std::shared_ptr<clsString> CTranspose() const { return Transpose(); }
    // Appends b's columns to the receiver and releases the caller's b. A b with fewer rows than
    // the receiver shows "Index exceeds matrix dimensions." and changes nothing (b is kept).
    void CatRefresh(std::shared_ptr<clsString>& b);
    // Exchanges rows (dimention 1, the default) or columns n and m; see rearrange() for the box.
    void Rearrange(int32_t n, int32_t m, const runtime::Variant& dimention = runtime::Variant::missing());
    // A block of the receiver as a new matrix, or no object after its box (see outBlock()).
    std::shared_ptr<clsString> OutMatrix(int32_t Top, int32_t Left, int32_t Buttom = 0, int32_t Right = 0) const;
    // The receiver reshaped to X x Y in column order: the receiver itself when X = 1 and it is one
    // row; a copy after the box "Parameters Must be as NewSize1*NewSize2=size1*size2" when the
    // counts differ; no object for a matrix without elements.
    std::shared_ptr<clsString> NewSizeOfMatrix(int32_t X, int32_t Y);

    // --- Printing a complex matrix ------------------------------------------------------------------
    // Refills the receiver with a's shape and one text per element: the real part, " + " (" - " for a
    // negative imaginary part as given), the imaginary magnitude and "i", each number "-" or a blank
    // followed by up to 15 significant digits ("0.5", "1E+20"). A b other than -1 (the default)
    // first rounds both parts to b decimals, halves to even. Name = S; PowerOfExp is left as it was.
    // A b that is no number is error 13, one below 0 error 5, an a without elements error 9; the
    // receiver then stays as it was.
    void ComplexMatrixToString(const clsComplexMatrix& a, const runtime::Variant& b = runtime::Variant::missing(),
                               const OptText& S = std::nullopt);
    // --- end of printing a complex matrix -----------------------------------------------------------

    // ---- Comparisons and reductions ----
    // Texts order by their bytes (UTF-8, so by code point): capitals before small letters, "10"
    // before "9", a text before any longer text it begins. A running extreme is replaced only by a
    // strictly smaller (larger) text. Min and Max of a matrix without elements are error 9; every
    // member below that returns an object gives no object for one.
    std::string Min() const;
    std::string Max() const;
    // 1 x 2: the smallest text, then the largest.
    std::shared_ptr<clsString> Minmax() const;
    // The extreme of every column (dimention 1) or row; dimention missing counts as 2 for one row,
    // else 1. Each line starts its running extreme afresh. A row along dimention 1 and a column
    // along 2 give the receiver itself.
    std::shared_ptr<clsString> MinDim(const runtime::Variant& dimention = runtime::Variant::missing());
    std::shared_ptr<clsString> MaxDim(const runtime::Variant& dimention = runtime::Variant::missing());
    // The position within its line of each extreme above (the first of equal extremes); 1..n for a
    // row along dimention 1 or a column along 2.
    std::shared_ptr<clsLong> MinIndex(const runtime::Variant& dimention = runtime::Variant::missing()) const;
    std::shared_ptr<clsLong> MaxIndex(const runtime::Variant& dimention = runtime::Variant::missing()) const;
    // Elementwise the smaller (larger) of the receiver's and a's texts; a of another size shows
    // "Matrix dimensions must agree." and gives the receiver itself.
    std::shared_ptr<clsString> MinSS(const clsString& a);
    std::shared_ptr<clsString> MaxSS(const clsString& a);
    // Elementwise the smaller (larger) of each text and a.
    std::shared_ptr<clsString> MinString(const std::string& a) const;
    std::shared_ptr<clsString> MaxString(const std::string& a) const;
    // Truth reductions reading every text as a number (true when not 0), per column, row or
    // element by the dimension rule of MinDim; a line's reading stops at its deciding element. A
    // text reached that is not a number (the empty text included) is error 13.
    std::shared_ptr<clsLong> All(const runtime::Variant& dimention = runtime::Variant::missing()) const;
    std::shared_ptr<clsLong> AnyObj(const runtime::Variant& dimention = runtime::Variant::missing()) const;
    // Column by column: AllAll 1 unless some text reads 0 (1 without elements), AnyAny 1 when some
    // text reads non-zero (0 without elements).
    int32_t AllAll() const;
    int32_t AnyAny() const;

private:
    clsString() = default;
    static std::shared_ptr<clsString> built(Store<std::string> store);
};

}  // namespace matrix
