#pragma once
// The arithmetic behind every complex result of the library: a complex left side (a matrix, or one
// number as a 1 x 1 side) combined with a complex, real or integer right side, elementwise or as a
// matrix product. The classes differ only in how they read their operands into sides and build
// their result objects; the pairing of elements, the size test, the element formulas, the
// zero-divisor rule and the guard against values beyond the double range live here once.
//
// Sides hold their elements column by column (storage order). Every formula is evaluated exactly
// as written in doubles, so results are bit for bit those of the plain formulas; a part that the
// double range cannot hold is computed again in extended precision and stored rounded once, or,
// when the true value lies beyond the double range too, as +-1e305 with one "Overflow." per call.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "velmora/matrix/core/Store.h"

namespace matrix {

struct Shape {
    int32_t rows = 0;
    int32_t cols = 0;
    size_t count() const { return rows > 0 && cols > 0 ? static_cast<size_t>(rows) * static_cast<size_t>(cols) : 0; }
    bool isScalar() const { return rows == 1 && cols == 1; }
    bool operator==(const Shape&) const = default;
};

// How an elementwise operation pairs its two sides' elements.
enum class Pairing {
    ScalarLeft,   // a 1 x 1 left side with every element of the right side (the right side's shape)
    ScalarRight,  // every element of the left side with a 1 x 1 right side (the left side's shape)
    Same,         // element (i, j) with element (i, j) (equal shapes)
};

// The first rule that applies, in the order above; nothing when the shapes differ or a side holds
// no elements.
std::optional<Pairing> pairElements(Shape left, Shape right);

// A complex side: real and imaginary parts of the same length, column by column.
struct ComplexSide {
    Shape shape;
    std::span<const double> re;
    std::span<const double> im;
};

// A real side (T = double) or an integer side (T = int32_t, each element taken exactly as a double).
template <class T> struct RealSide {
    Shape shape;
    std::span<const T> re;
};

// Sides read without a copy: a store's elements, and one number (or one complex number) as 1 x 1.
template <class T> RealSide<T> realSide(const Store<T>& store) {
    return {Shape{store.rows(), store.cols()}, std::span<const T>(store.values())};
}
inline RealSide<double> scalarSide(const double& a) { return {Shape{1, 1}, std::span<const double>(&a, 1)}; }
inline ComplexSide scalarSide(const double& re, const double& im) {
    return {Shape{1, 1}, std::span<const double>(&re, 1), std::span<const double>(&im, 1)};
}

// A complex result: its shape and its parts column by column.
struct ComplexParts {
    Shape shape;
    std::vector<double> re;
    std::vector<double> im;
};

enum class ElementOp { Plus, Minus, Times, Rdivide };

// What a quotient by a zero divisor gives instead (1e306 + 0i unless a member says otherwise), and
// whether a complex divisor counts as zero only when both its parts are 0 (its squared modulus
// underflowing to 0 then divides in extended precision).
struct ZeroDivisorRule {
    double re = 1e306;
    double im = 0.0;
    bool onlyExactZero = false;
};

// left (op) right for every pair of elements (Pairing). When the sides do not pair, `sizeMessage`
// is shown (no box when it is empty) and nothing is returned; a left side without elements gives
// nothing and no box. A real or integer right side leaves the imaginary parts as they are, except
// that a product scales them and a quotient divides them.
//
// Quotients: a real divisor counts as zero when it equals 0 (either sign); a complex divisor u + iv
// when v*v + u*u, computed in doubles, equals 0 (so a divisor whose squared modulus underflows
// counts as zero). Such an element takes `zero`, and "Divide by zero." is shown once per call.
std::optional<ComplexParts> elementwise(ElementOp op, const ComplexSide& left, const ComplexSide& right,
                                        std::string_view sizeMessage, ZeroDivisorRule zero = {});
std::optional<ComplexParts> elementwise(ElementOp op, const ComplexSide& left, const RealSide<double>& right,
                                        std::string_view sizeMessage, ZeroDivisorRule zero = {});
std::optional<ComplexParts> elementwise(ElementOp op, const ComplexSide& left, const RealSide<int32_t>& right,
                                        std::string_view sizeMessage, ZeroDivisorRule zero = {});

// The matrix product left * right. A 1 x 1 side on either side scales the other (as the elementwise
// product); otherwise left's columns must equal right's rows, else "Error using ==> Mtimes(*) Inner
// matrix dimensions must agree." and nothing. Each result element sums its terms k = 1, 2, ... in
// increasing order, the real part as (sum + xr*yr) - xi*yi and the imaginary part as
// (sum + first) + second, where the first cross product is xr*yi when the left side has one row,
// xi*yr when the right side has one row, else xr*yi when the left side has more elements and xi*yr
// when it has as many or fewer (a real right side: sum + xr*c and sum + xi*c). A left side without
// elements gives nothing and no box.
std::optional<ComplexParts> matrixProduct(const ComplexSide& left, const ComplexSide& right);
std::optional<ComplexParts> matrixProduct(const ComplexSide& left, const RealSide<double>& right);
std::optional<ComplexParts> matrixProduct(const ComplexSide& left, const RealSide<int32_t>& right);

// The product kernel for cases where both sides have several elements and the inner sizes agree:
// c (zeros on entry, m x q) receives x (m x n, complex) times y (n x q; yi empty for a real right
// side), in the summation order above. Exposed for the benchmark and the tests of its blocking.
struct ProductOperands {
    int32_t m = 0, n = 0, q = 0;
    const double* xr = nullptr;
    const double* xi = nullptr;
    const double* yr = nullptr;
    const double* yi = nullptr;  // nullptr: real right side
    bool xiYrFirst = false;       // the first cross product of the imaginary part is xi*yr
};
void productKernel(const ProductOperands& in, double* cr, double* ci);

}  // namespace matrix
