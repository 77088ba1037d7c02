#pragma once
// Operand classification for the five operators of every class (MTimes, Times, Plus, Minus,
// Rdivide). An operand of any kind is sorted once, here, into the typed operand its variant takes:
//
//   1. an object reference, by its TypeOfMatrix: "" -> ComplexNum, "r" -> R, "L" -> L, "c" -> C,
//      "mc" -> MC. The tag must be the object's own class's tag: a forged tag (a clsLong tagged "r"),
//      an unfilled matrix (empty tag), no object at all, the text and variant matrices and anything
//      else show "Incorrect type of object" and give no operand;
//   2. an array: all elements whole numbers within 32 bits -> LArray (converted to int32_t);
//      else all numeric -> RArray (converted to double); else all complex numbers -> CArray
//      (clsComplex objects shared, complex-number texts and plain numbers read into new ones);
//      else, or an array without elements, no operand and no message;
//   3. a numeric value (a number, empty, a numeric text) -> Num (as double);
//   4. anything else: "Incorrect type of object" and no operand.
//
// An operator is then written as
//
//   runtime::Variant clsX::Plus(const runtime::Variant& obj) {
//       return dispatchOperand(obj, Overloaded{
//           [&](const ComplexRef& z) { return PlusComplexNum(*z); },
//           [&](double a) { return PlusNum(a); },
//           [&](const RealRef& m) { return PlusR(*m); },
//           [&](const LongRef& m) { return PlusL(*m); },
//           [&](const ComplexMatrixRef& m) { return PlusC(*m); },
//           [&](const MatrixComplexRef& m) { return PlusMC(*m); },
//           [&](const LongArray& a) { return PlusLArray(a.values); },
//           [&](const RealArray& a) { return PlusRArray(a.values); },
//           [&](const ComplexArray& a) { return PlusCArray(a.values); }});
//   }
//
// and the typed variant's result (an object reference, possibly no object) is the operator's.
#include <memory>
#include <type_traits>
#include <variant>

#include "runtime/Array.h"
#include "runtime/Variant.h"
#include "velmora/matrix/core/clsComplex.h"

namespace matrix {

class clsMatrix;
class clsLong;
class clsComplexMatrix;
class clsMatrixComplex;

using RealRef = std::shared_ptr<clsMatrix>;
using LongRef = std::shared_ptr<clsLong>;
using ComplexMatrixRef = std::shared_ptr<clsComplexMatrix>;
using MatrixComplexRef = std::shared_ptr<clsMatrixComplex>;

// Array operands with the operand's own bounds, elements already of the variant's type.
struct LongArray { runtime::Array values; };     // int32_t
struct RealArray { runtime::Array values; };     // double
struct ComplexArray { runtime::Array values; };  // runtime::ObjectRef, each a clsComplex

// No operand: the operator's result is the empty value (any message has been shown).
struct NoOperand {};

using Operand = std::variant<NoOperand, ComplexRef, double, RealRef, LongRef, ComplexMatrixRef, MatrixComplexRef,
                             LongArray, RealArray, ComplexArray>;

Operand classifyOperand(const runtime::Variant& obj);

// Name of the typed variant an operand goes to ("ComplexNum", "Num", "R", "L", "C", "MC",
// "LArray", "RArray", "CArray"), or "" for no operand.
const char* operandSuffix(const Operand& operand);

template <class... F> struct Overloaded : F... { using F::operator()...; };
template <class... F> Overloaded(F...) -> Overloaded<F...>;

// A typed variant's result as the operator's value: an object reference (possibly to no object)
// or a value passed on as it is.
template <class T> runtime::Variant operatorResult(const std::shared_ptr<T>& result) {
    return runtime::Variant(runtime::ObjectRef(result));
}
inline runtime::Variant operatorResult(runtime::Variant result) { return result; }

// Classifies `obj` and calls `visit` with the typed operand; no operand gives the empty value.
template <class Visitor> runtime::Variant dispatchOperand(const runtime::Variant& obj, Visitor&& visit) {
    return std::visit(
        [&](const auto& operand) -> runtime::Variant {
            if constexpr (std::is_same_v<std::decay_t<decltype(operand)>, NoOperand>)
                return runtime::Variant();
            else
                return operatorResult(visit(operand));
        },
        classifyOperand(obj));
}

}  // namespace matrix
