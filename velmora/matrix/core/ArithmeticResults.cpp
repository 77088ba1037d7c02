/*
 * Turns an operator and two operand sides into a finished matrix object. Each entry function first
 * gives null for a side without elements, then has layoutFor choose between elementwise pairing
 * and the true matrix product, and only with a layout computes the elements and wraps them in a
 * result object. Real and complex calls create one RangeGuard and pass it to their arithmetic, so
 * a call shows at most one range or zero-divisor box. Integer calls use no guard and throw
 * instead.
 */
#include "velmora/matrix/core/ArithmeticResults.h"

#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix {

// The member order matters: scratch is declared before side, so it is already constructed when
// a.side receives it.
ComplexOperand::ComplexOperand(const clsComplexMatrix& a) : side(a.side(scratch)) {}

namespace {

// The result's shape and how its elements pair up; `product` marks the matrix product proper
// (neither side 1 x 1), where a 1 x 1 side of Mtimes pairs as a scalar like the elementwise ones.
struct Layout {
    Plan plan;
    bool product;
};

// Shapes that the operator refuses show its size message and give nothing.
std::optional<Layout> layoutFor(Operator op, Shape left, Shape right) {
    // A 1 x 1 side sends Mtimes to the elementwise branch, so 1 x 1 times 2 x 3 scales the matrix
    // instead of failing the inner-dimension test.
    if (op == Operator::Mtimes && !left.isScalar() && !right.isScalar()) {
        // A 2 x 3 by 3 x 4 product gives 2 x 4. The pairing is only a filler here, because the
        // product flag is tested before the pairing is used. Unequal inner dimensions fall through
        // to the size message.
        if (left.cols == right.rows) return Layout{{Pairing::Same, Shape{left.rows, right.cols}}, true};
    } else if (const auto pairing = pairElements(left, right)) {
        return Layout{planOf(*pairing, left, right), false};
    }
    showBox(sizeMessage(op));
    return std::nullopt;
}

// A side as 64-bit floats: itself, or its integers widened into `storage`.
RealSide<double> asDoubles(const RealSide<double>& side, std::vector<double>&) { return side; }
RealSide<double> asDoubles(const RealSide<int32_t>& side, std::vector<double>& storage) {
    // The returned side views storage, so the caller's vector must live until the product is done.
    // Every 32-bit integer is exact in a 64-bit float.
    storage.assign(side.re.begin(), side.re.end());
    return {side.shape, storage};
}

template <class X, class Y>
Elements<double> realElements(Operator op, const RealSide<X>& x, const RealSide<Y>& y, const Layout& layout,
                              RangeGuard& guard) {
    // Only the matrix product needs widened copies; combine converts element by element in its own
    // loop.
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
    // Mtimes arrives here only when one side is 1 x 1, where it equals Times.
    return combine<TimesOp>(x, y, layout.plan, guard);
}

// The operand's imaginary parts laid out as the result, negated for a difference (0 becomes -0).
std::vector<double> imaginaryParts(std::span<const double> d, const Plan& plan, bool negate) {
    std::vector<double> out(plan.shape.count());
    for (size_t k = 0; k < out.size(); ++k) {
        // A 1 x 1 divisor or addend repeats its one value: a 1 x 3 real plus 4+5i gets the
        // imaginary parts 5, 5, 5.
        const double v = d[rightOffset(plan, k)];
        out[k] = negate ? -v : v;
    }
    return out;
}

std::shared_ptr<clsComplexMatrix> complexOf(Elements<double>&& re, std::vector<double>&& im) {
    return clsComplexMatrix::fromParts(ComplexParts{re.shape, std::move(re.values), std::move(im)});
}

}  // namespace

template <class X, class Y>
std::shared_ptr<clsMatrix> realOperation(Operator op, const RealSide<X>& x, const RealSide<Y>& y,
                                         RangeGuard::Rule rule) {
    // Tested before the shapes, so an empty side gives null without a size message.
    if (x.shape.count() == 0 || y.shape.count() == 0) return nullptr;
    const auto layout = layoutFor(op, x.shape, y.shape);
    if (!layout) return nullptr;
    RangeGuard guard(rule);
    return clsMatrix::fromStore(realElements(op, x, y, *layout, guard).toStore());
}

// The template body lives in this source file, so each pair of element types needs an explicit
// instantiation here; a new pair fails to link without one.
template std::shared_ptr<clsMatrix> realOperation(Operator, const RealSide<double>&, const RealSide<double>&,
                                                  RangeGuard::Rule);
template std::shared_ptr<clsMatrix> realOperation(Operator, const RealSide<double>&, const RealSide<int32_t>&,
                                                  RangeGuard::Rule);
template std::shared_ptr<clsMatrix> realOperation(Operator, const RealSide<int32_t>&, const RealSide<double>&,
                                                  RangeGuard::Rule);
template std::shared_ptr<clsMatrix> realOperation(Operator, const RealSide<int32_t>&, const RealSide<int32_t>&,
                                                  RangeGuard::Rule);

template <class X>
std::shared_ptr<clsComplexMatrix> complexOperation(Operator op, const RealSide<X>& x, const ComplexSide& y,
                                                   RangeGuard::Rule rule) {
    if (x.shape.count() == 0 || y.shape.count() == 0) return nullptr;
    const auto layout = layoutFor(op, x.shape, y.shape);
    if (!layout) return nullptr;
    RangeGuard guard(rule);
    const RealSide<double> re{y.shape, y.re}, im{y.shape, y.im};
    switch (op) {
    case Operator::Plus:
    case Operator::Minus: {
        // A real operand has no imaginary part, so only the real parts need guarded arithmetic;
        // the imaginary ones are copied or negated and cannot overflow.
        Elements<double> sum = realElements(op, x, re, *layout, guard);
        return complexOf(std::move(sum), imaginaryParts(y.im, layout->plan, op == Operator::Minus));
    }
    case Operator::Rdivide: return clsComplexMatrix::fromParts(divideByComplex(x, y, layout->plan, guard));
    case Operator::Mtimes:
    case Operator::Times: break;
    }
    // A real x times a+bi is xa + xbi, so two real multiplications suffice. They share the guard
    // and run as separate statements, which fixes the order: an event in the real parts is met
    // before one in the imaginary parts.
    Elements<double> realParts = realElements(op, x, re, *layout, guard);
    return complexOf(std::move(realParts), realElements(op, x, im, *layout, guard).values);
}

template std::shared_ptr<clsComplexMatrix> complexOperation(Operator, const RealSide<double>&, const ComplexSide&,
                                                            RangeGuard::Rule);
template std::shared_ptr<clsComplexMatrix> complexOperation(Operator, const RealSide<int32_t>&, const ComplexSide&,
                                                            RangeGuard::Rule);

std::shared_ptr<clsLong> integerOperation(Operator op, const RealSide<int32_t>& x, const RealSide<int32_t>& y) {
    if (x.shape.count() == 0 || y.shape.count() == 0) return nullptr;
    const auto layout = layoutFor(op, x.shape, y.shape);
    if (!layout) return nullptr;
    // The throw for an overflow happens before fromStore, so no partly filled object appears:
    // 50000 times 50000 is 2500000000, above 2147483647, and raises error 6.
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
