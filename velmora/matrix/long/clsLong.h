#pragma once
// The matrix of 32-bit integers, tag "L": the library's type for indices and truth values.
// Integer conversions never wrap: a value outside 32 bits is error 6 (runtime::Error), raised to
// the caller with the receiver left as it was.
#include <memory>

#include "velmora/matrix/core/DenseMatrix.h"

namespace matrix {

class clsMatrix;
class clsComplexMatrix;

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

    // --- shape, selection, reductions and truth tests ------------------------------------------
    // Results are new objects with an empty name, except where a member says it returns the receiver.
    // Integer results never wrap: a value outside 32 bits is error 6.
    std::shared_ptr<clsLong> Conj() { return selfAs<clsLong>(); }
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

private:
    clsLong() = default;
};

}  // namespace matrix
