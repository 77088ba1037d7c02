/*
 * Does range-checked arithmetic for matrices: the quotient of a number by a complex number, and
 * matrix products of doubles and of integers. Double results are first computed plainly; those
 * that come out not finite from finite operands are computed again in extended precision, and what
 * still does not fit goes to the guard, which shows a box or throws. Integer products have no such
 * fallback and throw on overflow. Matrices are stored column by column, and callers must have
 * matched the inner sizes.
 */
#include "velmora/matrix/core/Arithmetic.h"

#include <algorithm>
#include <cfloat>
#include <cstring>

#include "velmora/matrix/core/Messages.h"

namespace matrix {

std::string_view sizeMessage(Operator op) {
    switch (op) {
    case Operator::Mtimes: return msg::MtimesSize;
    case Operator::Times: return msg::TimesSize;
    case Operator::Plus: return msg::PlusSize;
    case Operator::Minus: return msg::MinusSize;
    case Operator::Rdivide: return msg::RdivideSize;
    }
    return {};
}

void RangeGuard::once(std::string_view text) {
    // One flag serves both texts, so after a divide-by-zero box this guard shows no overflow box.
    if (shown_) return;
    shown_ = true;
    showBox(text);
}

double RangeGuard::zeroDivisor() {
    once(msg::DivideByZero);
    return 1e306;
}

double RangeGuard::overflow(long double value) {
    if (rule_ == Rule::RaiseError) throw runtime::Error(runtime::ErrOverflow);
    once(msg::Overflow);
    return value < 0 ? -1e305 : 1e305;
}

bool anyNonFinite(std::span<const double> values) {
    uint64_t found = 0;
    for (double v : values) found |= nonFiniteBit(v);
    return found != 0;
}

namespace {

// A value computed in extended precision, rounded once to a 64-bit float; outside the range the
// overflow rule.
double stored(long double value, RangeGuard& guard) {
    const double v = static_cast<double>(value);
    return std::isfinite(v) ? v : guard.overflow(value);
}

}  // namespace

std::pair<double, double> complexQuotient(double x, double c, double d, RangeGuard& guard) {
    const double w = c * c + d * d;
    if (w == 0) return {guard.zeroDivisor(), 0.0};
    // Multiplies by the conjugate: x / (c + di) = x(c - di) / (c*c + d*d). With x = 1, c = 0 and d
    // = 1 this gives 0 - 1i.
    const double re = (x * c) / w;
    const double im = (-x * d) / w;
    if ((std::isfinite(re) && std::isfinite(im)) || !std::isfinite(x) || !std::isfinite(c) || !std::isfinite(d))
        return {re, im};
    // Finite operands can still overflow on the way: with x = c = 1e200 and d = 0 both x * c and w
    // are infinite and re is not a number, while a long double of wider range gives 1.
    const long double lx = x, lc = c, ld = d;
    const long double lw = lc * lc + ld * ld;
    const double outRe = stored((lx * lc) / lw, guard);
    return {outRe, stored((-lx * ld) / lw, guard)};
}

namespace {

// The element (i, j) of the product, decided after its plain sum came out not finite.
double guardedProductElement(const RealSide<double>& A, const RealSide<double>& B, int32_t i, int32_t j, double plain,
                             RangeGuard& guard) {
    const auto m = static_cast<size_t>(A.shape.rows), n = static_cast<size_t>(A.shape.cols);
    auto a = [&](size_t k) { return A.re[k * m + static_cast<size_t>(i)]; };
    auto b = [&](size_t k) { return B.re[static_cast<size_t>(j) * n + k]; };
    for (size_t k = 0; k < n; ++k)
        if (forcedByOperands(plain, {a(k), b(k)})) return plain;
    long double sum = 0;
    // Partial sums may overflow though the total fits: {1e308, -1e308} times {10, 10} is not a
    // number in doubles but 0 in a wider range.
    for (size_t k = 0; k < n; ++k) sum = sum + static_cast<long double>(a(k)) * b(k);
    return stored(sum, guard);
}

}  // namespace

Elements<double> multiply(const RealSide<double>& A, const RealSide<double>& B, RangeGuard& guard) {
    const Shape shape{A.shape.rows, B.shape.cols};
    Elements<double> r{shape, std::vector<double>(shape.count())};
    realProductKernel(A, B, r.values.data());
    if (anyNonFinite(r.values))
        forEachInRowOrder(shape, [&](size_t k) {
            double& e = r.values[k];
            // With 2 rows, k = 5 is row 1, column 2, counted from 0.
            const auto i = static_cast<int32_t>(k % static_cast<size_t>(shape.rows));
            const auto j = static_cast<int32_t>(k / static_cast<size_t>(shape.rows));
            if (!std::isfinite(e)) e = guardedProductElement(A, B, i, j, e, guard);
        });
    return r;
}

Elements<int32_t> multiplyIntegers(const RealSide<int32_t>& A, const RealSide<int32_t>& B) {
    const int32_t m = A.shape.rows, n = A.shape.cols, q = B.shape.cols;
    std::vector<int64_t> column(static_cast<size_t>(m));
    std::vector<int32_t> out(static_cast<size_t>(m) * static_cast<size_t>(q));
    bool outside = false;
    for (int32_t j = 0; j < q; ++j) {
        std::fill(column.begin(), column.end(), 0);
        for (int32_t k = 0; k < n; ++k) {
            const int64_t t = B.re[static_cast<size_t>(j) * static_cast<size_t>(n) + static_cast<size_t>(k)];
            const int32_t* a = A.re.data() + static_cast<size_t>(k) * static_cast<size_t>(m);
            for (int32_t i = 0; i < m; ++i) {
                const int64_t product = a[i] * t;
                const int64_t sum = column[i] + product;
                // Partial sums are tested too, so a total that would come back into range still
                // throws. Each product and sum fits in 64 bits, because column[i] was within 32
                // bits before this step.
                outside |= product < INT32_MIN || product > INT32_MAX || sum < INT32_MIN || sum > INT32_MAX;
                column[i] = sum;
            }
            // Tested once per column of A, before the next step could build on a value out of
            // range.
            if (outside) throw runtime::Error(runtime::ErrOverflow);
        }
        std::copy(column.begin(), column.end(), out.begin() + static_cast<ptrdiff_t>(j) * m);
    }
    return {Shape{m, q}, std::move(out)};
}

}  // namespace matrix
