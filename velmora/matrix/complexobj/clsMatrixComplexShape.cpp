// Shape operations, moduli and selection of the complex-object matrix, on the element store through
// the store operations of core/ShapeOps.h (so the element objects are shared, not copied).
#include "velmora/matrix/complexobj/clsMatrixComplex.h"

#include "velmora/matrix/core/ComplexMath.h"
#include "velmora/matrix/core/ShapeOps.h"
#include "velmora/matrix/core/VectorSelection.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix {

namespace {
using Ref = std::shared_ptr<clsMatrixComplex>;

// A new object a - bi for every slot (an empty slot reads 0 + 0i).
Store<ComplexRef> conjugates(Store<ComplexRef> s) {
    // The store is a copy but its pointers are shared, so each slot gets a new object; negating
    // z->Image in place would change the source matrix. An empty slot gives -0.0, just as negating
    // 0.0 does.
    for (ComplexRef& z : s.values()) z = z ? clsComplex::create(z->Real, -z->Image) : clsComplex::create(0.0, -0.0);
    return s;
}
}  // namespace

Ref clsMatrixComplex::Transpose() const { return fromStore(transposed(made())); }
Ref clsMatrixComplex::Conj() const { return fromStore(conjugates(made())); }
Ref clsMatrixComplex::CTranspose() const { return fromStore(conjugates(transposed(made()))); }

Ref clsMatrixComplex::OutMatrix(int32_t Top, int32_t Left, int32_t& Buttom, int32_t& Right) const {
    const Store<ComplexRef>& store = made();
    // Zero for both limits means a vector range: Top and Left are then its first and last
    // position.
    if (Buttom == 0 && Right == 0) {
        // The range along a vector's one dimension; what it settles reaches the caller.
        if (std::min(size1, store.rows()) == 1) {
            // The order matters, as each value must be read before it is overwritten. On a 1 x 5
            // row, Top 2 and Left 4 become row 1, columns 2 to 4.
            Right = Left;
            Buttom = 1;
            Left = Top;
            Top = 1;
        } else if (std::min(size2, store.cols()) == 1) {
            // On a 5 x 1 column the same call becomes rows 2 to 4 of column 1; Top already holds
            // the first row.
            Buttom = Left;
            Right = Left = 1;
        }
    }
    auto block = outBlock(*this, store, Top, Left, Buttom, Right);
    return block ? fromStore(std::move(*block)) : nullptr;
}

Ref clsMatrixComplex::OutMatrix(int32_t Top, int32_t Left) const {
    int32_t Buttom = 0, Right = 0;
    return OutMatrix(Top, Left, Buttom, Right);
}

Ref clsMatrixComplex::NewSizeOfMatrix(int32_t X, int32_t Y) {
    const Store<ComplexRef>& store = made();
    // A 1 x 6 row asked for 1 x 6 returns the receiver itself, not a new matrix. The 64-bit
    // product keeps X * Y from overflowing.
    if (X == 1 && store.rows() == 1 && int64_t{X} * Y == static_cast<int64_t>(store.values().size()))
        return selfAs<clsMatrixComplex>();
    auto shaped = reshaped(store, X, Y);
    // When the reshape gives nothing, a new matrix keeps the old shape and shares the element
    // objects.
    return fromStore(shaped ? std::move(*shaped) : store);
}

std::shared_ptr<clsMatrix> clsMatrixComplex::AbsM() const {
    const Store<double> re = parts(&clsComplex::Real), im = parts(&clsComplex::Image);
    std::vector<double> out;
    out.reserve(re.values().size());
    // 3 + 4i gives 5; an empty slot reads 0 + 0i and gives 0.
    for (size_t k = 0; k < re.values().size(); ++k) out.push_back(modulus(re.values()[k], im.values()[k]));
    return clsMatrix::fromStore(Store<double>::ofValues(re.rows(), re.cols(), std::move(out)));
}

Ref clsMatrixComplex::OutMatrixByVector(const clsLong* b, int32_t& nsize1, int32_t& nsize2,
                                        const runtime::Variant& dimention) const {
    const auto idx = indexList(b);
    if (!idx) return nullptr;
    auto store = selectByVector(made(), size1, size2, *idx, nsize1, nsize2, selectsColumns(dimention));
    return store ? fromStore(std::move(*store)) : nullptr;
}

Ref clsMatrixComplex::OutMatrixByVector(const clsLong* b) const {
    int32_t first = 0, last = 0;
    return OutMatrixByVector(b, first, last);
}

}  // namespace matrix
