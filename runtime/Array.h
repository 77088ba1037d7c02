#pragma once
// Arrays of rank 1 or 2 with any lower bounds and one element type, stored contiguously with the
// first index running fastest. Element access is checked: outside the bounds is error 9, a wrong
// element type error 13.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "runtime/Errors.h"
#include "runtime/Variant.h"

namespace runtime {

enum class ElemType : uint8_t { Byte, Integer, Long, Single, Double, Currency, Date, String, Object, Variant };

struct Bounds {
    int32_t lower = 1;
    int32_t upper = 0;
    int64_t count() const { return static_cast<int64_t>(upper) - lower + 1; }
};

template <class T> struct ElemTypeOf;
template <> struct ElemTypeOf<uint8_t> { static constexpr ElemType value = ElemType::Byte; };
template <> struct ElemTypeOf<int16_t> { static constexpr ElemType value = ElemType::Integer; };
template <> struct ElemTypeOf<int32_t> { static constexpr ElemType value = ElemType::Long; };
template <> struct ElemTypeOf<float> { static constexpr ElemType value = ElemType::Single; };
template <> struct ElemTypeOf<double> { static constexpr ElemType value = ElemType::Double; };
template <> struct ElemTypeOf<Currency> { static constexpr ElemType value = ElemType::Currency; };
template <> struct ElemTypeOf<Date> { static constexpr ElemType value = ElemType::Date; };
template <> struct ElemTypeOf<std::string> { static constexpr ElemType value = ElemType::String; };
template <> struct ElemTypeOf<ObjectRef> { static constexpr ElemType value = ElemType::Object; };
template <> struct ElemTypeOf<Variant> { static constexpr ElemType value = ElemType::Variant; };

class Array {
public:
    // Alternative order follows ElemType.
    using Storage = std::variant<std::vector<uint8_t>, std::vector<int16_t>, std::vector<int32_t>, std::vector<float>,
                                 std::vector<double>, std::vector<Currency>, std::vector<Date>, std::vector<std::string>,
                                 std::vector<ObjectRef>, std::vector<Variant>>;

    // Rank 1 or rank 2, every element zero, empty text, no object or empty value.
    Array(ElemType type, Bounds rows);
    Array(ElemType type, Bounds rows, Bounds cols);

    // A rank-1 array holding `values`, the first at index `lower`.
    template <class T> static Array of(std::vector<T> values, int32_t lower = 1) {
        Array a(ElemTypeOf<T>::value, Bounds{lower, static_cast<int32_t>(lower + static_cast<int64_t>(values.size()) - 1)});
        a.storage_ = std::move(values);
        return a;
    }
    // A rank-2 array from values in storage order (first index fastest).
    template <class T> static Array of(std::vector<T> values, Bounds rows, Bounds cols) {
        Array a(ElemTypeOf<T>::value, rows, cols);
        if (values.size() != a.size()) throw Error(ErrSubscript);
        a.storage_ = std::move(values);
        return a;
    }

    ElemType elemType() const { return static_cast<ElemType>(storage_.index()); }
    int rank() const { return rank_; }
    // Bounds of dimension 1 or 2; error 9 for a dimension the array does not have.
    Bounds bounds(int dim) const;
    int32_t lower(int dim) const { return bounds(dim).lower; }
    int32_t upper(int dim) const { return bounds(dim).upper; }
    size_t size() const { return size_; }

    // Storage offset of an index; error 9 outside the bounds or for the wrong rank.
    size_t offset(int32_t i) const;
    size_t offset(int32_t i, int32_t j) const;

    template <class T> std::span<T> data() { return std::span<T>(vec<T>()); }
    template <class T> std::span<const T> data() const { return std::span<const T>(vec<T>()); }
    template <class T> T& at(int32_t i) { return vec<T>()[offset(i)]; }
    template <class T> T& at(int32_t i, int32_t j) { return vec<T>()[offset(i, j)]; }
    template <class T> const T& at(int32_t i) const { return vec<T>()[offset(i)]; }
    template <class T> const T& at(int32_t i, int32_t j) const { return vec<T>()[offset(i, j)]; }

    // Any element as a value, and assignment of a value converted to the element type
    // (error 13 when it cannot be, 6 when a number does not fit).
    Variant get(int32_t i) const { return getAt(offset(i)); }
    Variant get(int32_t i, int32_t j) const { return getAt(offset(i, j)); }
    Variant getAt(size_t storageOffset) const;
    void set(int32_t i, const Variant& v) { setAt(offset(i), v); }
    void set(int32_t i, int32_t j, const Variant& v) { setAt(offset(i, j), v); }
    void setAt(size_t storageOffset, const Variant& v);

    const Storage& storage() const { return storage_; }

private:
    template <class T> std::vector<T>& vec() {
        if (auto p = std::get_if<std::vector<T>>(&storage_)) return *p;
        throw Error(ErrTypeMismatch);
    }
    template <class T> const std::vector<T>& vec() const {
        if (auto p = std::get_if<std::vector<T>>(&storage_)) return *p;
        throw Error(ErrTypeMismatch);
    }
    void allocate(ElemType type);

    int rank_;
    Bounds dims_[2];
    size_t size_;
    Storage storage_;
};

}  // namespace runtime
