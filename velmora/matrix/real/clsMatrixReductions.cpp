/*
 * Reduces the real matrix to extremes, truth values and sums, and also reverses it or builds
 * running sums. Calls with a dimension first settle how the lines run, through alongFor for
 * extremes and lineFor for sums, and then work line by line. The shape helpers supply the extremes
 * and truths; alongLines hands Sum, Reverse and Cumsum pointers to the elements of one line at a
 * time. Results are mostly new matrices, but several non-const methods can return the receiver
 * itself, so a caller that changes such a result changes the original too.
 */
#include <cmath>

#include "velmora/matrix/core/ShapeOps.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix {

using shape::Extreme;

namespace {

// MinDim / MaxDim: the receiver itself for a trivial dimension, else the extremes of each line.
std::shared_ptr<clsMatrix> extremesAlong(clsMatrix& self, const runtime::Variant& dimention, Extreme e) {
    const Store<double>& s = self.elements();
    shape::requireElements(s);
    const auto along = shape::alongFor(s.rows(), s.cols(), dimention);
    // shared_from_this needs a receiver already owned by a shared_ptr; on a matrix made on the
    // stack it throws std::bad_weak_ptr.
    if (along == shape::Along::Trivial) return std::static_pointer_cast<clsMatrix>(self.shared_from_this());
    auto r = shape::lineExtremes(s, along, e);
    return clsMatrix::fromStore(Store<double>::ofValues(r.rows, r.cols, std::move(r.values)));
}

// Uses the same line choice as extremesAlong but keeps the positions from lineExtremes instead of
// the values. The trivial case builds a new integer matrix, so unlike there the receiver is not
// handed out and can stay const.
std::shared_ptr<clsLong> positionsAlong(const Store<double>& s, const runtime::Variant& dimention, Extreme e) {
    shape::requireElements(s);
    const auto along = shape::alongFor(s.rows(), s.cols(), dimention);
    if (along == shape::Along::Trivial) return clsLong::fromStore(shape::ownPositions(s));
    auto r = shape::lineExtremes(s, along, e);
    return clsLong::fromStore(Store<int32_t>::ofValues(r.rows, r.cols, std::move(r.positions)));
}

// An operand of another size: the size box, and the receiver itself as the result.
template <class U> bool sameSize(const clsMatrix& x, const MatrixObject& a, const Store<U>& values) {
    // The size1 and size2 fields are compared as well as the dimensions of the stores; both pairs
    // must agree before pairwise may walk the two stores together.
    if (a.size1 == x.size1 && a.size2 == x.size2 && values.rows() == x.elements().rows() &&
        values.cols() == x.elements().cols())
        return true;
    showBox(msg::DimensionsMustAgree);
    return false;
}

// U is double or int32_t here, and every int32_t converts to double exactly. The operand replaces
// the receiver's element only where it is better: for Min, 3 against 2 gives 2, and 3 against 4
// keeps 3. After a size mismatch the result is not null, so the box is the only sign of it.
template <class U> std::shared_ptr<clsMatrix> elementwiseExtreme(clsMatrix& x, const MatrixObject& a, const Store<U>& values, Extreme e) {
    if (!sameSize(x, a, values)) return std::static_pointer_cast<clsMatrix>(x.shared_from_this());
    return clsMatrix::fromStore(shape::pairwise<double>(x.elements(), values, [e](double v, U w) {
        const auto operand = static_cast<double>(w);
        return shape::better(e, operand, v) ? operand : v;
    }));
}

}  // namespace

double clsMatrix::Min() const { return shape::extremeOf(elements_, Extreme::Min); }
double clsMatrix::Max() const { return shape::extremeOf(elements_, Extreme::Max); }

std::shared_ptr<clsMatrix> clsMatrix::Minmax() const {
    const auto [mn, mx] = shape::minmaxOf(elements_);
    // One row of two elements, the minimum first.
    return fromStore(Store<double>::ofValues(1, 2, {mn, mx}));
}

// Not const, because a trivial dimension returns the receiver as a changeable matrix.
std::shared_ptr<clsMatrix> clsMatrix::MinDim(const runtime::Variant& d) { return extremesAlong(*this, d, Extreme::Min); }
std::shared_ptr<clsMatrix> clsMatrix::MaxDim(const runtime::Variant& d) { return extremesAlong(*this, d, Extreme::Max); }
std::shared_ptr<clsLong> clsMatrix::MinIndex(const runtime::Variant& d) const { return positionsAlong(elements_, d, Extreme::Min); }
std::shared_ptr<clsLong> clsMatrix::MaxIndex(const runtime::Variant& d) const { return positionsAlong(elements_, d, Extreme::Max); }

// The operand is passed twice, as the object for its size fields and as the store for its
// elements.
std::shared_ptr<clsMatrix> clsMatrix::MinRR(const clsMatrix& a) { return elementwiseExtreme(*this, a, a.elements(), Extreme::Min); }
std::shared_ptr<clsMatrix> clsMatrix::MaxRR(const clsMatrix& a) { return elementwiseExtreme(*this, a, a.elements(), Extreme::Max); }
std::shared_ptr<clsMatrix> clsMatrix::MinRL(const clsLong& a) { return elementwiseExtreme(*this, a, a.elements(), Extreme::Min); }
std::shared_ptr<clsMatrix> clsMatrix::MaxRL(const clsLong& a) { return elementwiseExtreme(*this, a, a.elements(), Extreme::Max); }

std::shared_ptr<clsMatrix> clsMatrix::MinNum(double a) const {
    // A comparison with NaN is false, so a NaN element stays NaN and a NaN argument leaves every
    // element as it was.
    return fromStore(shape::mapped<double>(elements_, [a](double x) { return a < x ? a : x; }));
}
std::shared_ptr<clsMatrix> clsMatrix::MaxRNum(double a) const {
    return fromStore(shape::mapped<double>(elements_, [a](double x) { return a > x ? a : x; }));
}

std::shared_ptr<clsLong> clsMatrix::All(const runtime::Variant& d) const {
    return clsLong::fromStore(shape::truthAlong(elements_, shape::Truth::All, d));
}
std::shared_ptr<clsLong> clsMatrix::AnyObj(const runtime::Variant& d) const {
    return clsLong::fromStore(shape::truthAlong(elements_, shape::Truth::Any, d));
}
int32_t clsMatrix::AllAll() const { return shape::truthOfAll(elements_, shape::Truth::All); }
int32_t clsMatrix::AnyAny() const { return shape::truthOfAll(elements_, shape::Truth::Any); }

std::shared_ptr<clsMatrix> clsMatrix::AbsM() const {
    // fabs also turns -0.0 into 0.0; a NaN stays NaN.
    return fromStore(shape::mapped<double>(elements_, [](double x) { return std::fabs(x); }));
}

// ---- Sums, reversal, running sums -------------------------------------------------------------

namespace {

// How Sum, Reverse and Cumsum treat the receiver: along its only line (a vector), the receiver or
// a copy as it stands (trivial), per column or per row of a matrix, or not at all.
enum class Line { Vector, Trivial, Columns, Rows, Unfit };

// Rows are tested first, so a 1 x 1 matrix counts as a row: dimension 2 gives Vector and dimension
// 1 gives Trivial. Only vectors can be Unfit; with more than one row and column, whatever is not
// dimension 1 means Rows.
Line lineFor(const Store<double>& s, const runtime::Variant& dimention) {
    const runtime::Variant d = shape::effectiveDimention(dimention, s.rows());
    if (s.rows() == 1) {
        if (shape::dimentionIs(d, 2)) return Line::Vector;
        return shape::dimentionIs(d, 1) ? Line::Trivial : Line::Unfit;
    }
    if (s.cols() == 1) {
        if (shape::dimentionIs(d, 1)) return Line::Vector;
        return shape::dimentionIs(d, 2) ? Line::Trivial : Line::Unfit;
    }
    return shape::dimentionIs(d, 1) ? Line::Columns : Line::Rows;
}

// Applies `each(line)` to every column (Columns, and a column vector) or every row (Rows, and a
// row vector) of a copy of the store; `each` gets the element pointers of one line in order.
template <class Each> Store<double> alongLines(Store<double> s, bool columns, Each each) {
    // The store is taken by value, so writes through the pointers leave the caller's matrix alone.
    // For 2 x 3 by columns there are 3 lines of length 2. The pointer buffer is refilled for the
    // next line, so a callback must not keep it.
    const int32_t lines = columns ? s.cols() : s.rows();
    const int32_t length = columns ? s.rows() : s.cols();
    std::vector<double*> line(static_cast<size_t>(length));
    for (int32_t l = 1; l <= lines; ++l) {
        for (int32_t k = 1; k <= length; ++k) line[static_cast<size_t>(k - 1)] = columns ? s.find(k, l) : s.find(l, k);
        each(line);
    }
    return s;
}

// Meant for Vector, Columns and Rows; lineResult has dealt with Trivial and Unfit before calling
// it.
bool byColumns(const Store<double>& s, Line how) {
    return how == Line::Columns || (how == Line::Vector && s.rows() != 1);
}

}  // namespace

// The form of the result depends on the line choice: an empty Variant for Unfit, a plain number
// for a vector, a matrix object otherwise. S can name only a matrix; with a number it is ignored.
runtime::Variant clsMatrix::Sum(const runtime::Variant& dimention, const OptText& S) const {
    shape::requireElements(elements_);
    const Line how = lineFor(elements_, dimention);
    switch (how) {
    case Line::Unfit: return runtime::Variant();
    case Line::Trivial:  // each line holds one element: the element itself for 1 x 1, else a copy
        if (elements_.values().size() == 1) return runtime::Variant(elements_.values().front());
        return runtime::Variant(runtime::ObjectRef(CopyObject(S)));
    case Line::Vector: {
        double sum = 0;
        for (double v : elements_.values()) sum += v;
        return runtime::Variant(sum);
    }
    case Line::Columns:
    case Line::Rows: break;
    }
    const bool columns = how == Line::Columns;
    std::vector<double> sums;
    // Used only for reading: the returned copy is dropped and the sums collect in line order. Rows
    // 1 2 3 and 4 5 6 give 5 7 9 as 1 x 3 by columns, or 6 and 15 as 2 x 1 by rows.
    alongLines(elements_, columns, [&sums](const std::vector<double*>& line) {
        double sum = 0;
        for (const double* p : line) sum += *p;
        sums.push_back(sum);
    });
    auto result = fromStore(columns ? Store<double>::ofValues(1, elements_.cols(), std::move(sums))
                                    : Store<double>::ofValues(elements_.rows(), 1, std::move(sums)));
    result->Name = S.value_or(std::string());
    return runtime::Variant(runtime::ObjectRef(result));
}

namespace {

// Shared frame of Reverse and Cumsum: it picks the lines, lets each change a copy in place, and
// names the result. An unfit dimension gives a null pointer, where Sum gives an empty Variant.
template <class Each> std::shared_ptr<clsMatrix> lineResult(clsMatrix& self, const runtime::Variant& dimention,
                                                            const OptText& S, Each each) {
    const Store<double>& s = self.elements();
    shape::requireElements(s);
    const Line how = lineFor(s, dimention);
    if (how == Line::Unfit) return nullptr;
    if (how == Line::Trivial) {
        // The receiver itself is renamed here, and without S its name becomes empty; Sum makes a
        // copy in the same case.
        self.Name = S.value_or(std::string());
        return std::static_pointer_cast<clsMatrix>(self.shared_from_this());
    }
    auto result = clsMatrix::fromStore(alongLines(s, byColumns(s, how), each));
    result->Name = S.value_or(std::string());
    return result;
}

}  // namespace

std::shared_ptr<clsMatrix> clsMatrix::Reverse(const runtime::Variant& dimention, const OptText& S) {
    return lineResult(*this, dimention, S, [](const std::vector<double*>& line) {
        // b is one past the element to swap, so an empty line never computes -1. With 5 elements
        // the pairs are 0 and 4, then 1 and 3; at a = 2, b = 3 the loop stops and the middle
        // stays.
        for (size_t a = 0, b = line.size(); a + 1 < b; ++a, --b) std::swap(*line[a], *line[b - 1]);
    });
}

std::shared_ptr<clsMatrix> clsMatrix::Cumsum(const runtime::Variant& dimention, const OptText& S) {
    return lineResult(*this, dimention, S, [](const std::vector<double*>& line) {
        // Must run forwards, since the element before already holds its running total: 1 2 3
        // becomes 1 3 6. Starting at 1 leaves the first element as it is.
        for (size_t k = 1; k < line.size(); ++k) *line[k] += *line[k - 1];
    });
}

}  // namespace matrix
