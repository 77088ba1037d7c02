#pragma once
// The matrix of texts, tag "s": its store, builders and element access. (Its printing, comparison
// and shape members are built on this store elsewhere.)
#include <memory>

#include "velmora/matrix/core/DenseMatrix.h"

namespace matrix {

class clsString : public DenseMatrix<clsString, std::string, ClassKind::String> {
public:
    static std::shared_ptr<clsString> create() { return std::shared_ptr<clsString>(new clsString()); }

    // The common power of ten of printed numbers; empty in a new object, 0 after Initial_matrix.
    runtime::Variant PowerOfExp;

    // SetRealAll (texts; numbers by their text) and GetRealAll come with the store.
    using DenseMatrix::CopyObject;

    // m x n empty texts, PowerOfExp = 0.
    void Initial_matrix(int32_t m, int32_t n, const OptText& S = std::nullopt);

    std::string Real(int32_t i, int32_t j) const { return readElement(i, j); }
    void Real(int32_t i, int32_t j, std::string a) { writeElement(i, j, std::move(a)); }

private:
    clsString() = default;
};

}  // namespace matrix
