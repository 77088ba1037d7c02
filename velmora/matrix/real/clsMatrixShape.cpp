/*
 * Gives a real matrix in another shape: transposed, widened, with two lines exchanged, resized, or
 * cut down to a block or to chosen lines; it also builds identities. RedimPreserve and CatRefresh
 * change the receiver through replace and pass its Name along, while the other methods hand back a
 * matrix object, mostly a new one built by fromStore. Depending on the method, refused arguments
 * show a box and yield a 1 x 1 matrix of -1, a copy or null, or raise a runtime error.
 */
#include <cmath>

#include "velmora/matrix/core/ShapeOps.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix {

namespace {

// The 1 x 1 matrix -1 that the boxes of clsEye and Rearrange leave after OK.
std::shared_ptr<clsMatrix> minusOne() { return clsMatrix::fromStore(Store<double>::ofValues(1, 1, {-1.0})); }

}  // namespace

std::shared_ptr<clsMatrix> clsMatrix::Transpose() const { return fromStore(transposed(elements_)); }

void clsMatrix::RedimPreserve(int32_t j) { replace(withColumns(elements_, j), Name); }

void clsMatrix::CatRefresh(std::shared_ptr<clsMatrix>& b) {
    if (!b) shape::objectNotSet();
    const Store<double> appended = b->elements();  // a snapshot: b may be the receiver itself
    const int32_t bRows = b->size1, bCols = b->size2;
    Store<double> grown = withColumns(elements_, size2 + bCols);
    for (int32_t i = 1; i <= grown.rows(); ++i)
        for (int32_t j = 1; j <= bCols; ++j) {
            // A b with fewer rows than the widened matrix shows one box for each cell it can't
            // supply, and the widening still goes ahead. Rows of b beyond grown.rows() are
            // dropped.
            const double* v = i <= bRows && j <= bCols ? appended.find(i, j) : nullptr;
            if (v) *grown.find(i, grown.cols() - bCols + j) = *v;
            else showBox(msg::IndexExceeds);
        }
    replace(std::move(grown), Name);
    // Empties the caller's own pointer, so b can't be used through it after the call.
    b.reset();
}

// A number n without m gives a square. clsEye(2, 3) sets (1, 1) and (2, 2) and stops at the
// shorter side.
std::shared_ptr<clsMatrix> clsMatrix::clsEye(const runtime::Variant& n, const runtime::Variant& m) const {
    int32_t rows = 0, cols = 0, diagonal = 0;
    if (!n.isObject()) {
        rows = n.toLong();
        cols = m.isMissing() ? rows : m.toLong();
        diagonal = m.isMissing() ? rows : std::min(rows, cols);
    } else {
        const auto* size = dynamic_cast<const MatrixObject*>(n.object().get());
        // A size object must be 1 x 2 and come without m. The null test has to precede size1,
        // because the cast gives null for an object of another kind.
        if (!m.isMissing() || !size || size->size1 != 1 || size->size2 != 2) {
            shape::framedBoxOrEnd(shape::msgs::EyeHeading, shape::msgs::EyeDetail);
            return minusOne();
        }
        const runtime::Array held = size->GetRealAll().array();
        if (held.size() < 2) throw runtime::Error(runtime::ErrSubscript);
        rows = held.getAt(0).toLong();
        cols = held.getAt(1).toLong();
        diagonal = std::min(rows, cols);
    }
    Store<double> eye = Store<double>::sized(rows, cols);
    for (int32_t i = 1; i <= diagonal; ++i) *eye.find(i, i) = 1.0;
    return fromStore(std::move(eye));
}

std::shared_ptr<clsMatrix> clsMatrix::Rearrange(int32_t n, int32_t m, int16_t& Index) const {
    // The caller sees this change: whatever isn't 2 becomes 1, the choice of rows.
    if (Index != 2) Index = 1;
    const bool rows = Index == 1;
    const int32_t limit = rows ? size1 : size2;
    if (n > limit || m > limit) {
        shape::framedBoxOrEnd(shape::msgs::RearrangeHeading,
                              rows ? shape::msgs::RearrangeRows : shape::msgs::RearrangeColumns);
        return minusOne();
    }
    // Numbers past the limit were answered above with the -1 matrix; one below 1 gives null, as
    // does a size field larger than the store's own count.
    if (n < 1 || m < 1 || limit > (rows ? elements_.rows() : elements_.cols())) {
        showBox(msg::IndexExceeds);
        return nullptr;
    }
    Store<double> copy = elements_;
    shape::exchangeLines(copy, n, m, rows, [](double v) { return -v; });
    return fromStore(std::move(copy));
}

std::shared_ptr<clsMatrix> clsMatrix::Rearrange(int32_t n, int32_t m) const {
    int16_t rows = 1;
    return Rearrange(n, m, rows);
}

std::shared_ptr<clsMatrix> clsMatrix::NewSizeOfMatrix(int32_t X, int32_t Y) {
    // The products are taken in 64 bits because 65536 x 65536 would overflow int32_t. Both the
    // size fields and the stored count must match.
    if (static_cast<int64_t>(X) * Y != static_cast<int64_t>(size1) * size2 ||
        static_cast<int64_t>(X) * Y != static_cast<int64_t>(elements_.values().size())) {
        showBox(msg::NewSizeMismatch);
        return CopyObject();
    }
    // Going from one row to one row changes nothing, so the caller gets the receiver itself, not a
    // copy.
    if (X == 1 && elements_.rows() == 1) return selfAs<clsMatrix>();
    if (X < 1 || Y < 1) throw runtime::Error(runtime::ErrSubscript);  // sizes that match only in product
    return fromStore(*reshaped(elements_, X, Y));
}

std::shared_ptr<clsMatrix> clsMatrix::OutMatrix(int32_t Top, int32_t Left, int32_t& Buttom, int32_t& Right) const {
    auto part = outBlock(*this, elements_, Top, Left, Buttom, Right);
    return part ? fromStore(std::move(*part)) : nullptr;
}

std::shared_ptr<clsMatrix> clsMatrix::OutMatrix(int32_t Top, int32_t Left) const {
    int32_t buttom = 0, right = 0;
    return OutMatrix(Top, Left, buttom, right);
}

std::shared_ptr<clsMatrix> clsMatrix::OutMatrixByVector(const std::shared_ptr<clsLong>& b, int32_t& nsize1,
                                                        int32_t& nsize2, const runtime::Variant& dimention) const {
    if (!b) {
        showBox(shape::msgs::NotLongObject);
        return nullptr;
    }
    if (b->TypeOfMatrix != "L") {
        showBox(shape::msgs::NotIntegerIndices);
        return nullptr;
    }
    auto part = shape::selected(elements_, b->elements().values(), nsize1, nsize2, shape::dimentionIs(dimention, 1));
    return part ? fromStore(std::move(*part)) : nullptr;
}

std::shared_ptr<clsMatrix> clsMatrix::OutMatrixByVector(const std::shared_ptr<clsLong>& b,
                                                        const runtime::Variant& dimention) const {
    int32_t first = 0, last = 0;
    return OutMatrixByVector(b, first, last, dimention);
}

}  // namespace matrix
