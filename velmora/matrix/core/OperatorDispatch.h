#pragma once
// One operator of a class as its nine typed members: the operand is classified once
// (classifyOperand) and handed to the member of its kind, whose result (an object reference,
// possibly to no object) is the operator's; no operand gives the empty value.
//
//   runtime::Variant clsX::Plus(const runtime::Variant& obj) const {
//       return dispatchMembers<&clsX::PlusComplexNum, &clsX::PlusNum, &clsX::PlusR, &clsX::PlusL, &clsX::PlusC,
//                              &clsX::PlusMC, &clsX::PlusLArray, &clsX::PlusRArray, &clsX::PlusCArray>(*this, obj);
//   }
#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/complexobj/clsMatrixComplex.h"
#include "velmora/matrix/core/Operand.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix {

template <auto ComplexNum, auto Num, auto R, auto L, auto C, auto MC, auto LArr, auto RArr, auto CArr, class Self>
runtime::Variant dispatchMembers(Self& self, const runtime::Variant& obj) {
    return dispatchOperand(obj, Overloaded{
        [&](const ComplexRef& z) { return (self.*ComplexNum)(*z); },
        [&](double a) { return (self.*Num)(a); },
        [&](const RealRef& m) { return (self.*R)(*m); },
        [&](const LongRef& m) { return (self.*L)(*m); },
        [&](const ComplexMatrixRef& m) { return (self.*C)(*m); },
        [&](const MatrixComplexRef& m) { return (self.*MC)(*m); },
        [&](const LongArray& a) { return (self.*LArr)(a.values); },
        [&](const RealArray& a) { return (self.*RArr)(a.values); },
        [&](const ComplexArray& a) { return (self.*CArr)(a.values); }});
}

}  // namespace matrix
