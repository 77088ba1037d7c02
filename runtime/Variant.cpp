#include "runtime/Variant.h"

#include "runtime/Array.h"
#include "runtime/Errors.h"
#include "runtime/NumberText.h"
#include "runtime/Rounding.h"

namespace runtime {

Variant::Variant(Array a) : v_(std::make_shared<Array>(std::move(a))) {}

void Variant::throwTypeMismatch() { throw Error(ErrTypeMismatch); }

bool Variant::isNumber() const {
    switch (type()) {
    case VarType::Byte: case VarType::Integer: case VarType::Long:
    case VarType::Single: case VarType::Double: case VarType::Currency:
        return true;
    default:
        return false;
    }
}

bool Variant::isNumeric() const {
    if (isNumber() || isEmpty()) return true;
    if (isString()) return parseDecimal(text()).has_value();
    return false;
}

double Variant::toDouble() const {
    switch (type()) {
    case VarType::Empty: return 0.0;
    case VarType::Byte: return std::get<uint8_t>(v_);
    case VarType::Integer: return std::get<int16_t>(v_);
    case VarType::Long: return std::get<int32_t>(v_);
    case VarType::Single: return std::get<float>(v_);
    case VarType::Double: return std::get<double>(v_);
    case VarType::Currency: return std::get<Currency>(v_).toDouble();
    case VarType::Date: return std::get<Date>(v_).days;
    case VarType::String:
        if (auto d = parseDecimal(text())) return *d;
        // The text is read again only after a failed parse, to tell "1E999" (overflow) from "abc"
        // (type mismatch).
        throw Error(decimalOverflows(text()) ? ErrOverflow : ErrTypeMismatch);
    case VarType::Null: throw Error(ErrInvalidNull);
    default: throw Error(ErrTypeMismatch);
    }
}

int16_t Variant::toInteger() const {
    if (auto p = std::get_if<int16_t>(&v_)) return *p;
    if (auto p = std::get_if<uint8_t>(&v_)) return *p;
    // A Long also comes this way, exactly, since a double holds every 32-bit integer; 40000 then
    // throws overflow.
    return toInt16(toDouble());
}

int32_t Variant::toLong() const {
    if (auto p = std::get_if<int32_t>(&v_)) return *p;
    if (auto p = std::get_if<int16_t>(&v_)) return *p;
    if (auto p = std::get_if<uint8_t>(&v_)) return *p;
    return toInt32(toDouble());
}

std::string Variant::toText() const {
    switch (type()) {
    case VarType::Empty: return {};
    case VarType::String: return text();
    case VarType::Byte: case VarType::Integer: case VarType::Long:
        return formatInteger(toLong());
    // Seven digits hide the widening to double: 0.1f would show as 0.100000001490116 with fifteen.
    case VarType::Single: return formatReal(std::get<float>(v_), 7);
    case VarType::Double: case VarType::Currency: case VarType::Date:
        return formatReal(toDouble(), 15);
    case VarType::Null: throw Error(ErrInvalidNull);
    default: throw Error(ErrTypeMismatch);
    }
}

const Array& Variant::array() const { return *get<std::shared_ptr<const Array>>(); }

Array& Variant::mutableArray() {
    auto* shared = std::get_if<std::shared_ptr<const Array>>(&v_);
    if (!shared) throwTypeMismatch();
    // Other holders keep the original, as do references obtained earlier from array(). Do not keep
    // the returned reference across a copy of this value, or writes through it reach the copy too.
    if (shared->use_count() > 1) *shared = std::make_shared<Array>(**shared);
    // Arrays are created non-const and only shared as const; once unique, this value owns it.
    return const_cast<Array&>(**shared);
}

}  // namespace runtime
