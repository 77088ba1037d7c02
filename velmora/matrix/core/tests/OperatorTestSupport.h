#pragma once
// Helpers of the operator tests: matrices written row by row, results read back row by row, and the
// number of the run-time error a call raises.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/core/tests/MatrixTestSupport.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix::testing {

// An m x n array from values row by row; one row gives a rank-1 array.
template <class T> Array rowsArray(int32_t m, int32_t n, std::vector<T> rowMajor) {
    if (m == 1) return Array::of(std::move(rowMajor));
    return byRows<T>({1, m}, {1, n}, std::move(rowMajor));
}

inline std::shared_ptr<clsMatrix> realMatrix(int32_t m, int32_t n, std::vector<double> rowMajor) {
    return clsMatrix::create()->SetRealAll(rowsArray(m, n, std::move(rowMajor)));
}
inline std::shared_ptr<clsLong> longMatrix(int32_t m, int32_t n, std::vector<int32_t> rowMajor) {
    return clsLong::create()->SetRealAll(rowsArray(m, n, std::move(rowMajor)));
}
inline std::shared_ptr<clsComplexMatrix> complexMatrix(int32_t m, int32_t n, std::vector<double> re,
                                                       std::vector<double> im) {
    auto c = clsComplexMatrix::create();
    c->SetComplexAll(rowsArray(m, n, std::move(re)), rowsArray(m, n, std::move(im)));
    return c;
}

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

// A complex result's shape and parts, row by row.
struct ComplexExpect {
    std::string shape;
    std::vector<double> re, im;
};

inline void expectComplex(const std::shared_ptr<clsComplexMatrix>& c, const ComplexExpect& e) {
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->TypeOfMatrix, "c");
    EXPECT_EQ(shapeOf(*c), e.shape);
    EXPECT_EQ(rowsOf(c->realPart()), e.re);
    EXPECT_EQ(rowsOf(c->imagPart()), e.im);
}

// The object an operator's result holds (nullptr for the empty value or no object).
template <class T> std::shared_ptr<T> heldBy(const Variant& v) {
    return v.isObject() ? std::dynamic_pointer_cast<T>(v.object()) : nullptr;
}

}  // namespace matrix::testing
