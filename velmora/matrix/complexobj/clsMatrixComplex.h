#pragma once
// The matrix of complex-number objects, tag "mc". Its slots hold clsComplex references that other
// matrices and arrays may share; a slot may hold no object (after Initial_matrix or Destructor),
// and such a slot reads as 0 + 0i.
#include <memory>

#include "velmora/matrix/core/DenseMatrix.h"
#include "velmora/matrix/core/clsComplex.h"

namespace matrix {

class clsComplexMatrix;

class clsMatrixComplex : public DenseMatrix<clsMatrixComplex, ComplexRef, ClassKind::MatrixComplex> {
public:
    static std::shared_ptr<clsMatrixComplex> create() {
        return std::shared_ptr<clsMatrixComplex>(new clsMatrixComplex());
    }

    // Initial_matrix (every slot empty), SetRealAll (the array's own objects, shared) and
    // GetRealAll (a new array of the shared objects) come with the store.
    // CopyObject: a new matrix sharing every element object, named S.
    using DenseMatrix::CopyObject;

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

private:
    clsMatrixComplex() = default;
};

}  // namespace matrix
