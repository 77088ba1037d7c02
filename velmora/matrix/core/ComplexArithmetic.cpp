/*
 * Combines a complex left side with a complex, real or integer right side, element by element or
 * as a matrix product, and returns new part arrays, or nothing when the sides do not fit. The
 * public overloads wrap the right side in a reader and pass it to one shared template for each
 * kind of operation. The elements are first computed with plain double formulas; parts that come
 * out infinite or NaN are then computed again in long double and stored through settleOverflow.
 * Warnings gather in one collector per call and are shown after the last pass.
 */
#include "velmora/matrix/core/ComplexArithmetic.h"

#include <cmath>

#include "velmora/matrix/core/LoopWarnings.h"
#include "velmora/matrix/core/Messages.h"

namespace matrix {

// The empty test has to come first: a 1 x 1 side against a 0 x 3 side would otherwise pair as a
// scalar and give an empty result instead of nothing. Two 1 x 1 sides pair as ScalarLeft, and the
// result is 1 x 1 whichever rule takes them.
std::optional<Pairing> pairElements(Shape left, Shape right) {
    if (left.count() == 0 || right.count() == 0) return std::nullopt;
    if (left.isScalar()) return Pairing::ScalarLeft;
    if (right.isScalar()) return Pairing::ScalarRight;
    if (left == right) return Pairing::Same;
    return std::nullopt;
}

namespace {

using LD = long double;

// One element of the right side: u + iv, or a real c (v unused).
struct Element {
    double u;
    double v;
};

// The elements of a right side, whatever its kind.
struct ComplexReader {
    // The formulas test this flag so that terms in v drop out for a real right side instead of
    // being computed with v = 0. The results would differ: an infinite y times a zero v is NaN,
    // and -0.0 + 0.0 loses its sign.
    static constexpr bool complex = true;
    const double* re;
    const double* im;
    Element operator[](size_t k) const { return {re[k], im[k]}; }
};
template <class T> struct RealReader {
    static constexpr bool complex = false;
    const T* re;
    // An int32_t fits a double without rounding, so integer and real sides can share the same
    // formulas.
    Element operator[](size_t k) const { return {static_cast<double>(re[k]), 0.0}; }
};

// One part of x + iy (op) the right element, in extended precision, for a part that the double
// formula could not hold. `realPart` picks the part.
template <ElementOp op, bool complex> LD exactPart(bool realPart, double x, double y, Element e) {
    // The operands are widened before any arithmetic, because a product such as 1e200 * 1e200
    // formed in doubles would already be infinite.
    const LD X = x, Y = y, U = e.u, V = e.v;
    if constexpr (op == ElementOp::Plus) return realPart ? X + U : (complex ? Y + V : Y);
    if constexpr (op == ElementOp::Minus) return realPart ? X - U : (complex ? Y - V : Y);
    if constexpr (op == ElementOp::Times) {
        if constexpr (complex) return realPart ? X * U - Y * V : X * V + Y * U;
        return realPart ? X * U : Y * U;
    }
    if constexpr (op == ElementOp::Rdivide) {
        if constexpr (complex) {
            const LD den = V * V + U * U;
            return realPart ? (Y * V + X * U) / den : (Y * U - X * V) / den;
        }
        return realPart ? X / U : Y / U;
    }
}

// Holds references only: the result and the warnings must outlive it, and the part vectors must
// have their final size before the loops take their data pointers.
struct Loop {
    ComplexParts& out;
    LoopWarnings& warnings;
    ZeroDivisorRule zero;
    // Elements lie column by column, but a warning is placed by its row-by-row position, so the
    // storage index is translated for each raise.
    size_t position(size_t k) const { return rowMajorPosition(k, out.shape.rows, out.shape.cols); }
};

// The double formulas over every pair of elements, in storage order. A quotient takes the
// zero-divisor rule inline, and a complex divisor whose squared modulus the double range cannot
// hold is divided in extended precision at once (the double formula would give a finite but wrong
// value there).
template <ElementOp op, bool leftScalar, bool rightScalar, class Reader>
void formulas(Loop& loop, const double* xr, const double* xi, const Reader& right) {
    double* re = loop.out.re.data();
    double* im = loop.out.im.data();
    const size_t count = loop.out.re.size();
    for (size_t k = 0; k < count; ++k) {
        const size_t l = leftScalar ? 0 : k;
        const double x = xr[l], y = xi[l];
        const Element e = right[rightScalar ? 0 : k];
        const double u = e.u, v = e.v;
        if constexpr (op == ElementOp::Plus) {
            re[k] = x + u;
            im[k] = Reader::complex ? y + v : y;
        } else if constexpr (op == ElementOp::Minus) {
            re[k] = x - u;
            im[k] = Reader::complex ? y - v : y;
        } else if constexpr (op == ElementOp::Times) {
            if constexpr (Reader::complex) {
                re[k] = x * u - y * v;
                im[k] = x * v + y * u;
            } else {
                re[k] = x * u;
                im[k] = y * u;
            }
        } else {
            // For a real divisor den is the divisor itself, so 0.0 and -0.0 both equal 0 in the
            // test below. For 3 + 4i it is 16 + 9 = 25.
            const double den = Reader::complex ? v * v + u * u : u;
            // A divisor of 1e-200 + 0i makes den underflow to 0. Without onlyExactZero it takes
            // the substitute; with it, u is not 0, the test fails and the next branch divides in
            // extended precision. For a real divisor v is 0 as well, so the flag changes nothing.
            if (den == 0 && (!loop.zero.onlyExactZero || (u == 0 && v == 0))) {
                loop.warnings.raise(msg::DivideByZero, loop.position(k));
                re[k] = loop.zero.re;
                im[k] = loop.zero.im;
            } else if (Reader::complex && (den == 0 || !std::isfinite(den))) {
                // Take 1 + 0i divided by 1e200 + 0i: den is infinite and the double formula would
                // give 1e200 / inf = 0, a finite value that settleNonFinite would pass over. With
                // the wider exponent range it is 1e200 / 1e400 = 1e-200. A NaN den also comes
                // here.
                re[k] = settleOverflow(exactPart<op, Reader::complex>(true, x, y, e), loop.warnings, loop.position(k));
                im[k] = settleOverflow(exactPart<op, Reader::complex>(false, x, y, e), loop.warnings, loop.position(k));
            } else if constexpr (Reader::complex) {
                re[k] = (y * v + x * u) / den;
                im[k] = (y * u - x * v) / den;
            } else {
                // A quotient that overflows, such as 1e300 / 1e-300, is left infinite here for
                // settleNonFinite to pick up.
                re[k] = x / u;
                im[k] = y / u;
            }
        }
    }
}

// Every part the double formulas left beyond the double range (or not a number) is computed again
// in extended precision; finite parts stay exactly as the formulas gave them.
template <ElementOp op, bool leftScalar, bool rightScalar, class Reader>
void settleNonFinite(Loop& loop, const double* xr, const double* xi, const Reader& right) {
    double* re = loop.out.re.data();
    double* im = loop.out.im.data();
    const size_t count = loop.out.re.size();
    for (size_t k = 0; k < count; ++k) {
        // A non-finite part does not prove that the true value is out of range. Squaring 1e200 +
        // 1e200i gives inf - inf = NaN for the real part, which extended precision turns into 0,
        // while the imaginary part, 2e400, really is too large for a double.
        if (std::isfinite(re[k]) && std::isfinite(im[k])) continue;
        const size_t l = leftScalar ? 0 : k;
        const Element e = right[rightScalar ? 0 : k];
        // Each part is tested alone, so a finite real part keeps its bits when only the imaginary
        // part needs the second computation.
        if (!std::isfinite(re[k]))
            re[k] = settleOverflow(exactPart<op, Reader::complex>(true, xr[l], xi[l], e), loop.warnings, loop.position(k));
        if (!std::isfinite(im[k]))
            im[k] = settleOverflow(exactPart<op, Reader::complex>(false, xr[l], xi[l], e), loop.warnings, loop.position(k));
    }
}

template <ElementOp op, bool leftScalar, bool rightScalar, class Reader>
void run(Loop& loop, const ComplexSide& left, const Reader& right) {
    // This pass must run first: settleNonFinite finds its work by looking at what was stored in
    // the result.
    formulas<op, leftScalar, rightScalar>(loop, left.re.data(), left.im.data(), right);
    settleNonFinite<op, leftScalar, rightScalar>(loop, left.re.data(), left.im.data(), right);
}

// Turns the run-time pairing into template flags, so the choice of index inside the loops is fixed
// at compile time.
template <ElementOp op, class Reader> void runPaired(Loop& loop, Pairing pairing, const ComplexSide& left, const Reader& right) {
    switch (pairing) {
    case Pairing::ScalarLeft: return run<op, true, false>(loop, left, right);
    case Pairing::ScalarRight: return run<op, false, true>(loop, left, right);
    case Pairing::Same: return run<op, false, false>(loop, left, right);
    }
}

template <class Reader>
std::optional<ComplexParts> elementwiseWith(ElementOp op, const ComplexSide& left, Shape rightShape, const Reader& right,
                                            std::string_view sizeMessage, ZeroDivisorRule zero) {
    // Tested before the pairing because an empty left side gives nothing silently, while an empty
    // right side fails the pairing and shows the size message.
    if (left.shape.count() == 0) return std::nullopt;
    const std::optional<Pairing> pairing = pairElements(left.shape, rightShape);
    if (!pairing) {
        if (!sizeMessage.empty()) showBox(sizeMessage);
        return std::nullopt;
    }
    ComplexParts out;
    // A 1 x 1 left side with a 2 x 3 right side gives a 2 x 3 result; in the other two pairings
    // the left side already has the result's shape.
    out.shape = *pairing == Pairing::ScalarLeft ? rightShape : left.shape;
    out.re.resize(out.shape.count());
    out.im.resize(out.shape.count());
    LoopWarnings warnings;
    Loop loop{out, warnings, zero};
    switch (op) {
    case ElementOp::Plus: runPaired<ElementOp::Plus>(loop, *pairing, left, right); break;
    case ElementOp::Minus: runPaired<ElementOp::Minus>(loop, *pairing, left, right); break;
    case ElementOp::Times: runPaired<ElementOp::Times>(loop, *pairing, left, right); break;
    case ElementOp::Rdivide: runPaired<ElementOp::Rdivide>(loop, *pairing, left, right); break;
    }
    // Both passes raised into the same collector, so it is shown only after the second one has
    // finished.
    warnings.show();
    return out;
}

// --- matrix product -------------------------------------------------------------------------

// Element (i, j) of the product again in extended precision, in the same order of terms.
template <class Reader>
void settleProductElement(const ComplexSide& x, const Reader& y, int32_t n, bool xiYrFirst, size_t i, size_t j,
                          ComplexParts& out, LoopWarnings& warnings) {
    const auto m = static_cast<size_t>(x.shape.rows);
    // Column j of y starts here and is contiguous, while row i of x is read in strides of m.
    const size_t k0 = j * static_cast<size_t>(n);
    LD re = 0, im = 0;
    for (size_t k = 0; k < static_cast<size_t>(n); ++k) {
        const LD xr = x.re[k * m + i], xi = x.im[k * m + i];
        const Element e = y[k0 + k];
        if constexpr (Reader::complex) {
            re = (re + xr * e.u) - xi * e.v;
            // The order of the two cross products follows the same flag that the kernel was given,
            // so both sums add their terms in the same sequence.
            im = xiYrFirst ? (im + xi * e.u) + xr * e.v : (im + xr * e.v) + xi * e.u;
        } else {
            re = re + xr * e.u;
            im = im + xi * e.u;
        }
    }
    const size_t c = j * m + i;
    // The storage index and the reported position differ: in a 2 x 3 result, i = 1 and j = 1 is
    // stored at c = 3 but reported at position 4.
    const size_t position = i * static_cast<size_t>(out.shape.cols) + j;
    if (!std::isfinite(out.re[c])) out.re[c] = settleOverflow(re, warnings, position);
    if (!std::isfinite(out.im[c])) out.im[c] = settleOverflow(im, warnings, position);
}

template <class Reader, class Right>
std::optional<ComplexParts> productWith(const ComplexSide& left, const Right& right, const Reader& reader,
                                        const double* yr, const double* yi) {
    if (left.shape.count() == 0) return std::nullopt;
    // Has to precede the inner size test, since a 1 x 1 side scales a matrix of any shape. If the
    // right side is empty, elementwise cannot pair the two and shows the Mtimes message itself.
    if (left.shape.isScalar() || right.shape.isScalar()) return elementwise(ElementOp::Times, left, right, msg::MtimesSize);
    if (right.shape.count() == 0 || left.shape.cols != right.shape.rows) {
        showBox(msg::MtimesSize);
        return std::nullopt;
    }
    const int32_t m = left.shape.rows, n = left.shape.cols, q = right.shape.cols;
    ProductOperands in;
    in.m = m;
    in.n = n;
    in.q = q;
    in.xr = left.re.data();
    in.xi = left.im.data();
    in.yr = yr;
    in.yi = yi;
    // One row on the left: the terms run along that row, first cross product xr*yi. A one-row
    // right side (a column times a row): xi*yr. Otherwise the side with more elements decides.
    const auto leftCount = left.shape.count(), rightCount = right.shape.count();
    // For 2 x 3 times 3 x 3 the counts are 6 and 9, so xi*yr comes first; for 3 x 3 times 3 x 2
    // they are 9 and 6, so xr*yi does. Rounding depends on the order of a sum, so another choice
    // here can change the last bits of the imaginary part.
    in.xiYrFirst = m == 1 ? false : (right.shape.rows == 1 ? true : leftCount <= rightCount);
    ComplexParts out;
    out.shape = Shape{m, q};
    out.re.assign(out.shape.count(), 0.0);
    out.im.assign(out.shape.count(), 0.0);
    productKernel(in, out.re.data(), out.im.data());
    LoopWarnings warnings;
    // c is a storage index, so c % m is the row and c / m the column: with m = 2, c = 5 is row 1
    // of column 2.
    for (size_t c = 0; c < out.re.size(); ++c)
        if (!std::isfinite(out.re[c]) || !std::isfinite(out.im[c]))
            settleProductElement(left, reader, n, in.xiYrFirst, c % static_cast<size_t>(m), c / static_cast<size_t>(m),
                                 out, warnings);
    warnings.show();
    return out;
}

}  // namespace

std::optional<ComplexParts> elementwise(ElementOp op, const ComplexSide& left, const ComplexSide& right,
                                        std::string_view sizeMessage, ZeroDivisorRule zero) {
    return elementwiseWith(op, left, right.shape, ComplexReader{right.re.data(), right.im.data()}, sizeMessage, zero);
}

std::optional<ComplexParts> elementwise(ElementOp op, const ComplexSide& left, const RealSide<double>& right,
                                        std::string_view sizeMessage, ZeroDivisorRule zero) {
    return elementwiseWith(op, left, right.shape, RealReader<double>{right.re.data()}, sizeMessage, zero);
}

std::optional<ComplexParts> elementwise(ElementOp op, const ComplexSide& left, const RealSide<int32_t>& right,
                                        std::string_view sizeMessage, ZeroDivisorRule zero) {
    return elementwiseWith(op, left, right.shape, RealReader<int32_t>{right.re.data()}, sizeMessage, zero);
}

std::optional<ComplexParts> matrixProduct(const ComplexSide& left, const ComplexSide& right) {
    return productWith(left, right, ComplexReader{right.re.data(), right.im.data()}, right.re.data(), right.im.data());
}

std::optional<ComplexParts> matrixProduct(const ComplexSide& left, const RealSide<double>& right) {
    return productWith(left, right, RealReader<double>{right.re.data()}, right.re.data(), nullptr);
}

std::optional<ComplexParts> matrixProduct(const ComplexSide& left, const RealSide<int32_t>& right) {
    // The kernel reads doubles: each integer converted exactly, once.
    const std::vector<double> asDoubles(right.re.begin(), right.re.end());
    // Only a view of asDoubles, which has to live until productWith returns. The result owns its
    // vectors and does not refer to this copy.
    const RealSide<double> converted{right.shape, asDoubles};
    return productWith(left, converted, RealReader<double>{asDoubles.data()}, asDoubles.data(), nullptr);
}

}  // namespace matrix
