#pragma once
// The elementwise functions of the two complex matrix classes: the scalar kernels of ComplexMath.h
// with the matrices' own guards, messages and substitutes, and the one loop that maps a function
// over a matrix's two part arrays.
#include <optional>
#include <span>
#include <string_view>

#include "runtime/Variant.h"
#include "velmora/matrix/core/ComplexArithmetic.h"
#include "velmora/matrix/core/ComplexMath.h"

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

// The base of a logarithm to a base: a clsComplex, or a number (or a text that reads as one).
// Anything else shows " Incorrect type of object." and gives nothing.
struct LogBase {
    bool complex = false;
    Cx value;
};
std::optional<LogBase> logBaseOf(const runtime::Variant& base);
// log z / log base, the base's own logarithm formed once; z = 0 and a base of logarithm 0 take the
// substitutes of cx::LogBaseReal / cx::LogBaseComplex.
Cx logToBase(Cx z, const LogBase& base, CallMessages& messages);
// logToBase on every element, each box once per call.
ComplexParts mapLogBase(const LogBase& base, Shape shape, std::span<const double> re, std::span<const double> im);

}  // namespace matrix::cxm
