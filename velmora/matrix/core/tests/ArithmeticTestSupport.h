#pragma once
// Builders and checks shared by the tests of the complex arithmetic of every class: operands from
// values given row by row, and a complex result's class, shape, storage layout and values.
#include <complex>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/complexobj/clsMatrixComplex.h"
#include "velmora/matrix/core/tests/MatrixTestSupport.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix::testing {

using Z = std::complex<double>;

// Rank 1 for one row (as every builder stores it), else rank 2 from 1.
template <class T> Array arrayOf(int rows, int cols, std::vector<T> rowMajor) {
    if (rows == 1) return Array::of(std::move(rowMajor));
    return byRows<T>({1, rows}, {1, cols}, std::move(rowMajor));
}

inline std::vector<double> realsOf(const std::vector<Z>& v) {
    std::vector<double> out;
    for (const Z& z : v) out.push_back(z.real());
    return out;
}
inline std::vector<double> imagsOf(const std::vector<Z>& v) {
    std::vector<double> out;
    for (const Z& z : v) out.push_back(z.imag());
    return out;
}

inline std::shared_ptr<clsComplexMatrix> cmat(int rows, int cols, std::vector<Z> rowMajor) {
    auto c = clsComplexMatrix::create();
    c->SetComplexAll(arrayOf(rows, cols, realsOf(rowMajor)), arrayOf(rows, cols, imagsOf(rowMajor)));
    return c;
}
inline std::shared_ptr<clsMatrixComplex> mcmat(int rows, int cols, std::vector<Z> rowMajor) {
    auto c = clsMatrixComplex::create();
    c->SetComplexAll(arrayOf(rows, cols, realsOf(rowMajor)), arrayOf(rows, cols, imagsOf(rowMajor)));
    return c;
}
inline std::shared_ptr<clsMatrix> rmat(int rows, int cols, std::vector<double> rowMajor) {
    return clsMatrix::create()->SetRealAll(arrayOf(rows, cols, std::move(rowMajor)));
}
inline std::shared_ptr<clsLong> lmat(int rows, int cols, std::vector<int32_t> rowMajor) {
    return clsLong::create()->SetRealAll(arrayOf(rows, cols, std::move(rowMajor)));
}
// An array of new clsComplex objects with the given bounds, values row by row.
inline Array complexArray(Bounds rows, Bounds cols, const std::vector<Z>& rowMajor) {
    std::vector<runtime::ObjectRef> objects;
    for (const Z& z : rowMajor) objects.push_back(clsComplex::create(z.real(), z.imag()));
    return byRows<runtime::ObjectRef>(rows, cols, std::move(objects));
}

// The values of a complex matrix row by row, read through its accessors.
inline std::vector<Z> valuesOf(const clsComplexMatrix& m) {
    std::vector<Z> out;
    for (int32_t i = 1; i <= m.size1; ++i)
        for (int32_t j = 1; j <= m.size2; ++j) out.emplace_back(m.Real(i, j), m.Image(i, j));
    return out;
}

inline std::string layoutFor(int rows, int cols) {
    if (rows == 1) return "rank 1 [1.." + std::to_string(cols) + "]";
    return "rank 2 [1.." + std::to_string(rows) + "]x[1.." + std::to_string(cols) + "]";
}

// A new complex matrix (tag "c", no name) of the given shape, held by the one-row rule, holding
// exactly these values.
inline void expectComplexMatrix(const std::shared_ptr<clsComplexMatrix>& m, int rows, int cols,
                                const std::vector<Z>& rowMajor) {
    ASSERT_TRUE(m);
    EXPECT_EQ(m->TypeOfMatrix, "c");
    EXPECT_EQ(m->Name, "");
    EXPECT_EQ(m->size1, rows);
    EXPECT_EQ(m->size2, cols);
    EXPECT_EQ(layout(m->GetRealAll()), layoutFor(rows, cols));
    EXPECT_EQ(layout(m->GetImageAll()), layoutFor(rows, cols));
    EXPECT_EQ(valuesOf(*m), rowMajor);
}

// One row of an arithmetic table: a call, and its result (no object when rows is 0) and boxes.
template <class Result> struct ArithmeticCase {
    std::string what;
    std::function<Result()> call;
    int rows;
    int cols;
    std::vector<Z> values;
    std::vector<std::string> boxes;
};

// Runs a case whose result is a complex matrix and checks it and the boxes it showed.
inline void checkCase(const ArithmeticCase<std::shared_ptr<clsComplexMatrix>>& c,
                      const runtime::RecordingMessageHost& boxes) {
    const auto result = c.call();
    if (c.rows == 0)
        EXPECT_FALSE(result);
    else
        expectComplexMatrix(result, c.rows, c.cols, c.values);
    EXPECT_EQ(boxes.texts(), c.boxes);
}

inline const std::string divideBox = "Divide by zero.";
inline const std::string incorrectTypeBox = "Incorrect type of object";
inline std::string sizeBox(const std::string& op) {
    return "Error using ==> " + op + "(*) Inner matrix dimensions must agree.";
}

}  // namespace matrix::testing
