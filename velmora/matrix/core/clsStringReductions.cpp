// Comparisons and reductions of the text matrix. std::string compares its bytes as unsigned
// values, which for UTF-8 is the order of code points.
#include "runtime/NumberText.h"
#include "velmora/matrix/core/ShapeOps.h"
#include "velmora/matrix/core/clsString.h"
#include "velmora/matrix/long/clsLong.h"

namespace matrix {

using shape::Extreme;

namespace {

using Texts = Store<std::string>;

bool hasElements(const Texts& s) { return !s.values().empty(); }

// The extremes (or their positions) along a dimension: the receiver itself, or 1..n, where every
// line holds one element.
std::shared_ptr<clsString> extremesAlong(clsString& self, const runtime::Variant& dimention, Extreme e) {
    const Texts& s = self.elements();
    if (!hasElements(s)) return nullptr;
    const auto along = shape::alongFor(s.rows(), s.cols(), dimention);
    // The result shares the receiver's identity, so writing to it writes to the receiver.
    // shared_from_this needs an owning shared_ptr, which create provides.
    if (along == shape::Along::Trivial) return std::static_pointer_cast<clsString>(self.shared_from_this());
    // For columns "10", "9" and "a", "B", the minimum along dimention 1 is the row "10", "B",
    // because bytes are compared and not numbers.
    auto r = shape::lineExtremes(s, along, e);
    return clsString::fromStore(Texts::ofValues(r.rows, r.cols, std::move(r.values)));
}

std::shared_ptr<clsLong> positionsAlong(const Texts& s, const runtime::Variant& dimention, Extreme e) {
    if (!hasElements(s)) return nullptr;
    const auto along = shape::alongFor(s.rows(), s.cols(), dimention);
    if (along == shape::Along::Trivial) return clsLong::fromStore(shape::ownPositions(s));
    // The same call as in extremesAlong, but the positions are kept instead of the values: columns
    // "10", "9" and "a", "B" give 1 and 2 for the minimum.
    auto r = shape::lineExtremes(s, along, e);
    return clsLong::fromStore(Store<int32_t>::ofValues(r.rows, r.cols, std::move(r.positions)));
}

std::shared_ptr<clsString> elementwiseExtreme(clsString& x, const clsString& a, Extreme e) {
    const Texts& s = x.elements();
    // Both the declared sizes and the store's extents must match, since pairwise walks the two
    // stores together. This test comes before the one for elements, so an empty receiver against a
    // filled matrix shows the box and returns the receiver, not a null pointer.
    if (a.size1 != x.size1 || a.size2 != x.size2 || a.elements().rows() != s.rows() || a.elements().cols() != s.cols()) {
        showBox(msg::DimensionsMustAgree);
        return std::static_pointer_cast<clsString>(x.shared_from_this());
    }
    if (!hasElements(s)) return nullptr;
    // v is the receiver's text and w the one from a; w is taken only when it is better, so the
    // receiver's text stays on a tie. With Min, "b" against "a" gives "a".
    return clsString::fromStore(shape::pairwise<std::string>(
        s, a.elements(), [e](const std::string& v, const std::string& w) { return shape::better(e, w, v) ? w : v; }));
}

std::shared_ptr<clsString> extremeWithText(const Texts& s, const std::string& a, Extreme e) {
    if (!hasElements(s)) return nullptr;
    // Each element is weighed against the one text a: with Min and a = "m", the texts "b" and "x"
    // become "b" and "m".
    return clsString::fromStore(
        shape::mapped<std::string>(s, [&a, e](const std::string& v) { return shape::better(e, a, v) ? a : v; }));
}

// A text read as a truth: the number it stands for is not 0; a text that is no number is error 13.
struct ReadsNonZero {
    bool operator()(const std::string& text) const {
        const auto v = runtime::parseDecimal(text);
        // Thrown in the middle of a reduction, so no partly filled result reaches the caller. "0"
        // and "0.0" read as false, "2.5e3" as true.
        if (!v) throw runtime::Error(runtime::ErrTypeMismatch);
        return *v != 0;
    }
};

std::shared_ptr<clsLong> truthsAlong(const Texts& s, shape::Truth t, const runtime::Variant& dimention) {
    if (!hasElements(s)) return nullptr;
    // The dimention goes on unresolved, unlike in positionsAlong, because truthAlong chooses the
    // lines itself.
    return clsLong::fromStore(shape::truthAlong(s, t, dimention, ReadsNonZero{}));
}

}  // namespace

// Min and Max return a plain text and cannot answer with a null pointer, so they go to extremeOf
// without the hasElements test used by the members that return objects.
std::string clsString::Min() const { return shape::extremeOf(elements_, Extreme::Min); }
std::string clsString::Max() const { return shape::extremeOf(elements_, Extreme::Max); }

std::shared_ptr<clsString> clsString::Minmax() const {
    if (!hasElements(elements_)) return nullptr;
    auto [mn, mx] = shape::minmaxOf(elements_);
    // The result is a 1 x 2 row, smallest first; for a single element both entries hold the same
    // text.
    return fromStore(Texts::ofValues(1, 2, {std::move(mn), std::move(mx)}));
}

// MinDim and MaxDim are not const because they may hand out the receiver itself; MinIndex and
// MaxIndex build a new clsLong for any matrix with elements and can be const.
std::shared_ptr<clsString> clsString::MinDim(const runtime::Variant& d) { return extremesAlong(*this, d, Extreme::Min); }
std::shared_ptr<clsString> clsString::MaxDim(const runtime::Variant& d) { return extremesAlong(*this, d, Extreme::Max); }
std::shared_ptr<clsLong> clsString::MinIndex(const runtime::Variant& d) const { return positionsAlong(elements_, d, Extreme::Min); }
std::shared_ptr<clsLong> clsString::MaxIndex(const runtime::Variant& d) const { return positionsAlong(elements_, d, Extreme::Max); }

std::shared_ptr<clsString> clsString::MinSS(const clsString& a) { return elementwiseExtreme(*this, a, Extreme::Min); }
std::shared_ptr<clsString> clsString::MaxSS(const clsString& a) { return elementwiseExtreme(*this, a, Extreme::Max); }
std::shared_ptr<clsString> clsString::MinString(const std::string& a) const { return extremeWithText(elements_, a, Extreme::Min); }
std::shared_ptr<clsString> clsString::MaxString(const std::string& a) const { return extremeWithText(elements_, a, Extreme::Max); }

std::shared_ptr<clsLong> clsString::All(const runtime::Variant& d) const { return truthsAlong(elements_, shape::Truth::All, d); }
std::shared_ptr<clsLong> clsString::AnyObj(const runtime::Variant& d) const { return truthsAlong(elements_, shape::Truth::Any, d); }
// An empty matrix is passed on as it is, since a whole number can answer for it: 1 for All and 0
// for Any.
int32_t clsString::AllAll() const { return shape::truthOfAll(elements_, shape::Truth::All, ReadsNonZero{}); }
int32_t clsString::AnyAny() const { return shape::truthOfAll(elements_, shape::Truth::Any, ReadsNonZero{}); }

}  // namespace matrix
