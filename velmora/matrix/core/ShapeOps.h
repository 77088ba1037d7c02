#pragma once
// Shape operations on a matrix's element store that the text and variant matrices share: the
// transpose, the widening or narrowing to j columns, a block, a reshape, the appending of columns
// and the exchange of two rows or columns. Each works on the store's own extent (never beyond it,
// whatever size1 and size2 say). A missing argument, a range or index outside the matrix, or
// sizes that do not match show the library's message box of that case; the operation then gives
// or changes nothing, except that Cancel in the rearrange box ends the program. withColumns with
// j below 1 is error 9, with no box. (The selections, extremes and truth tests further down say
// their own rules.)
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>
#include <utility>

#include "runtime/Errors.h"
#include "runtime/MessageHost.h"
#include "runtime/Variant.h"
#include "velmora/matrix/core/DenseMatrix.h"
#include "velmora/matrix/core/Messages.h"
#include "velmora/matrix/core/Store.h"

namespace matrix {

// Element (j, i) of the result is element (i, j) of s; a one-row result is a row.
template <class T> Store<T> transposed(const Store<T>& s) {
    const int32_t m = s.rows(), n = s.cols();
    std::vector<T> out;
    out.reserve(s.values().size());
    for (int32_t i = 1; i <= m; ++i)
        for (int32_t j = 1; j <= n; ++j) out.push_back(*s.find(i, j));
    return Store<T>::ofValues(n, m, std::move(out));
}

// j columns, every row keeping its first columns, new ones empty; a store of at most one row (or
// none) becomes the row 1..j. j below 1 is error 9.
template <class T> Store<T> withColumns(const Store<T>& s, int32_t j) {
    const int32_t rows = std::max(s.rows(), 1);
    Store<T> out = Store<T>::sized(rows, j);
    for (int32_t c = 1; c <= std::min(j, s.cols()); ++c)
        for (int32_t r = 1; r <= s.rows(); ++r) *out.find(r, c) = *s.find(r, c);
    return out;
}

// Rows top..bottom and columns left..right (inside the store).
template <class T> Store<T> blockOf(const Store<T>& s, int32_t top, int32_t left, int32_t bottom, int32_t right) {
    std::vector<T> out;
    for (int32_t c = left; c <= right; ++c)
        for (int32_t r = top; r <= bottom; ++r) out.push_back(*s.find(r, c));
    return Store<T>::ofValues(bottom - top + 1, right - left + 1, std::move(out));
}

// The block of OutMatrix. With Buttom and Right both 0 the two given indices are a range along the
// one row or the one column of a vector ("Missing two parametrs" for any other matrix); the values
// the shortcut uses are written back into Buttom and Right. A range outside the matrix shows the box
// of its case. Nothing for a refused range.
template <class T>
std::optional<Store<T>> outBlock(const MatrixObject& owner, const Store<T>& s, int32_t Top, int32_t Left,
                                 int32_t& Buttom, int32_t& Right) {
    const int32_t rows = std::min(owner.size1, s.rows()), cols = std::min(owner.size2, s.cols());
    if (Buttom == 0 && Right == 0) {
        if (rows == 1) {
            Right = Left;
            Left = Top;
            Top = Buttom = 1;
        } else if (cols == 1) {
            Buttom = Left;
            Left = Right = 1;
        } else {
            showBox(msg::MissingTwoParametrs);
            return std::nullopt;
        }
    }
    const bool rowsOk = 1 <= Top && Top <= Buttom && Buttom <= rows;
    const bool colsOk = 1 <= Left && Left <= Right && Right <= cols;
    if (rows == 1) {
        if (colsOk) return blockOf(s, 1, Left, 1, Right);
        showBox(msg::OutMatrixRow);
    } else if (cols == 1) {
        if (rowsOk) return blockOf(s, Top, 1, Buttom, 1);
        showBox(msg::OutMatrixColumn);
    } else {
        if (rowsOk && colsOk) return blockOf(s, Top, Left, Buttom, Right);
        showBox(msg::OutMatrixBlock);
    }
    return std::nullopt;
}

// The elements in column order as an X x Y store; nothing (after the box "Parameters Must be as
// NewSize1*NewSize2=size1*size2") when the counts differ or a size is below 1.
template <class T> std::optional<Store<T>> reshaped(const Store<T>& s, int32_t X, int32_t Y) {
    if (X < 1 || Y < 1 || int64_t{X} * Y != static_cast<int64_t>(s.values().size())) {
        showBox(msg::NewSizeMismatch);
        return std::nullopt;
    }
    return Store<T>::ofValues(X, Y, s.values());
}

// The columns of b appended to those of s, every element of b passed through `take` on its way
// in; a store without elements counts as one row. Nothing (after the box "Index exceeds matrix
// dimensions.") when b has fewer rows than s. b may be s itself.
template <class T, class Take> std::optional<Store<T>> appendColumns(const Store<T>& s, const Store<T>& b, Take take) {
    const int32_t k = b.cols();
    const int32_t rows = std::max(s.rows(), 1);
    if (b.rows() < rows) {
        showBox(msg::IndexExceeds);
        return std::nullopt;
    }
    const int32_t old = s.cols();
    Store<T> grown = withColumns(s, old + k);
    for (int32_t i = 1; i <= rows; ++i)
        for (int32_t j = 1; j <= k; ++j) *grown.find(i, old + j) = take(*b.find(i, j));
    return grown;
}

// Exchanges rows (byRows) or columns n and m and tells whether it did. An index outside 1..size1
// (1..size2) shows the three-line box "Error using Rearrange" with OK and Cancel: Cancel ends the
// program, OK leaves the store as it was.
template <class T> bool rearrange(const MatrixObject& owner, Store<T>& s, int32_t n, int32_t m, bool byRows) {
    const int32_t limit = byRows ? std::min(owner.size1, s.rows()) : std::min(owner.size2, s.cols());
    if (n < 1 || m < 1 || n > limit || m > limit) {
        const auto answer = runtime::showMessage(
            runtime::framedText("Error using Rearrange",
                                byRows ? "Number of rows must be <=Size1 ." : "Number of Columns must be <=Size2 .", 27),
            runtime::MsgButtons::OkCancel, runtime::MsgIcon::Exclamation);
        if (answer == runtime::MsgAnswer::Cancel) endProgram();
        return false;
    }
    const int32_t other = byRows ? s.cols() : s.rows();
    for (int32_t k = 1; k <= other; ++k) {
        if (byRows) std::swap(*s.find(n, k), *s.find(m, k));
        else std::swap(*s.find(k, n), *s.find(k, m));
    }
    return true;
}

}  // namespace matrix

// ---- Selection, extremes and truth tests of the real and integer matrices -----------------------
// Each works on a Store<T> and gives a new Store<T> (or values), so that a class only adds its own
// messages, rounding and overflow rules and builds its result object.
namespace matrix::shape {

namespace msgs {
inline constexpr std::string_view NotLongObject = "The first parametr must be object- (clsLong)";
inline constexpr std::string_view NotIntegerIndices = "Subscript indices must be integer values.";
inline constexpr std::string_view RearrangeHeading = "Error using Rearrange";
inline constexpr std::string_view RearrangeRows = "Number of rows must be <=Size1 .";
inline constexpr std::string_view RearrangeColumns = "Number of Columns must be <=Size2 .";
inline constexpr std::string_view EyeHeading = "Error using Eye";
inline constexpr std::string_view EyeDetail = "Unknown command option. Imposible argument must be size()";
}  // namespace msgs

// The three-line box (heading, 27 dashes, detail) with OK and Cancel; Cancel ends the program.
inline void framedBoxOrEnd(std::string_view heading, std::string_view detail) {
    const auto answer = runtime::showMessage(runtime::framedText(heading, detail, 27), runtime::MsgButtons::OkCancel,
                                             runtime::MsgIcon::Exclamation);
    if (answer == runtime::MsgAnswer::Cancel) endProgram();
}

// An object argument that is not set: run-time error 91.
[[noreturn]] inline void objectNotSet() { throw runtime::Error(runtime::ErrObjectNotSet); }

// A dimension argument compared by value with the number n; a value that is not numeric is unequal.
inline bool dimentionIs(const runtime::Variant& d, double n) { return d.isNumeric() && d.toDouble() == n; }

// The dimension rule of the reductions: a missing dimention counts as 2 for one row, else 1.
inline runtime::Variant effectiveDimention(const runtime::Variant& d, int32_t rows) {
    if (!d.isMissing()) return d;
    return runtime::Variant(int32_t{rows == 1 ? 2 : 1});
}

template <class T> const T& at(const Store<T>& s, int32_t i, int32_t j) {
    return s.values()[static_cast<size_t>(j - 1) * static_cast<size_t>(s.rows()) + static_cast<size_t>(i - 1)];
}

// Lines n and m exchanged in place (rows, or columns), the old line n negated by `negate` when the
// two lie an odd distance apart. Both must lie inside the store.
template <class T, class Negate> void exchangeLines(Store<T>& s, int32_t n, int32_t m, bool rows, Negate negate) {
    const bool odd = ((n > m ? n - m : m - n) % 2) == 1;
    const int32_t count = rows ? s.cols() : s.rows();
    for (int32_t k = 1; k <= count; ++k) {
        T* pn = rows ? s.find(n, k) : s.find(k, n);
        T* pm = rows ? s.find(m, k) : s.find(k, m);
        T v = odd ? negate(*pn) : *pn;
        *pn = *pm;
        *pm = v;
    }
}

// The columns (byColumns) or rows named by idx, restricted to lines first..last of the other
// dimension; first and last below 1 take their defaults and are written back. Any index or range
// outside the store shows "Index exceeds matrix dimensions." and gives nothing.
template <class T>
std::optional<Store<T>> selected(const Store<T>& s, const std::vector<int32_t>& idx, int32_t& first, int32_t& last,
                                 bool byColumns) {
    const int32_t across = byColumns ? s.rows() : s.cols();  // the range runs along this dimension
    const int32_t picked = byColumns ? s.cols() : s.rows();  // the indices name lines of this one
    if (first < 1) first = 1;
    if (last < 1) last = across;
    bool inside = !idx.empty() && first <= last && last <= across;
    for (int32_t k : idx) inside = inside && k >= 1 && k <= picked;
    if (!inside) {
        showBox(msg::IndexExceeds);
        return std::nullopt;
    }
    const auto count = static_cast<int32_t>(idx.size());
    const int32_t span = last - first + 1;
    std::vector<T> out;
    if (byColumns) {
        for (int32_t k : idx)
            for (int32_t i = first; i <= last; ++i) out.push_back(at(s, i, k));
        return Store<T>::ofValues(span, count, std::move(out));
    }
    for (int32_t j = first; j <= last; ++j)
        for (int32_t k : idx) out.push_back(at(s, k, j));
    return Store<T>::ofValues(count, span, std::move(out));
}

// ---- Reductions -----------------------------------------------------------------------------

// Which extreme a reduction keeps: a running value is replaced only by a strictly better element,
// so of equal values the first in scan order stays.
enum class Extreme { Min, Max };
template <class T> bool better(Extreme e, const T& candidate, const T& running) {
    return e == Extreme::Min ? candidate < running : candidate > running;
}

// A receiver without elements has no extreme: error 9, as reading its element (1, 1) is.
template <class T> void requireElements(const Store<T>& s) {
    if (s.values().empty()) throw runtime::Error(runtime::ErrSubscript);
}

// The extreme of all elements, scanned row by row.
template <class T> T extremeOf(const Store<T>& s, Extreme e) {
    requireElements(s);
    T best = at(s, 1, 1);
    for (int32_t i = 1; i <= s.rows(); ++i)
        for (int32_t j = 1; j <= s.cols(); ++j)
            if (better(e, at(s, i, j), best)) best = at(s, i, j);
    return best;
}

// Smallest and largest: a row or a column by pairs (three comparisons per two elements), any other
// shape with two comparisons per element row by row.
template <class T> std::pair<T, T> minmaxOf(const Store<T>& s) {
    requireElements(s);
    const auto& v = s.values();
    if (s.rows() == 1 || s.cols() == 1) {  // a vector: storage order is its own order
        const size_t n = v.size();
        T mn = v[0], mx = v[0];
        size_t k = 1;
        if (n % 2 == 0) {
            if (v[0] < v[1]) {
                mx = v[1];
            } else {
                mn = v[1];
            }
            k = 2;
        }
        for (; k + 1 < n; k += 2) {
            const bool rising = v[k] < v[k + 1];
            const T& low = rising ? v[k] : v[k + 1];
            const T& high = rising ? v[k + 1] : v[k];
            if (low < mn) mn = low;
            if (high > mx) mx = high;
        }
        return {mn, mx};
    }
    T mn = at(s, 1, 1), mx = mn;
    for (int32_t i = 1; i <= s.rows(); ++i)
        for (int32_t j = 1; j <= s.cols(); ++j) {
            if (at(s, i, j) < mn) mn = at(s, i, j);
            if (at(s, i, j) > mx) mx = at(s, i, j);
        }
    return {mn, mx};
}

// What a reduction along a dimension does with the receiver's shape.
enum class Along { Trivial, WholeVector, PerColumn, PerRow };
inline Along alongFor(int32_t rows, int32_t cols, const runtime::Variant& dimention) {
    const runtime::Variant d = effectiveDimention(dimention, rows);
    if (rows == 1) return dimentionIs(d, 1) ? Along::Trivial : Along::WholeVector;
    if (cols == 1) return dimentionIs(d, 2) ? Along::Trivial : Along::WholeVector;
    return dimentionIs(d, 1) ? Along::PerColumn : Along::PerRow;
}

// Extremes and their 1-based positions along a dimension that is not trivial: one line for a whole
// vector, else one per column (position = row) or per row (position = column). The running extreme
// starts afresh for every line. The result shape is 1 x lines for per-column, lines x 1 otherwise.
template <class T> struct LineExtremes {
    std::vector<T> values;
    std::vector<int32_t> positions;
    int32_t rows = 1, cols = 1;
};
template <class T> LineExtremes<T> lineExtremes(const Store<T>& s, Along along, Extreme e) {
    requireElements(s);
    LineExtremes<T> r;
    const bool vector = along == Along::WholeVector;
    const bool perColumn = along == Along::PerColumn;
    const int32_t lines = vector ? 1 : (perColumn ? s.cols() : s.rows());
    const int32_t length = vector ? static_cast<int32_t>(s.values().size()) : (perColumn ? s.rows() : s.cols());
    for (int32_t line = 1; line <= lines; ++line) {
        auto element = [&](int32_t k) -> const T& {
            if (vector) return s.values()[static_cast<size_t>(k - 1)];
            return perColumn ? at(s, k, line) : at(s, line, k);
        };
        T best = element(1);
        int32_t pos = 1;
        for (int32_t k = 2; k <= length; ++k)
            if (better(e, element(k), best)) {
                best = element(k);
                pos = k;
            }
        r.values.push_back(best);
        r.positions.push_back(pos);
    }
    if (!vector && !perColumn) r.rows = lines;
    else r.cols = lines;
    return r;
}

// Positions 1..n of a trivial reduction, in the receiver's own shape.
template <class T> Store<int32_t> ownPositions(const Store<T>& s) {
    std::vector<int32_t> out(s.values().size());
    for (size_t k = 0; k < out.size(); ++k) out[k] = static_cast<int32_t>(k + 1);
    return Store<int32_t>::ofValues(s.rows(), s.cols(), std::move(out));
}

// ---- Truth reductions ---------------------------------------------------------------------

enum class Truth { All, Any };

// How an element reads as a truth: unequal to its zero value. (A class whose elements read another
// way, such as texts read as numbers, passes its own reading to the truth reductions.)
struct NonZeroValue {
    template <class T> bool operator()(const T& v) const { return v != T{}; }
};

// 1 or 0 per column, per row, per element or for the whole vector (the dimension rule of All and
// AnyObj: a missing dimention counts as 2 for one row, else 1). A scan stops at the deciding
// element, and no element after it is read. A receiver without elements is error 9.
template <class T, class NonZero = NonZeroValue>
Store<int32_t> truthAlong(const Store<T>& s, Truth t, const runtime::Variant& dimention, NonZero nonZero = {}) {
    requireElements(s);
    const runtime::Variant d = effectiveDimention(dimention, s.rows());
    auto lineTruth = [t, &nonZero](auto first, auto last, auto element) {
        for (auto k = first; k <= last; ++k) {
            const bool isTrue = nonZero(element(k));
            if (t == Truth::All && !isTrue) return 0;
            if (t == Truth::Any && isTrue) return 1;
        }
        return t == Truth::All ? 1 : 0;
    };
    std::vector<int32_t> out;
    if (s.rows() == 1) {
        if (dimentionIs(d, 2) || s.cols() == 1) {
            out.push_back(lineTruth(1, s.cols(), [&](int32_t j) { return at(s, 1, j); }));
            return Store<int32_t>::ofValues(1, 1, std::move(out));
        }
        for (const T& v : s.values()) out.push_back(nonZero(v) ? 1 : 0);
        return Store<int32_t>::ofValues(1, s.cols(), std::move(out));
    }
    if (dimentionIs(d, 1)) {
        for (int32_t j = 1; j <= s.cols(); ++j)
            out.push_back(lineTruth(1, s.rows(), [&](int32_t i) { return at(s, i, j); }));
        return Store<int32_t>::ofValues(1, s.cols(), std::move(out));
    }
    for (int32_t i = 1; i <= s.rows(); ++i)
        out.push_back(lineTruth(1, s.cols(), [&](int32_t j) { return at(s, i, j); }));
    return Store<int32_t>::ofValues(s.rows(), 1, std::move(out));
}

// 1 when every element (All) or some element (Any) is non-zero, read column by column up to the
// deciding element; a receiver without elements gives 1 for All and 0 for Any.
template <class T, class NonZero = NonZeroValue> int32_t truthOfAll(const Store<T>& s, Truth t, NonZero nonZero = {}) {
    for (const T& v : s.values()) {
        const bool isTrue = nonZero(v);
        if (t == Truth::All && !isTrue) return 0;
        if (t == Truth::Any && isTrue) return 1;
    }
    return t == Truth::All ? 1 : 0;
}

// ---- Elementwise ----------------------------------------------------------------------------

// The receiver's elements x paired with the operand's a (same shape), keeping `pick(x, a)`.
template <class R, class T, class U, class Pick> Store<R> pairwise(const Store<T>& x, const Store<U>& a, Pick pick) {
    std::vector<R> out;
    out.reserve(x.values().size());
    for (size_t k = 0; k < x.values().size(); ++k) out.push_back(pick(x.values()[k], a.values()[k]));
    return Store<R>::ofValues(x.rows(), x.cols(), std::move(out));
}
template <class R, class T, class Pick> Store<R> mapped(const Store<T>& x, Pick pick) {
    std::vector<R> out;
    out.reserve(x.values().size());
    for (const T& v : x.values()) out.push_back(pick(v));
    return Store<R>::ofValues(x.rows(), x.cols(), std::move(out));
}

}  // namespace matrix::shape
