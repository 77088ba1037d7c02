#pragma once
// The complex matrix, tag "c": real parts and imaginary parts in two stores of 64-bit floats.
// Builders that fill both keep the two stores of one shape; the one-part builders replace one part
// and the sizes only, so each part's store keeps its own extent and every access checks it.
#include <memory>

#include "velmora/matrix/core/DenseMatrix.h"
#include "velmora/matrix/core/clsComplex.h"

namespace matrix {

class clsMatrix;
class clsLong;
class clsMatrixComplex;

class clsComplexMatrix : public MatrixObject {
public:
    static std::shared_ptr<clsComplexMatrix> create() {
        return std::shared_ptr<clsComplexMatrix>(new clsComplexMatrix());
    }

    ClassKind kind() const override { return ClassKind::ComplexMatrix; }

    // m x n zeros in both parts (one-dimensional rows when m = 1); m or n below 1 is error 9 and
    // leaves the receiver as it was.
    void Initial_matrix(int32_t m, int32_t n, const OptText& S = std::nullopt);

    // One part and the sizes from an array (the filling rule); the other part stays as it was.
    std::shared_ptr<clsComplexMatrix> SetRealAll(const runtime::Array& Arr, const OptText& S = std::nullopt);
    std::shared_ptr<clsComplexMatrix> SetImageAll(const runtime::Array& Arr, const OptText& S = std::nullopt);
    void SetRealAll_L(const runtime::Array& Arr, const OptText& S = std::nullopt) { SetRealAll(Arr, S); }
    void SetImageAll_L(const runtime::Array& Arr, const OptText& S = std::nullopt) { SetImageAll(Arr, S); }

    // The builder of every complex result: real parts b, imaginary parts a. When the two arrays
    // differ in rows or columns (a rank-1 array of n counting as 1 x n) the box "Matrix dimensions
    // must agree." and the receiver stays as it was.
    void SetComplexAll(const runtime::Array& b, const runtime::Array& a, const OptText& S = std::nullopt);
    void SetComplexAll_L(const runtime::Array& b, const runtime::Array& a, const OptText& S = std::nullopt) {
        SetComplexAll(b, a, S);
    }

    // Both parts from an array of clsComplex references (an element holding no object reads 0 + 0i).
    std::shared_ptr<clsComplexMatrix> SetComplexArray(const runtime::Array& Arr, const OptText& S = std::nullopt);
    // One new clsComplex per element, in the storage layout.
    runtime::Variant GetComplexArray() const;

    // Copies of the real-part and the imaginary-part arrays in the storage layout.
    runtime::Variant GetRealAll() const override;
    runtime::Variant GetImageAll() const;

    // Element access after the index test ("Index exceeds matrix dimensions."; a read then gives 0,
    // a write changes nothing).
    double Real(int32_t i, int32_t j) const;
    void Real(int32_t i, int32_t j, double a);
    double Image(int32_t i, int32_t j) const;
    void Image(int32_t i, int32_t j, double a);
    // Element (i, j) = a + bi; a bad pair shows the box and ends the program, writing nothing.
    void SetComplex(int32_t i, int32_t j, double a, double b);
    // Element (m, n) = a + bi; a bad pair shows the box and writes nothing.
    void Set_elements_matrix(int32_t m, int32_t n, double a, double b);

    // A new complex matrix holding copies of both parts, named S.
    std::shared_ptr<clsComplexMatrix> CopyObject(const OptText& S = std::nullopt) const;

    // Conversions that fill the receiver from other classes. The one-part forms make the other part
    // zeros of the same shape; the two-matrix forms refuse matrices of different shapes with the box
    // "Matrix dimensions must agree.", leaving the receiver as it was.
    void CopyObjectDoubleToComplexReal(const clsMatrix& a, const OptText& S = std::nullopt);
    void CopyObjectDoubleToComplexImage(const clsMatrix& a, const OptText& S = std::nullopt);
    void CopyObjectTwoDoubleToComplex(const clsMatrix& a, const clsMatrix& b, const OptText& S = std::nullopt);
    void CopyObjectLongToComplexReal(const clsLong& a, const OptText& S = std::nullopt);
    void CopyObjectLongToComplexImage(const clsLong& a, const OptText& S = std::nullopt);
    void CopyObjectTwoLongToComplex(const clsLong& a, const clsLong& b, const OptText& S = std::nullopt);
    // From a matrix of complex-number objects; returns the receiver.
    std::shared_ptr<clsComplexMatrix> CopyObject_mc(const clsMatrixComplex& a, const OptText& S = std::nullopt);
    // From an array of complex-number objects (as SetComplexArray).
    void CopyObject_mcArray(const runtime::Array& a, const OptText& S = std::nullopt) { SetComplexArray(a, S); }

    // Read access to the two parts for the library's own members.
    const Store<double>& realPart() const { return re_; }
    const Store<double>& imagPart() const { return im_; }

private:
    clsComplexMatrix() = default;
    // Both parts at once, after the shapes have been found equal.
    void replaceBoth(Store<double> re, Store<double> im, const OptText& S);
    // One part from a source array; the other part becomes zeros of the same shape.
    void fillOnePartWithZeros(const runtime::Array& source, bool intoRealPart, const OptText& S);

    Store<double> re_;
    Store<double> im_;
};

}  // namespace matrix
