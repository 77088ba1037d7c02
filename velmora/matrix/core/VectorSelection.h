#pragma once
// Selection of whole columns or rows of a store by a list of indices, shared by the complex and the
// complex-object matrices: the range tests, and an index outside the matrix refused before any
// element is read.
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/Errors.h"
#include "runtime/Variant.h"
#include "velmora/matrix/core/Messages.h"
#include "velmora/matrix/core/Store.h"

namespace matrix {

class clsLong;

// The messages of a missing or unfilled index matrix; otherwise its values in column order.
std::optional<std::vector<int32_t>> indexList(const clsLong* b);

// True when `dimention` selects columns: the number 1, or an omitted argument.
bool selectsColumns(const runtime::Variant& dimention);

// Columns idx(k) (byColumns) restricted to rows first..last, or rows idx(k) restricted to columns
// first..last; first or last below 1 is replaced by its default (the whole range), also in the
// caller's variable. A range end outside the matrix: "Index exceeds matrix dimensions." and nothing.
// An index outside the matrix, a range ending before it starts or no index at all: error 9, before
// any element is read.
// Shows "Index exceeds matrix dimensions." and gives nothing.
inline std::nullopt_t refused() {
    showBox(msg::IndexExceeds);
    return std::nullopt;
}

template <class T>
std::optional<Store<T>> selectByVector(const Store<T>& s, int32_t rows, int32_t cols, const std::vector<int32_t>& idx,
                                       int32_t& first, int32_t& last, bool byColumns) {
    rows = std::min(rows, s.rows());
    cols = std::min(cols, s.cols());
    const int32_t along = byColumns ? rows : cols;   // the range runs along this dimension
    const int32_t picked = byColumns ? cols : rows;  // the indices name these
    if (first < 1) first = 1;
    else if (first > along) return refused();
    if (last < 1) last = along;
    else if (last > along) return refused();
    bool inside = first <= last && !idx.empty();
    for (int32_t k : idx) inside = inside && k >= 1 && k <= picked;
    if (!inside) throw runtime::Error(runtime::ErrSubscript);
    const auto n = static_cast<int32_t>(idx.size());
    const int32_t span = last - first + 1;
    std::vector<T> out;
    out.reserve(static_cast<size_t>(n) * static_cast<size_t>(span));
    if (byColumns) {
        for (int32_t k = 0; k < n; ++k)
            for (int32_t r = first; r <= last; ++r) out.push_back(*s.find(r, idx[k]));
        return Store<T>::ofValues(span, n, std::move(out));
    }
    for (int32_t c = first; c <= last; ++c)
        for (int32_t k = 0; k < n; ++k) out.push_back(*s.find(idx[k], c));
    return Store<T>::ofValues(n, span, std::move(out));
}

}  // namespace matrix
