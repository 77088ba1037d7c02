#pragma once
// The elementwise functions of the two complex matrix classes: the scalar kernels of ComplexMath.h
// with the matrices' own guards, messages and substitutes, and the one loop that maps a function
// over a matrix's two part arrays.
#include <span>
#include <string_view>

#include "velmora/matrix/core/ComplexArithmetic.h"

namespace matrix::cxm {

enum class Function {
    Exp, Log, Log2, Log10, Sqr,
    Sin, Sinh, Cos, Cosh,
    Tan, Tanh, Cot, Coth, Sec, Sech, Csc, Csch,
    Asin, Asinh, Acos, Acosh, Atan, Atanh, Acot, Acoth, Asec, Asech, Acsc, Acsch,
};

// What the two classes do differently.
struct ClassRules {
    double tanhZeroDivisor;        // real part of tanh where cosh z is exactly 0
    std::string_view cothOfZero;   // the box of coth at z = 0
    double cothOfZeroSubstitute;   // its value, in both parts
};

// f on every element of re + i im (storage order, `shape`), each box once per call: the function's
// own boxes first, then those that the logarithm step of an inverse function raises.
ComplexParts mapElements(Function f, Shape shape, std::span<const double> re, std::span<const double> im,
                         const ClassRules& rules);

}  // namespace matrix::cxm
