#pragma once
// What the matrix classes with one element store have in common ("r", "L", "mc", "s", "v"): the
// store, the builders that replace it whole, the copy, and the checked element access.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "velmora/matrix/core/MatrixObject.h"
#include "velmora/matrix/core/Messages.h"
#include "velmora/matrix/core/Store.h"

namespace matrix {

// An optional name argument `S`: missing gives the empty name.
using OptText = std::optional<std::string>;

// Element (i, j) of `store` after the index test of every element accessor: when the pair lies
// outside size1 x size2, or outside what the store really holds, the box "Index exceeds matrix
// dimensions." is shown and the result is nullptr (the caller then reads its zero value and writes
// nothing).
template <class T> T* checkedElement(const MatrixObject& owner, Store<T>& store, int32_t i, int32_t j) {
    if (owner.indexInside(i, j))
        if (T* p = store.find(i, j)) return p;
    showBox(msg::IndexExceeds);
    return nullptr;
}
template <class T> const T* checkedElement(const MatrixObject& owner, const Store<T>& store, int32_t i, int32_t j) {
    return checkedElement(owner, const_cast<Store<T>&>(store), i, j);
}

// The index test on indices given as values: when the values pass it, they are rounded
// halves-to-even; otherwise (or when one is not numeric) the box is shown and nothing is returned.
std::optional<std::pair<int32_t, int32_t>> indexFromValues(const MatrixObject& owner, const runtime::Variant& i,
                                                           const runtime::Variant& j);

// Sets the public members after a builder has filled `store` (sizes from the store, the class's tag,
// the name S).
template <class T> void setHeader(MatrixObject& m, ClassKind kind, const Store<T>& store, const OptText& S) {
    m.size1 = store.rows();
    m.size2 = store.cols();
    m.TypeOfMatrix = std::string(tagOf(kind));
    m.Name = S.value_or(std::string());
}

template <class Derived, class T, ClassKind K> class DenseMatrix : public MatrixObject {
public:
    ClassKind kind() const override { return K; }

    runtime::Variant GetRealAll() const override { return runtime::Variant(elements_.toArray()); }

    // An m x n matrix of zero values (empty texts, empty values, empty slots), a one-dimensional row
    // when m = 1. m or n below 1 is error 9 and leaves the receiver as it was.
    void Initial_matrix(int32_t m, int32_t n, const OptText& S = std::nullopt) { replace(Store<T>::sized(m, n), S); }

    // Fills the receiver from an array of one or two dimensions with any lower bounds (the filling
    // rule of Store::fromArray) and returns the receiver itself. An element that cannot be
    // converted, or an array without elements (error 9), raises its error and leaves the receiver
    // as it was.
    std::shared_ptr<Derived> SetRealAll(const runtime::Array& Arr, const OptText& S = std::nullopt) {
        replace(Store<T>::fromArray(Arr), S);
        return selfAs<Derived>();
    }

    // Read access to the elements for the library's own members.
    const Store<T>& elements() const { return elements_; }

    // A new object holding `store`, with the class's tag and an empty name: how the library's
    // computed results are built without copying their elements again.
    static std::shared_ptr<Derived> fromStore(Store<T> store) {
        auto result = Derived::create();
        result->replace(std::move(store), std::nullopt);
        return result;
    }

protected:
    // A new object of the class holding a copy of the elements (references stay shared), named S.
    std::shared_ptr<Derived> CopyObject(const OptText& S = std::nullopt) const {
        auto copy = Derived::create();
        copy->SetRealAll(elements_.toArray(), S);
        return copy;
    }

    void replace(Store<T> store, const OptText& S) {
        elements_ = std::move(store);
        setHeader(*this, K, elements_, S);
    }

    T* element(int32_t i, int32_t j) { return checkedElement(*this, elements_, i, j); }
    const T* element(int32_t i, int32_t j) const { return checkedElement(*this, elements_, i, j); }
    T readElement(int32_t i, int32_t j) const {
        const T* p = element(i, j);
        return p ? *p : T{};
    }
    void writeElement(int32_t i, int32_t j, T value) {
        if (T* p = element(i, j)) *p = std::move(value);
    }

    Store<T> elements_;
};

}  // namespace matrix
