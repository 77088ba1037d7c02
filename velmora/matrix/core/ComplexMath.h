#pragma once
// The complex arithmetic of the library as free functions on a pair of doubles: the four-quadrant
// arctangent with the library's pi, the square roots, logarithms, exponential, modulus, the
// twenty-four circular and hyperbolic functions and their inverses, and the power. clsComplex's
// members are thin wrappers around them; the matrix classes map them over their elements.
//
// Messages. A function that meets one of its conditions (overflow, a zero divisor, a singularity,
// the logarithm of zero) hands the box's text to the CallMessages it is given and goes on with its
// substitute. CallMessages shows each text at most once; a matrix member maps a function over its
// elements with one LoopMessages per call, which collects the texts into the call's LoopWarnings
// with the element's position, giving the library's "once per call, at the first element met" rule
// in whatever order the loop runs:
//
//     LoopWarnings warnings;                       // one per call of the member
//     LoopMessages messages(warnings);
//     for (k = 0; k < count; ++k) {                // storage order
//         messages.position = rowMajorPosition(k, rows, cols);
//         const Cx r = cx::TanM({re[k], im[k]}, messages);
//         ...store r.re, r.im...
//     }
//     warnings.show();
//
// A real element outside a real function's domain goes through the function of the same name as
// {x, 0.0}. Power maps as: `const cx::PowerOf p(z);` once, then `p(c, d, messages)` per element.
//
// Accuracy. Where the formulas of the library fix the order of the operations, these functions
// follow it to the last bit. Where those formulas would leave the double range or lose the result
// (squares of parts beyond about 1e154, arguments of the inverse functions near 0, in the half
// plane where the sum inside their logarithm cancels, or huge), the same value is computed in a
// form that keeps it: the identical formula on long double and rounded once, a reflection
// (asin(z) = -asin(-z), acos(z) = P - acos(-z), ...), or the Taylor series. No function returns an
// infinity or a NaN for finite input: a value beyond the double range is the substitute 1e305 with
// its sign, after the function's overflow box.
#include <cstddef>
#include <string_view>
#include <vector>

#include "velmora/matrix/core/LoopWarnings.h"

namespace matrix {

// One complex number as two doubles.
struct Cx {
    double re = 0;
    double im = 0;
    friend bool operator==(Cx, Cx) = default;
};

// The boxes of one call: each text is shown the first time it is met and not again.
class CallMessages {
public:
    virtual ~CallMessages() = default;
    virtual void show(std::string_view text);

private:
    std::vector<std::string_view> shown_;
};

// The boxes of an element loop, raised into the call's LoopWarnings at `position` (the element's
// row-by-row position), which shows them once at the end of the loop.
class LoopMessages : public CallMessages {
public:
    explicit LoopMessages(LoopWarnings& warnings) : warnings_(warnings) {}
    size_t position = 0;
    void show(std::string_view text) override { warnings_.raise(text, position); }

private:
    LoopWarnings& warnings_;
};

// The library's pi: the double nearest 3.14159265358979, 7 units in the last place below the
// double nearest the true pi.
inline constexpr double kLibraryPi = 3.14159265358979;

// The angle of (x, y) in (-P, P] with P = kLibraryPi: atan(y / x) moved into the quadrant, P/2
// and -P/2 on the imaginary axis, 0 for y = 0 and x >= 0 and P for y = 0 and x < 0 (a zero of
// either sign counts as 0).
double Atan2(double y, double x);

// The modulus sqrt(a^2 + b^2), finite while the true modulus is (the squares are scaled when
// they would overflow or underflow).
double modulus(double a, double b);

namespace cx {

// Principal square roots. rootPolar: sqrt(r) (cos(t/2), sin(t/2)) with t = Atan2(b, a).
// rootHalfAngle: (sqrt(r + a) / sqrt2, +-sqrt(|r - a|) / sqrt2), the sign of b (b = 0 counts as
// not negative).
Cx rootPolar(Cx z);
Cx rootHalfAngle(Cx z);

// Logarithms: ln |z| + i Atan2(b, a). LogM shows "Overflow." and gives -1e305 when a part is above
// 1e153; all three show "Log of zero." and give -1e306 at z = 0. Log2M and Log10M divide by ln 2
// and ln 10.
Cx LogM(Cx z, CallMessages& messages);
Cx Log2M(Cx z, CallMessages& messages);
Cx Log10M(Cx z, CallMessages& messages);
// log z / ln(base) for a real base; log z / log w for a complex base w. A base whose logarithm is 0
// (1) shows "Divide by zero." and gives 1e306; the logarithm of a zero base or receiver is the
// class's -1e306 after "Log of zero.". A negative real base is the complex base (base, 0).
Cx LogBaseReal(Cx z, double base, CallMessages& messages);
Cx LogBaseComplex(Cx z, Cx w, CallMessages& messages);
// e^a (cos b, sin b); "Overflow." and 1e305 + 1e305i for a > 709.
Cx ExpM(Cx z, CallMessages& messages);
// rootPolar.
Cx SqrM(Cx z);
// The modulus; "Overflow." and 1e305 when it lies beyond the double range.
double AbsM(Cx z, CallMessages& messages);

// The twenty-four functions, with the guards, messages and substitutes of the class.
Cx SinM(Cx z, CallMessages& messages);
Cx AsinM(Cx z, CallMessages& messages);
Cx SinhM(Cx z, CallMessages& messages);
Cx AsinhM(Cx z, CallMessages& messages);
Cx CosM(Cx z, CallMessages& messages);
Cx AcosM(Cx z, CallMessages& messages);
Cx CoshM(Cx z, CallMessages& messages);
Cx AcoshM(Cx z, CallMessages& messages);
Cx TanM(Cx z, CallMessages& messages);
Cx AtanM(Cx z, CallMessages& messages);
Cx TanhM(Cx z, CallMessages& messages);
Cx AtanhM(Cx z, CallMessages& messages);
Cx CotM(Cx z, CallMessages& messages);
Cx AcotM(Cx z, CallMessages& messages);
Cx CothM(Cx z, CallMessages& messages);
Cx AcothM(Cx z, CallMessages& messages);
Cx SecM(Cx z, CallMessages& messages);
Cx AsecM(Cx z, CallMessages& messages);
Cx SechM(Cx z, CallMessages& messages);
Cx AsechM(Cx z, CallMessages& messages);
Cx CscM(Cx z, CallMessages& messages);
Cx AcscM(Cx z, CallMessages& messages);
Cx CschM(Cx z, CallMessages& messages);
Cx AcschM(Cx z, CallMessages& messages);

// z raised to exponents p = c + di, as exp(p log z) with log z formed once. A zero z gives 1 for
// p = 0 and 0 for Re p > 0; any other p divides by zero: "Divide by zero." and 1e306. A power
// beyond the double range gives "Overflow." and 1e305 with the sign of each part.
class PowerOf {
public:
    explicit PowerOf(Cx z);
    Cx operator()(double c, double d, CallMessages& messages) const;

private:
    Cx log_;
    bool zero_;
};

}  // namespace cx
}  // namespace matrix
