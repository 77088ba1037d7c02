#pragma once
// The matrix of values of any kind, tag "v": its store and builders. It takes part in no
// arithmetic; the operand classification refuses it. (Its tests, element access and shape members
// are built on this store elsewhere.)
#include <memory>

#include "velmora/matrix/core/DenseMatrix.h"

namespace matrix {

class clsVariant : public DenseMatrix<clsVariant, runtime::Variant, ClassKind::Variant> {
public:
    static std::shared_ptr<clsVariant> create() { return std::shared_ptr<clsVariant>(new clsVariant()); }

    // Initial_matrix (empty values), SetRealAll (values copied, object references shared) and
    // GetRealAll come with the store.

    // The variant matrix is its own copy: the receiver itself; S is not used.
    std::shared_ptr<clsVariant> CopyObjectVariant(const OptText& = std::nullopt) { return selfAs<clsVariant>(); }

private:
    clsVariant() = default;
};

}  // namespace matrix
