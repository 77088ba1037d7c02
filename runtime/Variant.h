#pragma once
// The dynamically typed value: empty, null, missing (an optional argument left out), one scalar
// (byte, 16/32-bit integer, 32/64-bit float, currency, date, text), an object reference (possibly
// to no object) or an array of rank 1 or 2 with any lower bounds.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace runtime {

// 64-bit integer scaled by 10000.
struct Currency {
    int64_t scaled = 0;
    double toDouble() const { return static_cast<double>(scaled) / 10000.0; }
    friend bool operator==(Currency, Currency) = default;
};

// Days counted from 30 December 1899.
struct Date {
    double days = 0;
    friend bool operator==(Date, Date) = default;
};

// Base of every object a value can refer to (the matrix library's classes derive from it).
class Object {
public:
    virtual ~Object() = default;
};
using ObjectRef = std::shared_ptr<Object>;

class Array;

enum class VarType : uint8_t {
    Empty, Null, Missing, Byte, Integer, Long, Single, Double, Currency, Date, String, Object, Array
};

class Variant {
public:
    Variant() = default;  // empty
    Variant(uint8_t v) : v_(v) {}
    Variant(int16_t v) : v_(v) {}
    Variant(int32_t v) : v_(v) {}
    Variant(float v) : v_(v) {}
    Variant(double v) : v_(v) {}
    Variant(Currency v) : v_(v) {}
    Variant(Date v) : v_(v) {}
    Variant(std::string v) : v_(std::move(v)) {}
    Variant(const char* v) : v_(std::string(v)) {}
    Variant(ObjectRef v) : v_(std::move(v)) {}
    Variant(Array a);

    static Variant null() { Variant v; v.v_ = NullTag{}; return v; }
    static Variant missing() { Variant v; v.v_ = MissingTag{}; return v; }

    VarType type() const { return static_cast<VarType>(v_.index()); }
    bool isEmpty() const { return type() == VarType::Empty; }
    bool isMissing() const { return type() == VarType::Missing; }
    bool isNull() const { return type() == VarType::Null; }
    bool isArray() const { return type() == VarType::Array; }
    bool isObject() const { return type() == VarType::Object; }
    bool isString() const { return type() == VarType::String; }
    // A byte, integer, long, single, double or currency.
    bool isNumber() const;

    // A number, the empty value (reads as 0) or a text that reads completely as a decimal number.
    bool isNumeric() const;

    // The value as a 64-bit float: numbers, dates, empty (0) and numeric text; error 13 otherwise.
    double toDouble() const;
    // Rounded halves-to-even; error 6 outside the width, error 13 for a non-numeric value.
    int16_t toInteger() const;
    int32_t toLong() const;
    // The value as text: numbers with 15 (single: 7) significant digits and "." as the mark;
    // empty gives ""; error 13 for arrays and objects, 94 for null.
    std::string toText() const;

    // Typed access; error 13 when the value holds another kind.
    template <class T> const T& get() const {
        if (auto p = std::get_if<T>(&v_)) return *p;
        throwTypeMismatch();
    }
    const std::string& text() const { return get<std::string>(); }
    const ObjectRef& object() const { return get<ObjectRef>(); }
    const Array& array() const;
    // Writable array access; copies the array first when other values share it.
    Array& mutableArray();

private:
    struct NullTag { bool operator==(const NullTag&) const = default; };
    struct MissingTag { bool operator==(const MissingTag&) const = default; };
    [[noreturn]] static void throwTypeMismatch();

    // Alternative order follows VarType.
    std::variant<std::monostate, NullTag, MissingTag, uint8_t, int16_t, int32_t, float, double, Currency, Date,
                 std::string, ObjectRef, std::shared_ptr<const Array>>
        v_;
};

}  // namespace runtime
