#pragma once
// The operators of the real and the integer matrix classes, once for both: the typed members of
// each class hand their receiver's elements and the operand's to these functions, which check the
// shapes, compute and build the result object of the class the operation gives. The receiver is
// always the left operand. A side without elements (a matrix never filled) gives no object.
#include <memory>
#include <vector>

#include "velmora/matrix/core/Arithmetic.h"
#include "velmora/matrix/core/Operand.h"

namespace matrix {

class clsMatrix;
class clsLong;
class clsComplexMatrix;

// The real and imaginary parts of a complex operand as two sides of one shape: the parts of a
// complex matrix (an imaginary store of another extent is read as zeros where it holds nothing),
// or one complex number as a 1 x 1 side.
class ComplexParts {
public:
    explicit ComplexParts(const clsComplexMatrix& a);
    ComplexParts(const double& re, const double& im) : re_(scalarOf(re)), im_(scalarOf(im)) {}
    ComplexParts(const ComplexParts&) = delete;
    ComplexParts& operator=(const ComplexParts&) = delete;

    const Dense<double>& re() const { return re_; }
    const Dense<double>& im() const { return im_; }

private:
    Dense<double> re_;
    Dense<double> im_;
    std::vector<double> padded_;
};

// A real result: op of two real or integer sides in 64-bit floats. After the operator's size
// message, no object. `rule` is the class's rule for results outside the range.
template <class X, class Y>
std::shared_ptr<clsMatrix> realOperation(Operator op, const Dense<X>& x, const Dense<Y>& y, RangeGuard::Rule rule);

// A complex result: op of a real or integer receiver side and a complex operand.
template <class X>
std::shared_ptr<clsComplexMatrix> complexOperation(Operator op, const Dense<X>& x, const ComplexParts& y,
                                                   RangeGuard::Rule rule);

// An integer result (Mtimes, Times, Plus, Minus of two integer sides); error 6 outside 32 bits.
std::shared_ptr<clsLong> integerOperation(Operator op, const Dense<int32_t>& x, const Dense<int32_t>& y);

// What the matrix-product members that convert their operand return after the size message: a new
// object of the result class that no builder has filled.
template <class T> std::shared_ptr<T> orUnfilled(std::shared_ptr<T> result) { return result ? result : T::create(); }

// An operator of class Self: classifies obj and calls the typed member for its kind (the member
// pointers in the order complex number, number, R, L, C, MC, integer array, real array, complex
// array). The member's result, possibly no object, is the operator's; no operand gives empty.
template <auto ComplexNum, auto Num, auto R, auto L, auto C, auto MC, auto LArray, auto RArray, auto CArray,
          class Self>
runtime::Variant dispatchMembers(const Self& self, const runtime::Variant& obj) {
    return dispatchOperand(obj, Overloaded{[&](const ComplexRef& z) { return (self.*ComplexNum)(*z); },
                                           [&](double a) { return (self.*Num)(a); },
                                           [&](const RealRef& m) { return (self.*R)(*m); },
                                           [&](const LongRef& m) { return (self.*L)(*m); },
                                           [&](const ComplexMatrixRef& m) { return (self.*C)(*m); },
                                           [&](const MatrixComplexRef& m) { return (self.*MC)(*m); },
                                           [&](const LongArray& a) { return (self.*LArray)(a.values); },
                                           [&](const RealArray& a) { return (self.*RArray)(a.values); },
                                           [&](const ComplexArray& a) { return (self.*CArray)(a.values); }});
}

}  // namespace matrix
