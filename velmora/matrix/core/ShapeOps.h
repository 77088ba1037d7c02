#pragma once
// Shape operations on a matrix's element store that the text and variant matrices share: the
// transpose, the widening or narrowing to j columns, a block, a reshape, and the exchange of two
// rows or columns. Each works on the store's own extent (never beyond it, whatever size1 and
// size2 say) and shows the library's boxes where a Part gives them.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "runtime/MessageHost.h"
#include "runtime/Variant.h"
#include "velmora/matrix/core/DenseMatrix.h"
#include "velmora/matrix/core/Messages.h"
#include "velmora/matrix/core/Store.h"

namespace matrix {

// Element (j, i) of the result is element (i, j) of s; a one-row result is a row.
template <class T> Store<T> transposed(const Store<T>& s) {
    const int32_t m = s.rows(), n = s.cols();
    std::vector<T> out;
    out.reserve(s.values().size());
    for (int32_t i = 1; i <= m; ++i)
        for (int32_t j = 1; j <= n; ++j) out.push_back(*s.find(i, j));
    return Store<T>::ofValues(n, m, std::move(out));
}

// j columns, every row keeping its first columns, new ones empty; a store of at most one row (or
// none) becomes the row 1..j. j below 1 is error 9.
template <class T> Store<T> withColumns(const Store<T>& s, int32_t j) {
    const int32_t rows = std::max(s.rows(), 1);
    Store<T> out = Store<T>::sized(rows, j);
    for (int32_t c = 1; c <= std::min(j, s.cols()); ++c)
        for (int32_t r = 1; r <= s.rows(); ++r) *out.find(r, c) = *s.find(r, c);
    return out;
}

// Rows top..bottom and columns left..right (inside the store).
template <class T> Store<T> blockOf(const Store<T>& s, int32_t top, int32_t left, int32_t bottom, int32_t right) {
    std::vector<T> out;
    for (int32_t c = left; c <= right; ++c)
        for (int32_t r = top; r <= bottom; ++r) out.push_back(*s.find(r, c));
    return Store<T>::ofValues(bottom - top + 1, right - left + 1, std::move(out));
}

// The block of OutMatrix. With Buttom and Right both 0 the two given indices are a range along the
// one row or the one column of a vector ("Missing two parametrs" for any other matrix). A range
// outside the matrix shows the box of its case. Nothing for a refused range.
template <class T>
std::optional<Store<T>> outBlock(const MatrixObject& owner, const Store<T>& s, int32_t Top, int32_t Left,
                                 int32_t Buttom, int32_t Right) {
    const int32_t rows = std::min(owner.size1, s.rows()), cols = std::min(owner.size2, s.cols());
    if (Buttom == 0 && Right == 0) {
        if (rows == 1) {
            Right = Left;
            Left = Top;
            Top = Buttom = 1;
        } else if (cols == 1) {
            Buttom = Left;
            Left = Right = 1;
        } else {
            showBox(msg::MissingTwoParametrs);
            return std::nullopt;
        }
    }
    const bool rowsOk = 1 <= Top && Top <= Buttom && Buttom <= rows;
    const bool colsOk = 1 <= Left && Left <= Right && Right <= cols;
    if (rows == 1) {
        if (colsOk) return blockOf(s, 1, Left, 1, Right);
        showBox(msg::OutMatrixRow);
    } else if (cols == 1) {
        if (rowsOk) return blockOf(s, Top, 1, Buttom, 1);
        showBox(msg::OutMatrixColumn);
    } else {
        if (rowsOk && colsOk) return blockOf(s, Top, Left, Buttom, Right);
        showBox(msg::OutMatrixBlock);
    }
    return std::nullopt;
}

// The elements in column order as an X x Y store; nothing (after the box "Parameters Must be as
// NewSize1*NewSize2=size1*size2") when the counts differ or a size is below 1.
template <class T> std::optional<Store<T>> reshaped(const Store<T>& s, int32_t X, int32_t Y) {
    if (X < 1 || Y < 1 || int64_t{X} * Y != static_cast<int64_t>(s.values().size())) {
        showBox(msg::NewSizeMismatch);
        return std::nullopt;
    }
    return Store<T>::ofValues(X, Y, s.values());
}

// Exchanges rows (byRows) or columns n and m. An index outside 1..size1 (1..size2) shows the
// three-line box "Error using Rearrange" with OK and Cancel: Cancel ends the program, OK leaves
// the store as it was.
template <class T> void rearrange(const MatrixObject& owner, Store<T>& s, int32_t n, int32_t m, bool byRows) {
    const int32_t limit = byRows ? std::min(owner.size1, s.rows()) : std::min(owner.size2, s.cols());
    if (n < 1 || m < 1 || n > limit || m > limit) {
        const auto answer = runtime::showMessage(
            runtime::framedText("Error using Rearrange",
                                byRows ? "Number of rows must be <=Size1 ." : "Number of Columns must be <=Size2 .", 27),
            runtime::MsgButtons::OkCancel, runtime::MsgIcon::Exclamation);
        if (answer == runtime::MsgAnswer::Cancel) endProgram();
        return;
    }
    const int32_t other = byRows ? s.cols() : s.rows();
    for (int32_t k = 1; k <= other; ++k) {
        if (byRows) std::swap(*s.find(n, k), *s.find(m, k));
        else std::swap(*s.find(k, n), *s.find(k, m));
    }
}

}  // namespace matrix
