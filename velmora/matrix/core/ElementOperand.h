#pragma once
// The operand of a member that pairs every element of its receiver with a value of its own (the
// power's exponent, the comparison's right side): one number or clsComplex for all elements, a
// library matrix of the receiver's size (its element at the same position), or an array of numbers
// or of complex numbers read at the receiver's own indices, counted from 1 whatever the array's
// bounds (one index for a one-row receiver, two otherwise).
//
// Classification, the first that applies: an object by its tag ("" clsComplex, "c", "mc", "r",
// "L"; a tag that is not the object's own class's counts as another object); an array that
// IsRealArray accepts, then one that IsComplexArray accepts; a numeric value (a number, empty, a
// text that reads as a number); anything else shows "Incorrect type of object.". A matrix of
// another size1 or size2 than the receiver's (a 1 x 1 matrix included: nothing is spread) shows
// "Matrix dimensions must agree.". Which other refusals show that box is the member's rule.
#include <cstddef>
#include <optional>
#include <vector>

#include "runtime/Array.h"
#include "runtime/Variant.h"
#include "velmora/matrix/core/ComplexArithmetic.h"
#include "velmora/matrix/core/ComplexMath.h"

namespace matrix {

// What a member accepts beside the common kinds, and which refusals show the type box.
struct OperandRules {
    bool arrays;               // arrays of numbers or of complex numbers are operands
    bool boxForOtherArray;     // an array refused (any array, when arrays are not operands)
    bool boxForOtherObject;    // an object of another tag (text or variant matrix, forged tag, none)
};

class ElementOperand {
public:
    // Whether the operand's kind is complex (a clsComplex, a complex matrix or array), whatever its
    // values.
    bool complex() const { return complex_; }
    // The value for the receiver's element at storage offset k; nothing where an array lacks the
    // element's index.
    std::optional<Cx> at(size_t k) const;
    // Whether an array holds every index of the receiver (always true for the other kinds).
    bool coversReceiver() const;

    // `value` classified for a receiver whose size1 and size2 are given and whose elements have
    // `shape`; nothing after a refusal (its box, if any, shown).
    static std::optional<ElementOperand> of(const runtime::Variant& value, int32_t size1, int32_t size2, Shape shape,
                                            const OperandRules& rules);

private:
    enum class Kind { Single, PerElement, Array };
    Kind kind_ = Kind::Single;
    bool complex_ = false;
    Shape shape_;
    Cx single_;
    std::vector<double> re_, im_;  // PerElement, storage order of the receiver
    std::optional<runtime::Array> array_;

    std::optional<size_t> arrayOffset(size_t k) const;
};

// An element of an array that IsComplexArray accepts: a clsComplex's parts, a complex-number
// text's value, a number (imaginary part 0); anything else 0.
Cx complexValueOf(const runtime::Variant& v);

}  // namespace matrix
