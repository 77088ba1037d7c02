#pragma once
// Helpers of the real and integer operator tests, beside the shared builders of the arithmetic
// tests: results read back row by row, the run-time error a call raises, an operator's object.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "velmora/matrix/core/tests/ArithmeticTestSupport.h"

namespace matrix::testing {

// "2x3": the shape a result reports.
inline std::string shapeOf(const MatrixObject& m) { return std::to_string(m.size1) + "x" + std::to_string(m.size2); }

// The elements of a store row by row.
template <class T> std::vector<T> rowsOf(const Store<T>& s) {
    std::vector<T> out;
    for (int32_t i = 1; i <= s.rows(); ++i)
        for (int32_t j = 1; j <= s.cols(); ++j) out.push_back(*s.find(i, j));
    return out;
}

// The number of the run-time error that f raises, or 0.
inline int errorNumberOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const runtime::Error& e) {
        return e.number();
    }
    return 0;
}

// The object an operator's result holds (nullptr for the empty value or no object).
template <class T> std::shared_ptr<T> heldBy(const Variant& v) {
    return v.isObject() ? std::dynamic_pointer_cast<T>(v.object()) : nullptr;
}

}  // namespace matrix::testing
