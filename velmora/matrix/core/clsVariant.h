#pragma once
// The matrix of values of any kind, tag "v": numbers, texts, empty values, complex numbers and
// other library objects side by side. It takes part in no arithmetic; the operand classification
// refuses it.
#include <memory>

#include "velmora/matrix/core/DenseMatrix.h"

namespace matrix {

class clsVariant : public DenseMatrix<clsVariant, runtime::Variant, ClassKind::Variant> {
public:
    static std::shared_ptr<clsVariant> create() { return std::shared_ptr<clsVariant>(new clsVariant()); }

    // Initial_matrix (empty values), SetRealAll (values copied, object references shared) and
    // GetRealAll come with the store.

    // The tests read the elements row by row up to the first that decides, and never show a box.
    // A matrix object is any library matrix (a complex number is not one); a reference to no
    // object is neither a matrix object nor a number.
    // IsString: no element is a matrix object.
    bool IsString() const;
    // IsString, and every element is numeric (a number, empty, or a text that reads as a number).
    bool IsDouble() const;
    // IsDouble, and every element is whole.
    bool IsLong() const;
    // IsString, and every element is a complex number: a clsComplex, a number, or a complex text.
    bool IsComplex() const;
    // Every element is numeric.
    bool FoundUnNumericElements() const;

    // The variant matrix is its own copy: the receiver itself; S is not used.
    std::shared_ptr<clsVariant> CopyObjectVariant(const OptText& = std::nullopt) { return selfAs<clsVariant>(); }

    // Element (i, j) after the index test: a library object is handed out (and taken in) as a copy
    // made by its own class, any other value as it is. A failed test reads empty and writes nothing.
    runtime::Variant Real(int32_t i, int32_t j) const;
    void Real(int32_t i, int32_t j, const runtime::Variant& a);
    // Element (i, j) = a itself: an object reference is stored, not copied.
    void Set_elements_matrix(int32_t i, int32_t j, const runtime::Variant& a);
    // Element (i, j), the indices given as values (tested as given, then rounded); an object
    // element is the very reference.
    runtime::Variant GetArr(const runtime::Variant& i, const runtime::Variant& j) const;

    // j columns, contents kept, new columns empty; one row stays a row. j below 1 is error 9 and
    // leaves the receiver as it was.
    void RedimPreserve(int32_t j);
    // A new transpose (CTranspose is the same); no object for a matrix without elements.
    std::shared_ptr<clsVariant> Transpose() const;
    std::shared_ptr<clsVariant> CTranspose() const { return Transpose(); }
    // Appends b's columns (their library objects copied) and releases the caller's b. A b with
    // fewer rows than the receiver shows "Index exceeds matrix dimensions." and changes nothing.
    void CatRefreshVariant(std::shared_ptr<clsVariant>& b);
    // Every element becomes a reference to no object.
    void Destructor();
    // Exchanges rows (dimention 1, or missing) or columns n and m; the moved library objects are
    // copies afterwards. An index outside the matrix shows the "Error using Rearrange" box: OK
    // leaves the receiver as it was, Cancel ends the program.
    void Rearrange(int32_t n, int32_t m, const runtime::Variant& dimention = runtime::Variant::missing());
    // A block of the receiver as a new matrix, or no object after its box (see outBlock()).
    std::shared_ptr<clsVariant> OutMatrix(int32_t Top, int32_t Left, int32_t Buttom = 0, int32_t Right = 0) const;
    // The receiver reshaped to X x Y in column order; a copy after the box "Parameters Must be as
    // NewSize1*NewSize2=size1*size2" when the counts differ; no object without elements.
    std::shared_ptr<clsVariant> NewSizeOfMatrix(int32_t X, int32_t Y) const;

private:
    clsVariant() = default;
};

}  // namespace matrix
