// The real matrix's linear systems: Gaussian elimination with partial pivoting for one right-hand
// side, Gauss-Jordan elimination for the inverse, and least squares through the normal equations.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "velmora/matrix/core/Messages.h"
#include "velmora/matrix/core/SignalMessages.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix {
namespace {

// The one working array of an elimination, column by column as the store holds it: the n x n
// matrix, then the right-hand sides. Every element goes through the same operations in the same
// order as in an elimination done row by row, step by step, so the results agree to the bit; the
// columns are taken a panel at a time so that the panel and the column of each step stay in cache.
class Elimination {
public:
    Elimination(const Store<double>& a, size_t sides)
        : n_(static_cast<size_t>(a.rows())), width_(n_ + sides), work_(n_ * width_), rowNorm_(n_),
          pivot_(n_), pivotRow_(n_) {
        std::copy(a.values().begin(), a.values().end(), work_.begin());
        for (size_t j = 0; j < n_; ++j)
            for (size_t i = 0; i < n_; ++i) rowNorm_[i] += std::abs(column(j)[i]);
    }

    double* column(size_t j) { return work_.data() + j * n_; }

    // Solves for every right-hand side in place; after the singular message, false.
    bool solve() {
        if (!forward()) {
            showBox(msg::SingularMatrix);
            return false;
        }
        backward();
        return true;
    }

private:
    static constexpr size_t panel = 32;

    // Reduces the matrix to an upper triangle with ones on the diagonal, carrying the right-hand
    // sides along. Step k takes the largest magnitude in column k from the diagonal down (the first
    // of equals), exchanges that row with row k and divides it by the pivot in one pass, then
    // subtracts it from the rows beneath. False when a pivot is zero to working precision.
    bool forward() {
        for (size_t j0 = 0; j0 < width_; j0 += panel) {
            const size_t j1 = std::min(width_, j0 + panel);
            for (size_t k = 0; k < std::min(j0, n_); ++k)
                for (size_t j = j0; j < j1; ++j) step(k, column(j));
            for (size_t j = j0; j < j1; ++j) {
                for (size_t k = j0; k < std::min(j, n_); ++k) step(k, column(j));
                if (j < n_ && !choosePivot(j)) return false;
            }
        }
        return true;
    }

    // Back substitution on every right-hand side: each solved unknown, from the last up, leaves the
    // rows above it.
    void backward() {
        for (size_t j0 = n_; j0 < width_; j0 += panel) {
            const size_t j1 = std::min(width_, j0 + panel);
            for (size_t k = n_ - 1; k >= 1; --k) {
                const double* u = column(k);
                for (size_t j = j0; j < j1; ++j) {
                    double* c = column(j);
                    const double solved = c[k];
                    for (size_t i = 0; i < k; ++i) c[i] = c[i] - solved * u[i];
                }
            }
        }
    }

    // Step k on a column to the right of column k: the row exchange with the division by the pivot,
    // then the subtraction from the rows beneath.
    void step(size_t k, double* c) {
        const size_t p = pivotRow_[k];
        const double normalised = c[p] / pivot_[k];
        if (p != k) c[p] = c[k];
        c[k] = normalised;
        const double* factors = column(k);
        for (size_t i = k + 1; i < n_; ++i) c[i] = c[i] - factors[i] * normalised;
    }

    // Step k on column k itself: the pivot search, the test, the exchange and division.
    bool choosePivot(size_t k) {
        double* c = column(k);
        size_t p = k;
        double big = std::abs(c[k]);
        for (size_t i = k + 1; i < n_; ++i)
            if (std::abs(c[i]) > big) {
                p = i;
                big = std::abs(c[i]);
            }
        if (negligible(big, p)) return false;
        pivotRow_[k] = p;
        pivot_[k] = c[p];
        std::swap(rowNorm_[k], rowNorm_[p]);
        const double one = c[p] / pivot_[k];
        if (p != k) c[p] = c[k];
        c[k] = one;
        return true;
    }

    // A pivot counts as zero when it lies within the rounding that n steps leave in its row: at most
    // n·eps times the sum of the row's magnitudes in the matrix as given. An exact zero always does;
    // so does the rounding residue of a singular matrix, which would otherwise be divided by and
    // give results of no meaning.
    bool negligible(double pivotMagnitude, size_t row) const {
        return pivotMagnitude <= static_cast<double>(n_) * DBL_EPSILON * rowNorm_[row];
    }

    size_t n_;
    size_t width_;
    std::vector<double> work_;
    std::vector<double> rowNorm_;
    std::vector<double> pivot_;
    std::vector<size_t> pivotRow_;
};

// The order of a square matrix with elements; after `notSquare`'s message, or for a matrix without
// elements, nothing.
std::optional<size_t> squareOrder(const Store<double>& a, std::string_view notSquare) {
    if (a.rows() != a.cols()) {
        showBox(notSquare);
        return std::nullopt;
    }
    if (a.values().empty()) return std::nullopt;
    return static_cast<size_t>(a.rows());
}

bool allFinite(const std::vector<double>& values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// A solution that left the range of a 64-bit float (or came from an element that was not finite)
// is singular to working precision as well; it never leaves as inf or NaN.
std::shared_ptr<clsMatrix> finiteResult(int32_t rows, int32_t cols, std::vector<double> values) {
    if (!allFinite(values)) {
        showBox(msg::SingularMatrix);
        return nullptr;
    }
    return clsMatrix::fromStore(Store<double>::ofValues(rows, cols, std::move(values)));
}

}  // namespace

std::shared_ptr<clsMatrix> clsMatrix::SolutionOfSistem(const clsMatrix& X) const {
    const std::optional<size_t> order = squareOrder(elements_, msg::SolutionNotSquare);
    if (!order) return nullptr;
    const size_t n = *order;
    // b is X's first column, or its row when X has one row; both lie at the start of X's storage.
    const Store<double>& x = X.elements();
    const bool rowOfB = x.rows() == 1;
    if (static_cast<size_t>(rowOfB ? x.cols() : x.rows()) < n) {
        showBox(msg::IndexExceeds);
        return nullptr;
    }
    Elimination e(elements_, 1);
    double* b = e.column(n);
    std::copy_n(x.values().begin(), n, b);
    if (!e.solve()) return nullptr;
    const auto count = static_cast<int32_t>(n);
    std::vector<double> solution(b, b + n);
    return rowOfB ? finiteResult(1, count, std::move(solution)) : finiteResult(count, 1, std::move(solution));
}

std::shared_ptr<clsMatrix> clsMatrix::Inv() const {
    const std::optional<size_t> order = squareOrder(elements_, msg::InvNotSquare);
    if (!order) return nullptr;
    const size_t n = *order;
    Elimination e(elements_, n);
    for (size_t i = 0; i < n; ++i) e.column(n + i)[i] = 1;
    if (!e.solve()) return nullptr;
    const auto count = static_cast<int32_t>(n);
    return finiteResult(count, count, std::vector<double>(e.column(n), e.column(n) + n * n));
}

runtime::Variant clsMatrix::LeastSqures(const clsMatrix& Y) const {
    const auto result = [](std::shared_ptr<clsMatrix> x) {
        return runtime::Variant(runtime::ObjectRef(x ? std::move(x) : clsMatrix::create()));
    };
    const Store<double>& y = Y.elements();
    if (elements_.values().empty() || y.values().empty()) return result(nullptr);
    const std::shared_ptr<clsMatrix> column = y.rows() == 1 ? Y.Transpose() : nullptr;
    const clsMatrix& yc = column ? *column : Y;
    // Y must hold one value per row of this matrix; the product would take a single value as a
    // factor rather than refuse it.
    if (yc.elements().rows() != elements_.rows()) {
        showBox(msg::MtimesSize);
        return result(nullptr);
    }
    const std::shared_ptr<clsMatrix> t = Transpose();
    const std::shared_ptr<clsMatrix> normal = t->MtimesR(*this);
    const std::shared_ptr<clsMatrix> right = t->MtimesR(yc);
    if (!normal || !right) return result(nullptr);
    return result(normal->SolutionOfSistem(*right));
}

}  // namespace matrix
