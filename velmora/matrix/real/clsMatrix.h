#pragma once
// The matrix of 64-bit floats, tag "r": its storage, builders, conversions and element access.
#include <memory>

#include "velmora/matrix/core/DenseMatrix.h"

namespace matrix {

class clsLong;
class clsComplexMatrix;

class clsMatrix : public DenseMatrix<clsMatrix, double, ClassKind::Real> {
public:
    static std::shared_ptr<clsMatrix> create() { return std::shared_ptr<clsMatrix>(new clsMatrix()); }

    // Initial_matrix, SetRealAll (any numeric array, by value) and GetRealAll come with the store.
    using DenseMatrix::CopyObject;

    // SetRealAll from an array of 32-bit integers (each the float of equal value).
    void SetRealAll_L(const runtime::Array& Arr, const OptText& S = std::nullopt) { SetRealAll(Arr, S); }

    // The row 1, 2, ..., j; the name is kept. j below 1 is error 9 and leaves the receiver as it was.
    void FillObject(int32_t j);

    // Fill the receiver from another class's elements: the integer matrix's, or the real or the
    // imaginary parts of a complex matrix, each with the shape its array has.
    void CopyObjectLongToDouble(const clsLong& a, const OptText& S = std::nullopt);
    void CopyObjectComplexRealToDouble(const clsComplexMatrix& a, const OptText& S = std::nullopt);
    void CopyObjectComplexImageToDouble(const clsComplexMatrix& a, const OptText& S = std::nullopt);

    // Element (i, j): read, and write with three arguments. A pair outside the matrix shows
    // "Index exceeds matrix dimensions."; the read then gives 0 and the write changes nothing.
    double Real(int32_t i, int32_t j) const { return readElement(i, j); }
    void Real(int32_t i, int32_t j, double a) { writeElement(i, j, a); }
    void Set_elements_matrix(int32_t m, int32_t n, double a) { writeElement(m, n, a); }

    // Element (i, j) as a value, the indices given as values: tested as given, then rounded.
    runtime::Variant GetArr(const runtime::Variant& i, const runtime::Variant& j) const;

private:
    clsMatrix() = default;
};

}  // namespace matrix
