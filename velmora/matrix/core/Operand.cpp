/*
 * Turns an untyped operand into the one typed alternative that an operator can visit.
 * classifyOperand tests for an object, then an array, then a numeric value, and the first match
 * decides. Object operands stay shared with the caller, while arrays are rebuilt with converted
 * elements under their old bounds. An unsuitable object or value shows a box; an unsuitable array
 * is turned down silently.
 */
#include "velmora/matrix/core/Operand.h"

#include <cmath>
#include <limits>

#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/complexobj/clsMatrixComplex.h"
#include "velmora/matrix/core/ArrayServices.h"
#include "velmora/matrix/core/Messages.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix {

using runtime::Array;
using runtime::Variant;

namespace {

Operand refused() {
    showBox(msg::IncorrectTypeOfObject);
    return NoOperand{};
}

// An object operand of the class its tag names; a tag that is not the object's own is refused.
Operand objectOperand(const runtime::ObjectRef& obj) {
    const auto lib = std::dynamic_pointer_cast<LibraryObject>(obj);
    // The null test must come first, since a null reference or a foreign object leaves lib null.
    // The casts below rely on kind() naming the object's real class.
    if (!lib || lib->TypeOfMatrix != tagOf(lib->kind())) return refused();
    switch (lib->kind()) {
    case ClassKind::Complex: return std::static_pointer_cast<clsComplex>(lib);
    case ClassKind::Real: return std::static_pointer_cast<clsMatrix>(lib);
    case ClassKind::Long: return std::static_pointer_cast<clsLong>(lib);
    case ClassKind::ComplexMatrix: return std::static_pointer_cast<clsComplexMatrix>(lib);
    case ClassKind::MatrixComplex: return std::static_pointer_cast<clsMatrixComplex>(lib);
    case ClassKind::String: case ClassKind::Variant: break;
    }
    return refused();
}

// The same bounds as `like`, with the given elements in storage order.
template <class T> Array withBoundsOf(const Array& like, std::vector<T> values) {
    // For one dimension the lower bound is enough, as the upper one follows from the element
    // count: three values from lower bound 0 run 0 to 2.
    if (like.rank() == 1) return Array::of(std::move(values), like.lower(1));
    return Array::of(std::move(values), like.bounds(1), like.bounds(2));
}

bool fitsInt32(const Array& a) {
    // Only a Double array can be read directly as doubles; other element types go through a
    // Variant one by one.
    if (a.elemType() != runtime::ElemType::Double) {
        for (size_t k = 0; k < a.size(); ++k) {
            const double v = a.getAt(k).toDouble();
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
        }
        return true;
    }
    for (double v : a.data<double>())
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    return true;
}

template <class T> Array converted(const Array& a) {
    std::vector<T> values;
    values.reserve(a.size());
    for (size_t k = 0; k < a.size(); ++k) values.push_back(StoreTraits<T>::from(a, k));
    return withBoundsOf(a, std::move(values));
}

// Each element as a clsComplex: the objects themselves, texts and numbers read into new ones.
std::optional<Array> complexElements(const Array& a) {
    // The conversion is all or nothing: one text that cannot be parsed discards the elements
    // already gathered.
    std::vector<runtime::ObjectRef> values;
    values.reserve(a.size());
    for (size_t k = 0; k < a.size(); ++k) {
        const Variant v = a.getAt(k);
        if (v.isObject()) {
            values.push_back(v.object());
        } else if (v.isNumeric()) {
            values.push_back(clsComplex::create(v.toDouble(), 0.0));
        } else {
            const auto z = parseComplexText(v.toText());
            if (!z) return std::nullopt;
            values.push_back(clsComplex::create(z->first, z->second));
        }
    }
    return withBoundsOf(a, std::move(values));
}

Operand arrayOperand(const Array& a) {
    if (a.size() == 0) return NoOperand{};
    // The narrowest type is tried first. Whole numbers such as 1 and 3000000000 fail the 32-bit
    // range test and move on to the real test, so no element is cut off by the conversion.
    if (IsLongArray(a) && fitsInt32(a)) return LongArray{converted<int32_t>(a)};
    if (IsRealArray(a)) return RealArray{converted<double>(a)};
    if (IsComplexArray(a))
        if (auto values = complexElements(a)) return ComplexArray{std::move(*values)};
    return NoOperand{};
}

}  // namespace

Operand classifyOperand(const Variant& obj) {
    if (obj.isObject()) return objectOperand(obj.object());
    if (obj.isArray()) return arrayOperand(obj.array());
    if (obj.isNumeric()) return obj.toDouble();
    return refused();
}

const char* operandSuffix(const Operand& operand) {
    // The names follow the order of the alternatives in Operand, for example index 3 is RealRef
    // and gives "R"; a change to that order must be repeated here.
    static constexpr const char* names[] = {"", "ComplexNum", "Num", "R", "L", "C", "MC", "LArray", "RArray", "CArray"};
    return names[operand.index()];
}

}  // namespace matrix
