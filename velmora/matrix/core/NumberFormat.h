#pragma once
// The module routines every printing member of the library shares: the decimal exponent of a
// number, the largest element, the absolute values and the scaling of a float array, and the text
// of one real or one complex number with its indent, sign column and decimals.
//
// A printer picks one power of ten for the whole matrix (ExponentOfTen of the largest modulus),
// scales the elements with ScaleArray, and prints each with FormatRealNumber or
// FormatComplexNumber; the text matrix keeps the power in PowerOfExp.
#include <cstdint>
#include <string>

#include "runtime/Array.h"
#include "runtime/Variant.h"

namespace matrix {

// floor(log10 |x|) found by repeated multiplication or division by 10 (so 1e-14 gives -15, as the
// loop does, not -14); 0 for x = 0 and for a value that is not finite.
int16_t ExponentOfTen(double x);

// The largest element of a float array of one or two dimensions (any lower bounds), visited rows
// outer, columns inner; an element replaces the maximum only when strictly greater.
double MaxOfArray(const runtime::Array& a);
// New float arrays with exactly the bounds of `a`: |element|, element * k.
runtime::Array AbsArray(const runtime::Array& a);
runtime::Array ScaleArray(const runtime::Array& a, double k);

// v in fixed point with `decimals` digits after the point (none and no point for 0), rounded from
// v's exact binary value with halves away from zero; "-" in front of a negative value (so -0.001
// gives "-0.00", while the zero -0.0 gives "0.00"). "Inf", "-Inf", "NaN" for the non-finite.
std::string decimalText(double v, int32_t decimals);

// x rounded to `decimals` digits after the point, from its exact binary value, a value exactly
// halfway going to the even neighbour (0.125 gives 0.12, 0.375 gives 0.38, 2.5 gives 2); the sign
// is kept (-0.001 gives -0). A negative count or a value that is not finite is returned unchanged.
double roundToDecimals(double x, int32_t decimals);

// The text of one real number: an indent of F units (two blanks each when P = 0, one otherwise),
// one more blank for a positive x (its sign column), then x with D decimals. "0" when x is not
// numeric or F < 0. A negative D counts as 0 and is written back as 0. F or D above 32767 is
// error 6.
std::string FormatRealNumber(double x, int32_t P, int32_t F, int32_t& D);
// The same on values of any kind: P, F and D are read as whole numbers (a missing or non-numeric
// P counts as "not 0", a missing F as 0, a missing D as 4 decimals); D is written back when
// negative.
std::string FormatRealNumber(const runtime::Variant& x, const runtime::Variant& P, const runtime::Variant& F,
                             runtime::Variant& D);

// The text of a + bi: pad1 (F1 units, plus the sign column for a > 0), a with D decimals, " - "
// (P = 0) or " -  " (P not 0) for b < 0 and " + " otherwise, pad2 (F2 units), |b| with D decimals,
// "i". F1 < 0 prints the real part as a bare "0"; F2 < 0 leaves the imaginary part out. D as in
// FormatRealNumber.
std::string FormatComplexNumber(double a, double b, int32_t P, int32_t F1, int32_t F2, int32_t& D);
std::string FormatComplexNumber(double a, double b, const runtime::Variant& P, const runtime::Variant& F1,
                                const runtime::Variant& F2, runtime::Variant& D);

}  // namespace matrix
