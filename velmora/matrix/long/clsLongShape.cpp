/*
 * Reshapes, extends, reorders and cuts an integer matrix by handing its element store to generic
 * helpers and wrapping the store they return. Transposing, reshaping and selecting leave the
 * receiver's elements alone, while RedimPreserve, CatRefresh and Rearrange change it in place.
 * Those three finish the new store before putting it in, so an error thrown on the way leaves the
 * old elements. A refusal is either a message box with a null, copied or unchanged matrix, or a
 * thrown runtime error.
 */
#include <algorithm>
#include <limits>

#include "velmora/matrix/core/ShapeOps.h"
#include "velmora/matrix/core/VectorSelection.h"
#include "velmora/matrix/long/clsLong.h"

namespace matrix {

std::shared_ptr<clsLong> clsLong::Transpose() const {
    shape::requireElements(elements_);
    return fromStore(transposed(elements_));
}

void clsLong::RedimPreserve(int32_t j) { replace(withColumns(elements_, j), Name); }

void clsLong::CatRefresh(std::shared_ptr<clsLong>& b) {
    if (!b) shape::objectNotSet();
    const Store<int32_t> appended = b->elements();  // a snapshot: b may be the receiver itself
    // Counts as the stores hold them, whatever size1 and size2 say.
    const int32_t bRows = std::min(b->size1, appended.rows()), bCols = std::min(b->size2, appended.cols());
    // The sum is taken in 64 bits so that it cannot wrap before the narrowing checks it.
    Store<int32_t> grown = withColumns(elements_, runtime::narrowInt32(int64_t{elements_.cols()} + bCols));
    for (int32_t i = 1; i <= grown.rows(); ++i)
        for (int32_t j = 1; j <= bCols; ++j) {
            // Rows that b lacks give no source element: a 1x1 argument on a 2x2 receiver fills (1,
            // 3), then shows the box for (2, 3), which stays 0.
            const int32_t* v = i <= bRows ? appended.find(i, j) : nullptr;
            if (v) *grown.find(i, grown.cols() - bCols + j) = *v;
            else showBox(msg::IndexExceeds);
        }
    replace(std::move(grown), Name);
    // The caller's pointer is cleared only after the receiver holds the result, so a throw above
    // leaves it set.
    b.reset();
}

void clsLong::Rearrange(int32_t n, int32_t m, const runtime::Variant& dimention) {
    const bool rows = shape::dimentionIs(dimention, 1);
    const int32_t limit = rows ? size1 : size2;
    if (n > limit || m > limit) {
        shape::framedBoxOrEnd(shape::msgs::RearrangeHeading,
                              rows ? shape::msgs::RearrangeRows : shape::msgs::RearrangeColumns);
        return;
    }
    // The claimed size may exceed what the store holds, so the limit is checked against the store
    // too before any line is touched.
    if (n < 1 || m < 1 || limit > (rows ? elements_.rows() : elements_.cols())) {
        showBox(msg::IndexExceeds);
        return;
    }
    Store<int32_t> exchanged = elements_;  // the receiver changes only when every negation fits
    shape::exchangeLines(exchanged, n, m, rows, [](int32_t v) {
        if (v == std::numeric_limits<int32_t>::min()) throw runtime::Error(runtime::ErrOverflow);
        return -v;
    });
    // An exchange keeps the shape, so the sizes and the name need no update.
    elements_ = std::move(exchanged);
}

std::shared_ptr<clsLong> clsLong::OutMatrix(int32_t Top, int32_t Left, int32_t& Buttom, int32_t& Right) const {
    auto part = outBlock(*this, elements_, Top, Left, Buttom, Right);
    return part ? fromStore(std::move(*part)) : nullptr;
}

std::shared_ptr<clsLong> clsLong::OutMatrix(int32_t Top, int32_t Left) const {
    // Zeros stand for omitted bounds; the range written back is dropped with these locals.
    int32_t buttom = 0, right = 0;
    return OutMatrix(Top, Left, buttom, right);
}

std::shared_ptr<clsLong> clsLong::NewSizeOfMatrix(int32_t X, int32_t Y) {
    const int32_t wanted = runtime::narrowInt32(static_cast<int64_t>(X) * Y);
    const int32_t held = runtime::narrowInt32(static_cast<int64_t>(size1) * size2);
    if (wanted != held || static_cast<size_t>(held) != elements_.values().size()) {
        showBox(msg::NewSizeMismatch);
        return CopyObject();
    }
    // A row asked for as the same row is returned itself, not copied, so writes through the result
    // reach the receiver.
    if (X == 1 && elements_.rows() == 1) return selfAs<clsLong>();
    // For example -2 times -3 equals the 6 elements of a 2x3 matrix and passes the count test
    // above.
    if (X < 1 || Y < 1) throw runtime::Error(runtime::ErrSubscript);  // sizes that match only in product
    return fromStore(*reshaped(elements_, X, Y));
}

std::shared_ptr<clsLong> clsLong::OutMatrixByVector(const std::shared_ptr<clsLong>& b, int32_t& nsize1,
                                                    int32_t& nsize2, const runtime::Variant& dimention) const {
    if (!b) shape::objectNotSet();
    if (b->TypeOfMatrix != "L") {
        showBox(shape::msgs::NotIntegerIndices);
        return nullptr;
    }
    // An index outside the matrix, or a range that ends before it starts, is error 9.
    auto part = selectByVector(elements_, size1, size2, b->elements().values(), nsize1, nsize2,
                               shape::dimentionIs(dimention, 1));
    return part ? fromStore(std::move(*part)) : nullptr;
}

std::shared_ptr<clsLong> clsLong::OutMatrixByVector(const std::shared_ptr<clsLong>& b,
                                                    const runtime::Variant& dimention) const {
    int32_t first = 0, last = 0;
    return OutMatrixByVector(b, first, last, dimention);
}

}  // namespace matrix
