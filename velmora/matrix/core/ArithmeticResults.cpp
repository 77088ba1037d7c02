#include "velmora/matrix/core/ArithmeticResults.h"

#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix {

ComplexParts::ComplexParts(const clsComplexMatrix& a) : re_(denseOf(a.realPart())), im_(denseOf(a.imagPart())) {
    if (im_.rows == re_.rows && im_.cols == re_.cols) return;
    padded_.resize(re_.values.size());
    for (int32_t j = 0; j < re_.cols; ++j)
        for (int32_t i = 0; i < re_.rows; ++i) {
            const double* p = a.imagPart().find(i + 1, j + 1);
            padded_[static_cast<size_t>(j) * re_.rows + i] = p ? *p : 0.0;
        }
    im_ = {padded_, re_.rows, re_.cols};
}

namespace {

// The result's shape and how its elements pair up; `product` marks the matrix product proper
// (neither side 1 x 1), where a 1 x 1 side of Mtimes pairs as a scalar like the elementwise ones.
struct Layout {
    Plan plan;
    bool product;
};

// Shapes that the operator refuses show its size message and give nothing.
std::optional<Layout> layoutFor(Operator op, int32_t m, int32_t n, int32_t p, int32_t q) {
    if (op == Operator::Mtimes) {
        if (m == 1 && n == 1) return Layout{{Pairing::ScalarLeft, p, q}, false};
        if (p == 1 && q == 1) return Layout{{Pairing::ScalarRight, m, n}, false};
        if (n == p) return Layout{{Pairing::Matched, m, q}, true};
    } else if (const auto plan = planElementwise(m, n, p, q)) {
        return Layout{*plan, false};
    }
    showBox(sizeMessage(op));
    return std::nullopt;
}

// A side as 64-bit floats: itself, or its integers widened into `storage`.
Dense<double> asDoubles(const Dense<double>& side, std::vector<double>&) { return side; }
Dense<double> asDoubles(const Dense<int32_t>& side, std::vector<double>& storage) {
    storage = widened(side);
    return {storage, side.rows, side.cols};
}

template <class X, class Y>
Elements<double> realElements(Operator op, const Dense<X>& x, const Dense<Y>& y, const Layout& layout,
                              RangeGuard& guard) {
    if (layout.product) {
        std::vector<double> xs, ys;
        return multiply(asDoubles(x, xs), asDoubles(y, ys), guard);
    }
    switch (op) {
    case Operator::Plus: return combine<PlusOp>(x, y, layout.plan, guard);
    case Operator::Minus: return combine<MinusOp>(x, y, layout.plan, guard);
    case Operator::Rdivide: return combine<RdivideOp>(x, y, layout.plan, guard);
    case Operator::Mtimes:
    case Operator::Times: break;
    }
    return combine<TimesOp>(x, y, layout.plan, guard);
}

// The operand's imaginary parts laid out as the result, negated for a difference (0 becomes -0).
Elements<double> imaginaryParts(const Dense<double>& d, const Plan& plan, bool negate) {
    const size_t count = static_cast<size_t>(plan.rows) * static_cast<size_t>(plan.cols);
    std::vector<double> out(count);
    for (size_t k = 0; k < count; ++k) {
        const double v = plan.pairing == Pairing::ScalarRight ? d.values[0] : d.values[k];
        out[k] = negate ? -v : v;
    }
    return {plan.rows, plan.cols, std::move(out)};
}

runtime::Array arrayOf(Elements<double>&& e) {
    if (e.rows == 1) return runtime::Array::of(std::move(e.values));
    return runtime::Array::of(std::move(e.values), runtime::Bounds{1, e.rows}, runtime::Bounds{1, e.cols});
}

std::shared_ptr<clsComplexMatrix> complexOf(Elements<double>&& re, Elements<double>&& im) {
    auto result = clsComplexMatrix::create();
    result->SetComplexAll(arrayOf(std::move(re)), arrayOf(std::move(im)));
    return result;
}

}  // namespace

template <class X, class Y>
std::shared_ptr<clsMatrix> realOperation(Operator op, const Dense<X>& x, const Dense<Y>& y, RangeGuard::Rule rule) {
    if (x.empty() || y.empty()) return nullptr;
    const auto layout = layoutFor(op, x.rows, x.cols, y.rows, y.cols);
    if (!layout) return nullptr;
    RangeGuard guard(rule);
    return clsMatrix::fromStore(realElements(op, x, y, *layout, guard).toStore());
}

template std::shared_ptr<clsMatrix> realOperation(Operator, const Dense<double>&, const Dense<double>&,
                                                  RangeGuard::Rule);
template std::shared_ptr<clsMatrix> realOperation(Operator, const Dense<double>&, const Dense<int32_t>&,
                                                  RangeGuard::Rule);
template std::shared_ptr<clsMatrix> realOperation(Operator, const Dense<int32_t>&, const Dense<double>&,
                                                  RangeGuard::Rule);
template std::shared_ptr<clsMatrix> realOperation(Operator, const Dense<int32_t>&, const Dense<int32_t>&,
                                                  RangeGuard::Rule);

template <class X>
std::shared_ptr<clsComplexMatrix> complexOperation(Operator op, const Dense<X>& x, const ComplexParts& y,
                                                   RangeGuard::Rule rule) {
    if (x.empty() || y.re().empty()) return nullptr;
    const auto layout = layoutFor(op, x.rows, x.cols, y.re().rows, y.re().cols);
    if (!layout) return nullptr;
    RangeGuard guard(rule);
    switch (op) {
    case Operator::Plus:
    case Operator::Minus: {
        Elements<double> re = realElements(op, x, y.re(), *layout, guard);
        return complexOf(std::move(re), imaginaryParts(y.im(), layout->plan, op == Operator::Minus));
    }
    case Operator::Rdivide: {
        auto [re, im] = divideByComplex(x, y.re(), y.im(), layout->plan, guard);
        return complexOf(std::move(re), std::move(im));
    }
    case Operator::Mtimes:
    case Operator::Times: break;
    }
    Elements<double> re = realElements(op, x, y.re(), *layout, guard);
    Elements<double> im = realElements(op, x, y.im(), *layout, guard);
    return complexOf(std::move(re), std::move(im));
}

template std::shared_ptr<clsComplexMatrix> complexOperation(Operator, const Dense<double>&, const ComplexParts&,
                                                            RangeGuard::Rule);
template std::shared_ptr<clsComplexMatrix> complexOperation(Operator, const Dense<int32_t>&, const ComplexParts&,
                                                            RangeGuard::Rule);

std::shared_ptr<clsLong> integerOperation(Operator op, const Dense<int32_t>& x, const Dense<int32_t>& y) {
    if (x.empty() || y.empty()) return nullptr;
    const auto layout = layoutFor(op, x.rows, x.cols, y.rows, y.cols);
    if (!layout) return nullptr;
    if (layout->product) return clsLong::fromStore(multiplyIntegers(x, y).toStore());
    switch (op) {
    case Operator::Plus: return clsLong::fromStore(combineIntegers<PlusOp>(x, y, layout->plan).toStore());
    case Operator::Minus: return clsLong::fromStore(combineIntegers<MinusOp>(x, y, layout->plan).toStore());
    case Operator::Mtimes:
    case Operator::Times:
    case Operator::Rdivide: break;
    }
    return clsLong::fromStore(combineIntegers<TimesOp>(x, y, layout->plan).toStore());
}

}  // namespace matrix
