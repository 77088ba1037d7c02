#pragma once
// Small helpers shared by the matrix library's tests: arrays with chosen bounds, and the shape and
// values of an array that a matrix hands out.
#include <gtest/gtest.h>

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

// Records the message boxes shown during a test.
class MessageTest : public ::testing::Test {
protected:
    runtime::RecordingMessageHost boxes;
};

}  // namespace matrix::testing
