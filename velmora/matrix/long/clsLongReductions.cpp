/*
 * Finds smallest and largest values, their positions and truth tests for an integer matrix, over
 * the whole matrix, along a dimension, or against another operand. The scanning is done by the
 * shape helpers; the code here picks the direction, wraps the resulting store as a matrix and
 * handles the special cases. Some calls return the matrix itself and not a new one, so callers
 * must not assume a copy.
 */
#include "velmora/matrix/core/ShapeOps.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix {

using shape::Extreme;

int32_t clsLong::Min() const { return shape::extremeOf(elements_, Extreme::Min); }
int32_t clsLong::Max() const { return shape::extremeOf(elements_, Extreme::Max); }

std::shared_ptr<clsLong> clsLong::Minmax() const {
    const auto [mn, mx] = shape::minmaxOf(elements_);
    // One row, minimum first: the elements 3, -1 and 7 give -1 and 7.
    return fromStore(Store<int32_t>::ofValues(1, 2, {mn, mx}));
}

namespace {

std::shared_ptr<clsLong> extremesAlong(clsLong& self, const runtime::Variant& dimention, Extreme e, bool positions) {
    const Store<int32_t>& s = self.elements();
    shape::requireElements(s);
    const auto along = shape::alongFor(s.rows(), s.cols(), dimention);
    // In the trivial case the values are the matrix itself, returned as the same shared object,
    // while positions need a new matrix.
    if (along == shape::Along::Trivial)
        return positions ? clsLong::fromStore(shape::ownPositions(s))
                         : std::static_pointer_cast<clsLong>(self.shared_from_this());
    auto r = shape::lineExtremes(s, along, e);
    // Both branches are lvalues, so the conditional picks one member by reference and only that
    // one is moved from.
    return clsLong::fromStore(Store<int32_t>::ofValues(r.rows, r.cols, std::move(positions ? r.positions : r.values)));
}

std::shared_ptr<clsLong> elementwiseExtreme(clsLong& x, const clsLong& a, Extreme e) {
    const Store<int32_t>& s = x.elements();
    // The public sizes and the store's own dimensions must both match. Otherwise a box is shown
    // and x itself is returned, not null.
    if (a.size1 != x.size1 || a.size2 != x.size2 || a.elements().rows() != s.rows() || a.elements().cols() != s.cols()) {
        showBox(msg::DimensionsMustAgree);
        return std::static_pointer_cast<clsLong>(x.shared_from_this());
    }
    // The operand's element w wins only if it is better; for Min, 4 against 2 gives 2.
    return clsLong::fromStore(shape::pairwise<int32_t>(
        s, a.elements(), [e](int32_t v, int32_t w) { return shape::better(e, w, v) ? w : v; }));
}

}  // namespace

// The running extremes restart for every line (a fault of carrying them across lines is mended).
std::shared_ptr<clsLong> clsLong::MinDim(const runtime::Variant& d) { return extremesAlong(*this, d, Extreme::Min, false); }
std::shared_ptr<clsLong> clsLong::MaxDim(const runtime::Variant& d) { return extremesAlong(*this, d, Extreme::Max, false); }
std::shared_ptr<clsLong> clsLong::MinIndex(const runtime::Variant& d) const {
    // The cast only satisfies the helper's non-const parameter: with positions set to true it
    // never returns self and changes nothing in it.
    return extremesAlong(const_cast<clsLong&>(*this), d, Extreme::Min, true);
}
std::shared_ptr<clsLong> clsLong::MaxIndex(const runtime::Variant& d) const {
    return extremesAlong(const_cast<clsLong&>(*this), d, Extreme::Max, true);
}

std::shared_ptr<clsLong> clsLong::MinLL(const clsLong& a) { return elementwiseExtreme(*this, a, Extreme::Min); }
std::shared_ptr<clsLong> clsLong::MaxLL(const clsLong& a) { return elementwiseExtreme(*this, a, Extreme::Max); }

// MinNum keeps x only when a >= x (a NaN a gives NaN); MaxRNum takes a only when a > x.
std::shared_ptr<clsMatrix> clsLong::MinNum(double a) const {
    return clsMatrix::fromStore(shape::mapped<double>(elements_, [a](int32_t v) {
        const auto x = static_cast<double>(v);
        return a >= x ? x : a;
    }));
}
std::shared_ptr<clsMatrix> clsLong::MaxRNum(double a) const {
    return clsMatrix::fromStore(shape::mapped<double>(elements_, [a](int32_t v) {
        const auto x = static_cast<double>(v);
        // A NaN a fails the comparison, so here every element keeps its own value, unlike in
        // MinNum.
        return a > x ? a : x;
    }));
}

std::shared_ptr<clsLong> clsLong::All(const runtime::Variant& d) const {
    return fromStore(shape::truthAlong(elements_, shape::Truth::All, d));
}
std::shared_ptr<clsLong> clsLong::AnyObj(const runtime::Variant& d) const {
    return fromStore(shape::truthAlong(elements_, shape::Truth::Any, d));
}
int32_t clsLong::AllAll() const { return shape::truthOfAll(elements_, shape::Truth::All); }
int32_t clsLong::AnyAny() const { return shape::truthOfAll(elements_, shape::Truth::Any); }

}  // namespace matrix
