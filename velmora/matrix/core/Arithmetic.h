#pragma once
// The arithmetic behind the operators of the real and the integer matrix classes: the shape rule of
// the elementwise operators, one loop per operation shape, the matrix product, and what a call does
// when an element leaves the range of a 64-bit float or meets a zero divisor.
//
// Loops run column by column over contiguous stores without any test; only when a result element
// is not finite does a second pass visit the elements rows outer, columns inner, and decide each
// one, so that the first message of a call is the one the visiting order meets first.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "velmora/matrix/core/ComplexArithmetic.h"
#include "velmora/matrix/core/Store.h"

namespace matrix {

// The five operators; each has its own size message.
enum class Operator { Mtimes, Times, Plus, Minus, Rdivide };

// "Error using ==> Plus(*) Inner matrix dimensions must agree." and its like.
std::string_view sizeMessage(Operator op);

// One whole number as a 1 x 1 integer side; `a` must outlive the side.
inline RealSide<int32_t> scalarSide(const int32_t& a) { return {Shape{1, 1}, std::span<const int32_t>(&a, 1)}; }

// A result: its shape and its elements column by column.
template <class T> struct Elements {
    Shape shape;
    std::vector<T> values;

    Store<T> toStore() && { return Store<T>::ofValues(shape.rows, shape.cols, std::move(values)); }
};

// What a call does when a result element is not a finite 64-bit float that its operands force.
// A zero divisor shows "Divide by zero." and gives +1e306 in every class. A result outside the
// range shows "Overflow." and gives 1e305 with the true sign (real class), or raises error 6
// (integer class). One flag per call: only the first of these events shows a box.
class RangeGuard {
public:
    enum class Rule { Substitute, RaiseError };
    explicit RangeGuard(Rule rule) : rule_(rule) {}

    double zeroDivisor();
    // `value` is the true value beyond the range, or NaN where none exists.
    double overflow(long double value);

private:
    void once(std::string_view text);

    Rule rule_;
    bool shown_ = false;
};

// An elementwise pairing (pairElements) and the shape of its result: the operand's for a 1 x 1
// receiver, else the receiver's.
struct Plan {
    Pairing pairing;
    Shape shape;
};
inline Plan planOf(Pairing pairing, Shape left, Shape right) {
    return {pairing, pairing == Pairing::ScalarLeft ? right : left};
}

// The element operations: `apply` on 64-bit floats (and long double for the extended recomputation);
// `wrapping` on 32-bit integers, flagging a result that does not fit (then nothing is kept).
struct TimesOp {
    template <class T> static T apply(T x, T y) { return x * y; }
    // The 32-bit product, or 0 with the flag set when it lies outside 32 bits. Formed in a 64-bit
    // float, which holds every product within 32 bits exactly (and vectorises where 64-bit
    // integer products do not).
    static int32_t wrapping(int32_t x, int32_t y, uint32_t& wrapped) {
        const double r = static_cast<double>(x) * static_cast<double>(y);
        const bool fits = r >= INT32_MIN && r <= INT32_MAX;
        wrapped |= static_cast<uint32_t>(!fits);
        return fits ? static_cast<int32_t>(r) : 0;
    }
};
struct PlusOp {
    template <class T> static T apply(T x, T y) { return x + y; }
    // The 32-bit sum modulo 2^32 and whether it wrapped (operands of one sign, result of the other).
    static int32_t wrapping(int32_t x, int32_t y, uint32_t& wrapped) {
        const auto r = static_cast<int32_t>(static_cast<uint32_t>(x) + static_cast<uint32_t>(y));
        wrapped |= static_cast<uint32_t>((x ^ r) & (y ^ r)) >> 31;
        return r;
    }
};
struct MinusOp {
    template <class T> static T apply(T x, T y) { return x - y; }
    // The 32-bit difference modulo 2^32 and whether it wrapped (operands of different signs, result
    // of the subtrahend's sign).
    static int32_t wrapping(int32_t x, int32_t y, uint32_t& wrapped) {
        const auto r = static_cast<int32_t>(static_cast<uint32_t>(x) - static_cast<uint32_t>(y));
        wrapped |= static_cast<uint32_t>((x ^ y) & (x ^ r)) >> 31;
        return r;
    }
};
struct RdivideOp {
    static double apply(double x, double y) { return x / y; }
};

// A non-finite result that a non-finite operand forces: infinity from an infinite operand, NaN from
// a NaN operand. Anything else not finite came from the operation itself.
inline bool forcedByOperands(double r, std::initializer_list<double> operands) {
    for (double v : operands)
        if (std::isnan(r) ? std::isnan(v) : std::isinf(v)) return true;
    return false;
}

// x op y with the guard's rules: a zero divisor (either sign) takes the zero-divisor substitute
// whatever x is; a result outside the range the overflow rule.
template <class Op> double guardedElement(double x, double y, RangeGuard& guard) {
    if constexpr (std::is_same_v<Op, RdivideOp>)
        if (y == 0) return guard.zeroDivisor();
    const double r = Op::apply(x, y);
    if (std::isfinite(r) || forcedByOperands(r, {x, y})) return r;
    return guard.overflow(Op::apply(static_cast<long double>(x), static_cast<long double>(y)));
}

// Whether any element is infinite or NaN (one pass, no branches).
bool anyNonFinite(std::span<const double> values);

// 1 when v is infinite or NaN (all exponent bits set), else 0; branch-free so that loops vectorise.
inline uint64_t nonFiniteBit(double v) {
    constexpr uint64_t exponent = 0x7ff0000000000000ull;
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return static_cast<uint64_t>((bits & exponent) == exponent);
}

// Calls f(k, x, y) for every result element k (column order) with its pair of elements, in one
// tight loop per pairing so that the loops vectorise.
template <class A, class B, class F>
void forEachPair(const RealSide<A>& a, const RealSide<B>& b, const Plan& plan, F f) {
    const size_t count = plan.shape.count();
    const A* x = a.re.data();
    const B* y = b.re.data();
    switch (plan.pairing) {
    case Pairing::ScalarLeft:
        for (size_t k = 0; k < count; ++k) f(k, x[0], y[k]);
        break;
    case Pairing::ScalarRight:
        for (size_t k = 0; k < count; ++k) f(k, x[k], y[0]);
        break;
    case Pairing::Same:
        for (size_t k = 0; k < count; ++k) f(k, x[k], y[k]);
        break;
    }
}

// Storage offsets of the pair of result element k: a 1 x 1 side always gives its one element.
inline size_t leftOffset(const Plan& plan, size_t k) { return plan.pairing == Pairing::ScalarLeft ? 0 : k; }
inline size_t rightOffset(const Plan& plan, size_t k) { return plan.pairing == Pairing::ScalarRight ? 0 : k; }

// Calls f(k) for every result element, rows outer, columns inner (the order in which a call's
// first warning is met).
template <class F> void forEachInRowOrder(Shape shape, F f) {
    for (int32_t i = 0; i < shape.rows; ++i)
        for (int32_t j = 0; j < shape.cols; ++j) f(static_cast<size_t>(j) * static_cast<size_t>(shape.rows) + i);
}

// Applies Op to the paired elements of a and b as 64-bit floats (the receiver's element first).
// When an element is not finite, every element is decided again by `guard`, rows outer.
template <class Op, class A, class B>
Elements<double> combine(const RealSide<A>& a, const RealSide<B>& b, const Plan& plan, RangeGuard& guard) {
    std::vector<double> out(plan.shape.count());
    double* o = out.data();
    uint64_t found = 0;
    forEachPair(a, b, plan, [&](size_t k, A x, B y) {
        o[k] = Op::apply(static_cast<double>(x), static_cast<double>(y));
        found |= nonFiniteBit(o[k]);
    });
    if (found)
        forEachInRowOrder(plan.shape, [&](size_t k) {
            o[k] = guardedElement<Op>(static_cast<double>(a.re[leftOffset(plan, k)]),
                                      static_cast<double>(b.re[rightOffset(plan, k)]), guard);
        });
    return {plan.shape, std::move(out)};
}

// Applies Op to the paired 32-bit elements; a result outside 32 bits raises error 6 and nothing is
// returned.
template <class Op>
Elements<int32_t> combineIntegers(const RealSide<int32_t>& a, const RealSide<int32_t>& b, const Plan& plan) {
    std::vector<int32_t> out(plan.shape.count());
    int32_t* o = out.data();
    uint32_t outside = 0;
    forEachPair(a, b, plan, [&](size_t k, int32_t x, int32_t y) { o[k] = Op::wrapping(x, y, outside); });
    if (outside) throw runtime::Error(runtime::ErrOverflow);
    return {plan.shape, std::move(out)};
}

// The real dividend x over the complex divisor c + di: (x·c)/w and (−x·d)/w with w = c·c + d·d in
// 64-bit floats. w = 0 (also when the squares underflow) is a zero divisor: 1e306 + 0i. A finite
// quotient whose w overflows is computed in extended precision; a quotient outside the range
// follows the overflow rule.
std::pair<double, double> complexQuotient(double x, double c, double d, RangeGuard& guard);

// Real dividends over complex divisors, paired by the plan, visited rows outer.
template <class A>
ComplexParts divideByComplex(const RealSide<A>& a, const ComplexSide& divisor, const Plan& plan, RangeGuard& guard) {
    ComplexParts out{plan.shape, std::vector<double>(plan.shape.count()), std::vector<double>(plan.shape.count())};
    forEachInRowOrder(plan.shape, [&](size_t k) {
        const size_t ky = rightOffset(plan, k);
        std::tie(out.re[k], out.im[k]) =
            complexQuotient(static_cast<double>(a.re[leftOffset(plan, k)]), divisor.re[ky], divisor.im[ky], guard);
    });
    return out;
}

// The matrix product of A (m x n) and B (n x q), m x q. Every element is the sum over k = 1..n in
// rising k of A(i, k)·B(k, j), starting from 0, each product and each sum rounded to a 64-bit
// float (no fused multiply-add), so the result is the same whatever the blocking. Elements that are
// not finite are decided by `guard` in row order (a sum whose true value is finite is recomputed in
// extended precision).
Elements<double> multiply(const RealSide<double>& A, const RealSide<double>& B, RangeGuard& guard);

// The sums of that product without any test: R (m x q, zeros on entry) receives A times B.
void realProductKernel(const RealSide<double>& A, const RealSide<double>& B, double* R);

// The same product in 32-bit integers: every product and every running sum must stay within 32 bits,
// else error 6 (even when later terms would bring the sum back).
Elements<int32_t> multiplyIntegers(const RealSide<int32_t>& A, const RealSide<int32_t>& B);

}  // namespace matrix
