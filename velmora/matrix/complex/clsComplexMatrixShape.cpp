// Shape operations, moduli and selection of the complex matrix: each applies the store operation of
// core/ShapeOps.h to both parts, the imaginary part first aligned to the real part's extent.
#include "velmora/matrix/complex/clsComplexMatrix.h"

#include "velmora/matrix/core/ComplexMath.h"
#include "velmora/matrix/core/ShapeOps.h"
#include "velmora/matrix/core/VectorSelection.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix {

namespace {
using Ref = std::shared_ptr<clsComplexMatrix>;

Store<double> negated(Store<double> s) {
    for (double& v : s.values()) v = -v;
    return s;
}
}  // namespace

Store<double> clsComplexMatrix::alignedImag() const {
    std::vector<double> scratch;
    const ComplexSide both = side(scratch);
    return Store<double>::ofValues(re_.rows(), re_.cols(), std::vector<double>(both.im.begin(), both.im.end()));
}

Ref clsComplexMatrix::fromStores(Store<double> re, Store<double> im) {
    auto result = create();
    result->replaceBoth(std::move(re), std::move(im), std::nullopt);
    return result;
}

Ref clsComplexMatrix::Transpose() const { return fromStores(transposed(re_), transposed(alignedImag())); }
Ref clsComplexMatrix::CTranspose() const { return fromStores(transposed(re_), negated(transposed(alignedImag()))); }
Ref clsComplexMatrix::Conj() const { return fromStores(re_, negated(alignedImag())); }

Ref clsComplexMatrix::OutMatrix(int32_t Top, int32_t Left, int32_t Buttom, int32_t Right) const {
    int32_t bottom = Buttom, right = Right;  // outBlock settles the range in them
    auto re = outBlock(*this, re_, Top, Left, bottom, right);
    if (!re) return nullptr;
    // The aligned imaginary store has the real store's extent, so the same block passes silently.
    auto im = outBlock(*this, alignedImag(), Top, Left, Buttom, Right);
    return fromStores(std::move(*re), std::move(*im));
}

Ref clsComplexMatrix::NewSizeOfMatrix(int32_t X, int32_t Y) {
    if (X == 1 && re_.rows() == 1 && int64_t{X} * Y == static_cast<int64_t>(re_.values().size()))
        return selfAs<clsComplexMatrix>();
    auto re = reshaped(re_, X, Y);
    if (!re) return fromStores(re_, alignedImag());
    return fromStores(std::move(*re), *reshaped(alignedImag(), X, Y));
}

void clsComplexMatrix::RedimPreserve(int32_t j) {
    Store<double> re = withColumns(re_, j);
    Store<double> im = withColumns(alignedImag(), j);
    replaceBoth(std::move(re), std::move(im), Name);
}

void clsComplexMatrix::CatRefresh(std::shared_ptr<clsComplexMatrix>& b) {
    if (!b) return;
    const clsComplexMatrix& other = *b;
    const int32_t nb = other.size2;
    RedimPreserve(size2 + nb);
    for (int32_t i = 1; i <= size1; ++i)
        for (int32_t j = 1; j <= nb; ++j) {
            Real(i, size2 - nb + j, other.Real(i, j));
            Image(i, size2 - nb + j, other.Image(i, j));
        }
    b.reset();
}

void clsComplexMatrix::Rearrange(int32_t n, int32_t m, const runtime::Variant& dimention) {
    const bool byRows = selectsColumns(dimention);  // the number 1 (or nothing) means rows here
    const int32_t limit = byRows ? std::min(size1, re_.rows()) : std::min(size2, re_.cols());
    if (n < 1 || m < 1 || n > limit || m > limit) {
        rearrange(*this, re_, n, m, byRows);  // refuses: shows the box (Cancel ends the program)
        return;
    }
    Store<double> im = alignedImag();
    rearrange(*this, re_, n, m, byRows);
    rearrange(*this, im, n, m, byRows);
    im_ = std::move(im);
}

std::shared_ptr<clsMatrix> clsComplexMatrix::AbsM() const {
    const Store<double> im = alignedImag();
    std::vector<double> out;
    out.reserve(re_.values().size());
    for (size_t k = 0; k < re_.values().size(); ++k) out.push_back(modulus(re_.values()[k], im.values()[k]));
    return clsMatrix::fromStore(Store<double>::ofValues(re_.rows(), re_.cols(), std::move(out)));
}

Ref clsComplexMatrix::OutMatrixByVector(const clsLong* b, int32_t nsize1, int32_t nsize2,
                                        const runtime::Variant& dimention) const {
    const auto idx = indexList(b);
    if (!idx) return nullptr;
    const bool byColumns = selectsColumns(dimention);
    auto re = selectByVector(re_, size1, size2, *idx, nsize1, nsize2, byColumns);
    if (!re) return nullptr;
    // The range is settled now; the aligned imaginary store passes the same tests silently.
    return fromStores(std::move(*re), *selectByVector(alignedImag(), size1, size2, *idx, nsize1, nsize2, byColumns));
}

}  // namespace matrix
