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

private:
    clsLong() = default;
};

}  // namespace matrix
