#pragma once
// The operators of the real and the integer matrix classes, once for both: the typed members of
// each class hand their receiver's elements and the operand's to these functions, which check the
// shapes, compute and build the result object of the class the operation gives. The receiver is
// always the left operand. A side without elements (a matrix never filled) gives no object.
#include <memory>
#include <vector>

#include "velmora/matrix/core/Arithmetic.h"

namespace matrix {

class clsMatrix;
class clsLong;
class clsComplexMatrix;

// A complex matrix operand as a side, holding the scratch that aligns its imaginary parts.
struct ComplexOperand {
    std::vector<double> scratch;
    ComplexSide side;
    explicit ComplexOperand(const clsComplexMatrix& a);
};

// A real result: op of two real or integer sides in 64-bit floats. After the operator's size
// message, no object. `rule` is the class's rule for results outside the range.
template <class X, class Y>
std::shared_ptr<clsMatrix> realOperation(Operator op, const RealSide<X>& x, const RealSide<Y>& y,
                                         RangeGuard::Rule rule);

// A complex result: op of a real or integer receiver side and a complex operand.
template <class X>
std::shared_ptr<clsComplexMatrix> complexOperation(Operator op, const RealSide<X>& x, const ComplexSide& y,
                                                   RangeGuard::Rule rule);

// An integer result of Mtimes, Times, Plus or Minus of two integer sides; error 6 outside 32 bits.
std::shared_ptr<clsLong> integerOperation(Operator op, const RealSide<int32_t>& x, const RealSide<int32_t>& y);

// What the matrix-product members that convert their operand return after the size message: a new
// object of the result class that no builder has filled.
template <class T> std::shared_ptr<T> unfilledIfNone(std::shared_ptr<T> result) {
    return result ? result : T::create();
}

}  // namespace matrix
