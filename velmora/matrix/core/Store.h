#pragma once
// Element storage of every matrix class: one contiguous block, column by column, with the
// library's one-row rule (a matrix of one row is a one-dimensional row 1..n, any other matrix a
// two-dimensional array 1..m x 1..n). The store knows its own extent, and every element access is
// checked against it, whatever the owner's public size1 and size2 say.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Array.h"
#include "runtime/Errors.h"
#include "runtime/Rounding.h"
#include "runtime/Variant.h"

namespace matrix {

// How one element type crosses to and from runtime::Array: `from` reads storage offset k of any
// array by value (error 13 when the value cannot be the element, 6 when a number does not fit),
// `to` gives the array element. Specialised for double, int32_t, std::string, runtime::Variant
// here and for clsComplex references beside that class.
template <class T> struct StoreTraits;

template <> struct StoreTraits<double> {
    using ArrayElement = double;
    static double from(const runtime::Array& a, size_t k);
    static double to(double v) { return v; }
};

template <> struct StoreTraits<int32_t> {
    using ArrayElement = int32_t;
    // Whole numbers by value; fractions rounded halves-to-even; outside 32 bits error 6.
    static int32_t from(const runtime::Array& a, size_t k);
    static int32_t to(int32_t v) { return v; }
};

template <> struct StoreTraits<std::string> {
    using ArrayElement = std::string;
    static std::string from(const runtime::Array& a, size_t k);
    static const std::string& to(const std::string& v) { return v; }
};

template <> struct StoreTraits<runtime::Variant> {
    using ArrayElement = runtime::Variant;
    static runtime::Variant from(const runtime::Array& a, size_t k) { return a.getAt(k); }
    static const runtime::Variant& to(const runtime::Variant& v) { return v; }
};

template <class T> class Store {
public:
    // A store that was never filled: no elements, not even an empty row.
    Store() = default;

    // m x n elements of T{} by the one-row rule; error 9 when m or n is below 1.
    static Store sized(int32_t m, int32_t n) {
        if (m < 1 || n < 1) throw runtime::Error(runtime::ErrSubscript);
        Store s;
        s.rows_ = m;
        s.cols_ = n;
        s.filled_ = true;
        s.data_.resize(static_cast<size_t>(m) * static_cast<size_t>(n));
        return s;
    }

    // The filling rule of every SetRealAll: a rank-1 array of n elements, or a rank-2 array of one
    // row, becomes a one-dimensional row 1..n; any other rank-2 array of m x n elements an m x n
    // store, its first element landing at (1, 1). Array storage runs first index fastest, so the
    // element order is the store's own, whatever the lower bounds. Elements convert by value; when
    // one cannot, the error is raised before anything of the caller is changed. An array without
    // elements (what an unfilled matrix hands out) is error 9, as a never-dimensioned array is.
    static Store fromArray(const runtime::Array& a) {
        if (a.size() == 0) throw runtime::Error(runtime::ErrSubscript);
        Store s;
        s.filled_ = true;
        if (a.rank() == 1) {
            s.rows_ = 1;
            s.cols_ = runtime::narrowInt32(a.bounds(1).count());
        } else {
            s.rows_ = runtime::narrowInt32(a.bounds(1).count());
            s.cols_ = runtime::narrowInt32(a.bounds(2).count());
        }
        s.data_.reserve(a.size());
        for (size_t k = 0; k < a.size(); ++k) s.data_.push_back(StoreTraits<T>::from(a, k));
        return s;
    }

    // A store of the given shape (one-row rule) holding `values` in column order.
    static Store ofValues(int32_t m, int32_t n, std::vector<T> values) {
        Store s;
        s.rows_ = m;
        s.cols_ = n;
        s.filled_ = true;
        s.data_ = std::move(values);
        s.data_.resize(static_cast<size_t>(m) * static_cast<size_t>(n));
        return s;
    }

    // The whole store as a new array in its own layout; an unfilled store gives an empty row.
    runtime::Array toArray() const {
        using E = typename StoreTraits<T>::ArrayElement;
        std::vector<E> out;
        out.reserve(data_.size());
        for (const T& v : data_) out.push_back(StoreTraits<T>::to(v));
        if (!filled_ || rows_ == 1) return runtime::Array::of<E>(std::move(out));
        return runtime::Array::of<E>(std::move(out), runtime::Bounds{1, rows_}, runtime::Bounds{1, cols_});
    }

    bool filled() const { return filled_; }
    int32_t rows() const { return rows_; }
    int32_t cols() const { return cols_; }

    // Element (i, j) counted from 1, or nullptr when the pair lies outside the stored elements.
    // A one-row store has row 1 only: (2, j) is outside, never element j.
    T* find(int32_t i, int32_t j) {
        return const_cast<T*>(std::as_const(*this).find(i, j));
    }
    const T* find(int32_t i, int32_t j) const {
        if (i < 1 || j < 1 || i > rows_ || j > cols_) return nullptr;
        return &data_[static_cast<size_t>(j - 1) * static_cast<size_t>(rows_) + static_cast<size_t>(i - 1)];
    }

    // Every element in column order.
    std::vector<T>& values() { return data_; }
    const std::vector<T>& values() const { return data_; }

private:
    std::vector<T> data_;
    int32_t rows_ = 0;
    int32_t cols_ = 0;
    bool filled_ = false;
};

}  // namespace matrix
