/*
 * Finds the elements of smallest and largest modulus, their positions, and whether elements are
 * zero, over a whole complex matrix or along one dimension. Elements are read through Reader,
 * which turns row and column numbers into storage offsets. Work passes through two layers: the
 * functions that return shared pointers first turn away a side without elements, then call the
 * value-level functions and wrap the result in a library object. That order matters for the
 * extremes, because their loops take the first element as the starting value without checking that
 * it exists.
 */
#include "velmora/matrix/core/ComplexReductions.h"

#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/core/NumericRoutines.h"
#include "velmora/matrix/core/clsComplex.h"
#include "velmora/matrix/long/clsLong.h"

namespace matrix {

namespace {

// Refers to the side rather than copying it and checks no index, so the side must outlive the
// reader and callers must stay inside its shape.
struct Reader {
    const ComplexSide& s;
    Cx at(int32_t i, int32_t j) const {
        // Indices count from 1 and columns lie one after another: with 3 rows, (2, 3) is offset 2
        // * 3 + 1 = 7. The factors are widened first, so the product is not formed in 32 bits.
        const size_t k = static_cast<size_t>(j - 1) * static_cast<size_t>(s.shape.rows) + static_cast<size_t>(i - 1);
        return {s.re[k], s.im[k]};
    }
    // Takes a storage offset counted from 0, unlike the pair form above.
    Cx at(size_t k) const { return {s.re[k], s.im[k]}; }
};

int16_t cmp(Cx p, Cx q, double tol) { return compareComplexAbs(p.re, p.im, q.re, q.im, tol); }

// True when x beats the running value c.
bool beats(Cx c, Cx x, Extreme which, double tol) {
    // The result 1 means the running value has the larger modulus, so x wins for Min; -1 means x
    // wins for Max. A tie matches neither.
    return cmp(c, x, tol) == (which == Extreme::Min ? 1 : -1);
}

// Negative zero counts as zero, while a NaN in either part counts as non-zero because it compares
// unequal to 0.
bool nonZero(Cx z) { return z.re != 0.0 || z.im != 0.0; }

// The dimension number a reduction works with: omitted is 2 for one row, else 1.
double dimensionOf(const runtime::Variant& dimention, int32_t rows) {
    if (dimention.isMissing()) return rows == 1 ? 2.0 : 1.0;
    // A value that is not numeric becomes 0, which is neither dimension; the callers' tests for 1
    // and 2 then fail and their fallback branch decides.
    return dimention.isNumeric() ? dimention.toDouble() : 0.0;
}

}  // namespace

Cx extremeOf(const ComplexSide& s, Extreme which, const runtime::Variant& Tolerance) {
    const double tol = toleranceOf(Tolerance);
    const Reader r{s};
    Cx c = r.at(1, 1);
    // Going row by row settles ties: in a 2 x 2 matrix (1, 2) is met before (2, 1), although it is
    // stored after it, so it is kept when both moduli are equal.
    for (int32_t i = 1; i <= s.shape.rows; ++i)
        for (int32_t j = 1; j <= s.shape.cols; ++j)
            if (beats(c, r.at(i, j), which, tol)) c = r.at(i, j);
    return c;
}

std::pair<Cx, Cx> minmaxOf(const ComplexSide& s, const runtime::Variant& Tolerance) {
    const double tol = toleranceOf(Tolerance);
    const Reader r{s};
    if (s.shape.rows == 1 || s.shape.cols == 1) {
        // A vector: its elements in storage order, compared in pairs.
        const size_t n = s.shape.count();
        Cx mn = r.at(0), mx = r.at(0);
        size_t k = 1;  // the next pair is (k, k + 1), counted from 0
        // The starting values leave an even number of elements for the pair loop. With n = 4,
        // elements 0 and 1 are ordered here and the loop takes (2, 3); with n = 5, element 0
        // starts both extremes and the loop takes (1, 2) and (3, 4).
        if (n % 2 == 0) {
            if (cmp(r.at(0), r.at(1), tol) == 1) mn = r.at(1);
            else mx = r.at(1);
            k = 2;
        }
        for (; k + 1 < n; k += 2) {
            // Assumes the first of the pair is the larger and swaps only when it is strictly
            // smaller. On a tie the second element is therefore the candidate for the minimum and
            // the first for the maximum.
            Cx small = r.at(k + 1), large = r.at(k);
            if (cmp(r.at(k), r.at(k + 1), tol) == -1) std::swap(small, large);
            if (cmp(mn, small, tol) == 1) mn = small;
            if (cmp(mx, large, tol) == -1) mx = large;
        }
        return {mn, mx};
    }
    Cx mn = r.at(1, 1), mx = mn;
    for (int32_t i = 1; i <= s.shape.rows; ++i)
        for (int32_t j = 1; j <= s.shape.cols; ++j) {
            if (cmp(mn, r.at(i, j), tol) == 1) mn = r.at(i, j);
            if (cmp(mx, r.at(i, j), tol) == -1) mx = r.at(i, j);
        }
    return {mn, mx};
}

DimensionExtremes extremesAlong(const ComplexSide& s, Extreme which, const runtime::Variant& Tolerance,
                                const runtime::Variant& dimention) {
    const double tol = toleranceOf(Tolerance);
    const Reader r{s};
    const int32_t m = s.shape.rows, n = s.shape.cols;
    const double dim = dimensionOf(dimention, m);
    DimensionExtremes out;
    const auto counting = [](int32_t rows, int32_t cols) {
        std::vector<int32_t> k(static_cast<size_t>(rows) * static_cast<size_t>(cols));
        for (size_t x = 0; x < k.size(); ++x) k[x] = static_cast<int32_t>(x + 1);
        return Store<int32_t>::ofValues(rows, cols, std::move(k));
    };
    // Each group would be a single element here, so only positions are filled, numbered 1, 2, ...
    // over the whole vector; callers must test unchanged before they use values.
    if ((m == 1 && dim == 1.0) || (m != 1 && n == 1 && dim == 2.0)) {
        out.unchanged = true;
        out.positions = counting(m, n);
        return out;
    }
    // Groups: the columns (dimention 1 on a matrix, any value on a column), else the rows.
    const bool byColumns = m != 1 && (n == 1 || dim == 1.0);
    // For a 2 x 3 matrix, dimension 1 gives 3 groups of length 2 and a 1 x 3 result; any other
    // number gives 2 groups of length 3 and a 2 x 1 result.
    const int32_t groups = byColumns ? n : m, length = byColumns ? m : n;
    std::vector<int32_t> pos;
    for (int32_t g = 1; g <= groups; ++g) {
        const auto element = [&](int32_t k) { return byColumns ? r.at(k, g) : r.at(g, k); };
        Cx c = element(1);
        // Positions count from 1 within the group, not from the start of storage.
        int32_t p = 1;
        for (int32_t k = 2; k <= length; ++k)
            if (beats(c, element(k), which, tol)) {
                c = element(k);
                p = k;
            }
        out.values.re.push_back(c.re);
        out.values.im.push_back(c.im);
        pos.push_back(p);
    }
    // Per column: one row of results; per row: a column (a single group is 1 x 1 either way).
    const Shape shape = byColumns ? Shape{1, groups} : Shape{groups, 1};
    out.values.shape = shape;
    out.positions = Store<int32_t>::ofValues(shape.rows, shape.cols, std::move(pos));
    return out;
}

Store<int32_t> truthAlong(const ComplexSide& s, bool every, const runtime::Variant& dimention) {
    const Reader r{s};
    const int32_t m = s.shape.rows, n = s.shape.cols;
    const double dim = dimensionOf(dimention, m);
    const auto groupTruth = [&](auto element, int32_t length) {
        // Stops at the first element that settles the answer: a zero when every element must be
        // non-zero, a non-zero when one is enough.
        for (int32_t k = 1; k <= length; ++k)
            if (nonZero(element(k)) != every) return every ? 0 : 1;
        return every ? 1 : 0;
    };
    std::vector<int32_t> out;
    if (m == 1) {
        if (dim == 2.0 || n == 1) return Store<int32_t>::ofValues(1, 1, {groupTruth([&](int32_t k) { return r.at(1, k); }, n)});
        // For a row of several elements, any dimension other than 2 makes each element its own
        // group.
        for (int32_t j = 1; j <= n; ++j) out.push_back(nonZero(r.at(1, j)) ? 1 : 0);
        return Store<int32_t>::ofValues(1, n, std::move(out));
    }
    if (dim == 1.0) {
        for (int32_t j = 1; j <= n; ++j) out.push_back(groupTruth([&](int32_t k) { return r.at(k, j); }, m));
        return Store<int32_t>::ofValues(1, n, std::move(out));
    }
    // Every dimension other than 1 ends here, so a column with dimension 2 gives one result per
    // element.
    for (int32_t i = 1; i <= m; ++i) out.push_back(groupTruth([&](int32_t k) { return r.at(i, k); }, n));
    return Store<int32_t>::ofValues(m, 1, std::move(out));
}

int32_t truthOfAll(const ComplexSide& s, bool every) {
    // The count comes from the stored real parts, not from the shape, so the imaginary parts must
    // be at least as many.
    for (size_t k = 0; k < s.re.size(); ++k)
        if (nonZero(Reader{s}.at(k)) != every) return every ? 0 : 1;
    return every ? 1 : 0;
}

std::shared_ptr<clsComplex> extremeNumber(const ComplexSide& s, Extreme which, const runtime::Variant& Tolerance) {
    if (s.shape.count() == 0) return nullptr;
    const Cx c = extremeOf(s, which, Tolerance);
    return clsComplex::create(c.re, c.im);
}

std::shared_ptr<clsComplexMatrix> minmaxMatrix(const ComplexSide& s, const runtime::Variant& Tolerance) {
    if (s.shape.count() == 0) return nullptr;
    const auto [mn, mx] = minmaxOf(s, Tolerance);
    return clsComplexMatrix::fromParts(ComplexParts{Shape{1, 2}, {mn.re, mx.re}, {mn.im, mx.im}});
}

std::shared_ptr<clsLong> positionsMatrix(const ComplexSide& s, Extreme which, const runtime::Variant& Tolerance,
                                         const runtime::Variant& dimention) {
    if (s.shape.count() == 0) return nullptr;
    // Needs no test of unchanged, since the positions are filled in that case as well.
    return clsLong::fromStore(extremesAlong(s, which, Tolerance, dimention).positions);
}

std::shared_ptr<clsLong> truthMatrix(const ComplexSide& s, bool every, const runtime::Variant& dimention) {
    if (s.shape.count() == 0) return nullptr;
    return clsLong::fromStore(truthAlong(s, every, dimention));
}

}  // namespace matrix
