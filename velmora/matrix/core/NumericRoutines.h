#pragma once
// Module routines of complex arithmetic shared by every class: the square root of a number or of
// any complex-capable library object, a complex matrix's real parts, and the modulus comparison
// under every complex minimum, maximum and sort. (The four-quadrant arctangent Atan2 with the
// library's pi is in ComplexMath.h.)
#include <cstdint>
#include <memory>

#include "runtime/Variant.h"

namespace matrix {

class clsMatrix;
class clsComplexMatrix;

// The square root of x:
// - a real matrix ("r"): a real matrix of the roots, or a complex matrix when an element is
//   negative (its root then imaginary);
// - a complex matrix ("c"), a complex-object matrix ("mc"), a complex number: a new object of the
//   same class holding the principal roots (sqrt((r + a) / 2), +-sqrt((r - a) / 2));
// - any other object, or one without elements: the empty value, no message;
// - a numeric value: the number sqrt(x), or a clsComplex 0 + sqrt(-x) i for x < 0;
// - anything else: the box "Error using Sqrt" / 22 dashes / "Type not option." (OK, Cancel,
//   exclamation; the answer is not used) and a 1 x 1 real matrix holding -1.
runtime::Variant Sqrt(const runtime::Variant& x);

// A new real matrix of a's real parts; no object for a matrix without elements.
std::shared_ptr<clsMatrix> ComplexMatrixToReal(const clsComplexMatrix& a);

// Compares the squared moduli p = re1^2 + im1^2 and q = re2^2 + im2^2: 1 when p > q + Tolerance,
// -1 when p < q - Tolerance, else 0. A missing or non-numeric Tolerance is 1e-14.
int16_t CompareComplexAbs(double re1, double im1, double re2, double im2,
                          const runtime::Variant& Tolerance = runtime::Variant::missing());
// The same with the tolerance already read: loops read it once with toleranceOf.
int16_t compareComplexAbs(double re1, double im1, double re2, double im2, double tolerance);
// A caller's Tolerance as a number: a missing or non-numeric one is 1e-14.
double toleranceOf(const runtime::Variant& Tolerance);

}  // namespace matrix
