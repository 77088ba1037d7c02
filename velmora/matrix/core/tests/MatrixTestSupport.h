#pragma once
// Small helpers shared by the matrix library's tests: arrays with chosen bounds, and the shape and
// values of an array that a matrix hands out.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/Array.h"
#include "runtime/MessageHost.h"
#include "runtime/Variant.h"

namespace matrix::testing {

using runtime::Array;
using runtime::Bounds;
using runtime::Variant;

// A rank-2 array from values given row by row (easier to read in a test than storage order).
template <class T> Array byRows(Bounds rows, Bounds cols, std::vector<T> rowMajor) {
    const auto m = static_cast<size_t>(rows.count());
    const auto n = static_cast<size_t>(cols.count());
    std::vector<T> colMajor(rowMajor.size());
    for (size_t i = 0; i < m; ++i)
        for (size_t j = 0; j < n; ++j) colMajor[j * m + i] = rowMajor[i * n + j];
    return Array::of(std::move(colMajor), rows, cols);
}

// "rank 1 [1..3]" or "rank 2 [1..2]x[1..3]": the layout of an array in one comparable text.
inline std::string layout(const Array& a) {
    std::string s = "rank " + std::to_string(a.rank()) + " [" + std::to_string(a.lower(1)) + ".." +
                    std::to_string(a.upper(1)) + "]";
    if (a.rank() == 2) s += "x[" + std::to_string(a.lower(2)) + ".." + std::to_string(a.upper(2)) + "]";
    return s;
}
inline std::string layout(const Variant& v) { return layout(v.array()); }

// The elements in storage order (column by column).
template <class T> std::vector<T> values(const Variant& v) {
    const auto span = v.array().data<T>();
    return std::vector<T>(span.begin(), span.end());
}

// A matrix of class M from values given row by row: one row gives the one-dimensional row.
template <class M, class T> std::shared_ptr<M> matrixOf(int32_t rows, std::vector<T> rowMajor) {
    auto m = M::create();
    if (rows == 1) m->SetRealAll(Array::of<T>(std::move(rowMajor)));
    else {
        const auto cols = static_cast<int32_t>(rowMajor.size()) / rows;
        m->SetRealAll(byRows<T>({1, rows}, {1, cols}, std::move(rowMajor)));
    }
    return m;
}

// "2x3 [1 2 3; 4 5 6]": the size and the elements row by row of a matrix of class M (element type
// T), with " (not stored as a row)" when a one-row matrix is held two-dimensionally or the reverse.
template <class T, class M> std::string describe(const M& m) {
    const Array a = m.GetRealAll().array();
    std::string s = std::to_string(m.size1) + "x" + std::to_string(m.size2) + " [";
    const auto span = a.template data<T>();
    for (int32_t i = 0; i < m.size1; ++i) {
        if (i > 0) s += "; ";
        for (int32_t j = 0; j < m.size2; ++j) {
            const size_t k = static_cast<size_t>(j) * static_cast<size_t>(m.size1) + static_cast<size_t>(i);
            std::ostringstream v;
            v << (k < span.size() ? span[k] : T{});
            s += (j > 0 ? " " : "") + v.str();
        }
    }
    s += "]";
    if ((m.size1 == 1) != (a.rank() == 1)) s += " (not stored as a row)";
    return s;
}

// Records the message boxes shown during a test.
class MessageTest : public ::testing::Test {
protected:
    runtime::RecordingMessageHost boxes;
};

}  // namespace matrix::testing
