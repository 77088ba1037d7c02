// Reductions of the complex and complex-object matrices by modulus and by truth. Every case runs on
// both classes: they must agree element for element.
#include <functional>
#include <sstream>

#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/complexobj/clsMatrixComplex.h"
#include "velmora/matrix/core/tests/MatrixTestSupport.h"
#include "velmora/matrix/long/clsLong.h"

namespace matrix::testing {
namespace {

using runtime::Variant;
using ComplexReductions = MessageTest;

// One element as a plain pair of parts, so that the tables below can list matrices inline.
struct Z { double re, im; };

// A complex matrix from elements given row by row.
std::shared_ptr<clsComplexMatrix> complexOf(int32_t m, int32_t n, std::vector<Z> rowMajor) {
    std::vector<double> re, im;
    for (const Z& z : rowMajor) {
        re.push_back(z.re);
        im.push_back(z.im);
    }
    auto c = clsComplexMatrix::create();
    // A single row goes in as rank 1 arrays and other shapes as rank 2 arrays numbered from 1, so
    // the cases cover both storage ranks. The row-by-row list needs no reordering for one row;
    // byRows places it for the rest.
    if (m == 1) c->SetComplexAll(Array::of<double>(re), Array::of<double>(im));
    else c->SetComplexAll(byRows<double>({1, m}, {1, n}, re), byRows<double>({1, m}, {1, n}, im));
    return c;
}

// The sign is written by hand so that the imaginary part always has one: (3, -4) gives "3-4i" and
// (0.5, 0) gives "0.5+0i".
std::string text(double re, double im) {
    std::ostringstream out;
    out << re << (im < 0 ? "-" : "+") << (im < 0 ? -im : im) << "i";
    return out.str();
}
std::string text(const clsComplex& z) { return text(z.Real, z.Image); }
// "a b; c d" of a complex matrix, rows separated by ";".
std::string text(const clsComplexMatrix& c) {
    // Both parts are read at every (i, j) up to size1 and size2, so both must cover that shape.
    // The separator depends on the position: a space inside a row, "; " after a row that has
    // another below it, nothing at the very end.
    std::string s;
    for (int32_t i = 1; i <= c.size1; ++i)
        for (int32_t j = 1; j <= c.size2; ++j)
            s += text(*c.realPart().find(i, j), *c.imagPart().find(i, j)) + (j < c.size2 ? " " : i < c.size1 ? "; " : "");
    return s;
}
// Same layout as for complex matrices, so an index result can be compared position by position
// with the extremes it belongs to.
std::string text(const clsLong& c) {
    std::string s;
    for (int32_t i = 1; i <= c.size1; ++i)
        for (int32_t j = 1; j <= c.size2; ++j)
            s += std::to_string(*c.elements().find(i, j)) + (j < c.size2 ? " " : i < c.size1 ? "; " : "");
    return s;
}

// Runs `check` on the complex matrix and on the complex-object matrix of the same elements.
void onBoth(const std::shared_ptr<clsComplexMatrix>& c,
            const std::function<void(const clsComplexMatrix*, const clsMatrixComplex*)>& check) {
    // Exactly one of the two pointers is set in each call, and the check uses that to choose the
    // class to call. The converted matrix is held by mc until its check has returned.
    check(c.get(), nullptr);
    auto mc = clsMatrixComplex::create()->CopyObject_C(*c);
    check(nullptr, mc.get());
}

// Min and Max scan and replace the current extreme only when the margin allows it, whereas Minmax
// works in pairs. With equal moduli the results can therefore differ: for 1, i, -1, -i Max keeps 1
// but Minmax reports i as the largest.
TEST_F(ComplexReductions, MinMaxAndMinmaxByModulus) {
    const Variant zero(0.0), none = Variant::missing();
    // For 2 and 1.5 the squared moduli are 4 and 2.25, a difference of 1.75. A margin of 2.0 makes
    // them count as equal, so the first element stays both smallest and largest; a margin of 1.0
    // lets 1.5 win as the smallest. Taken on plain moduli, the difference would be 0.5 and both
    // margins would give the same answer.
    struct Case { int32_t m, n; std::vector<Z> z; Variant tol; std::string min, max, minmax; } cases[] = {
        {1, 3, {{3, 4}, {1, 0}, {0, -2}}, zero, "1+0i", "3+4i", "1+0i 3+4i"},
        // Equal moduli: the first in scan order stays.
        {1, 3, {{3, 4}, {5, 0}, {-4, -3}}, none, "3+4i", "3+4i", "3+4i 3+4i"},
        // The margin is on squared moduli.
        {1, 2, {{2, 0}, {1.5, 0}}, Variant(2.0), "2+0i", "2+0i", "2+0i 1.5+0i"},
        {1, 2, {{2, 0}, {1.5, 0}}, Variant(1.0), "1.5+0i", "2+0i", "1.5+0i 2+0i"},
        {1, 2, {{1, 0}, {1 + 1e-15, 0}}, none, "1+0i", "1+0i", "1+0i 1+0i"},
                // A negative margin: each counts as larger than the other.
        {1, 2, {{1, 0}, {-1, 0}}, Variant(-0.5), "-1+0i", "1+0i", "-1+0i 1+0i"},
        {1, 1, {{2, 1}}, none, "2+1i", "2+1i", "2+1i 2+1i"},
        // The pair scheme: equal moduli keep x(1) as the smallest and x(2) (even length) as the largest.
        {1, 4, {{1, 0}, {0, 1}, {-1, 0}, {0, -1}}, none, "1+0i", "1+0i", "1+0i 0+1i"},
        {1, 3, {{1, 0}, {0, 1}, {-1, 0}}, none, "1+0i", "1+0i", "1+0i 1+0i"},
        {4, 1, {{3, 0}, {1, 0}, {0, 2}, {5, 0}}, none, "1+0i", "5+0i", "1+0i 5+0i"},
        {2, 2, {{1, 0}, {0, 2}, {-3, 0}, {0.5, 0}}, none, "0.5+0i", "-3+0i", "0.5+0i -3+0i"},
    };
    for (const auto& c : cases)
        onBoth(complexOf(c.m, c.n, c.z), [&](const clsComplexMatrix* cm, const clsMatrixComplex* mc) {
            const auto min = cm ? cm->Min(c.tol) : mc->Min(c.tol);
            const auto max = cm ? cm->Max(c.tol) : mc->Max(c.tol);
            const auto both = cm ? cm->Minmax(c.tol) : mc->Minmax(c.tol);
            // The table row has no name, so its expected minmax text is printed to identify it,
            // followed by the class that failed.
            EXPECT_EQ(text(*min), c.min) << c.minmax << (cm ? " c" : " mc");
            EXPECT_EQ(text(*max), c.max) << c.minmax << (cm ? " c" : " mc");
            EXPECT_EQ(text(*both), c.minmax) << (cm ? " c" : " mc");
            // Whatever the shape of the source, the pair comes back as one row: the smallest
            // element first, then the largest.
            EXPECT_EQ(both->size1, 1);
            EXPECT_EQ(both->TypeOfMatrix, "c");
        });
}

// An empty matrix has no extreme, so those calls return null and the caller has to test for it
// before using the result. All also gives null, but the whole-matrix forms return plain numbers:
// AllAll is 1 because no element fails, and AnyAny is 0 because none is true.
TEST_F(ComplexReductions, ResultsAreNewObjectsAndEmptyMatricesGiveNone) {
    auto c = complexOf(1, 2, {{1, 0}, {2, 0}});
    auto min = c->Min();
    // Writing to the result must not reach the matrix: Min hands out a new object, not a view of
    // element (1, 1).
    min->Real = 9;
    EXPECT_EQ(c->Real(1, 1), 1);
    auto empty = clsComplexMatrix::create();
    EXPECT_EQ(empty->Min(), nullptr);
    EXPECT_EQ(empty->Minmax(), nullptr);
    EXPECT_EQ(empty->MinDim(), nullptr);
    EXPECT_EQ(empty->MinIndex(), nullptr);
    EXPECT_EQ(empty->All(), nullptr);
    EXPECT_EQ(empty->AllAll(), 1);
    EXPECT_EQ(empty->AnyAny(), 0);
    EXPECT_EQ(clsMatrixComplex::create()->Max(), nullptr);
    // An empty slot of a complex-object matrix reads 0 + 0i.
    auto slots = clsMatrixComplex::create();
    // Only slot 2 is filled. The empty slot 1 takes part as zero, which makes it the smallest
    // element and makes AllAll false.
    slots->Initial_matrix(1, 2);
    slots->Set_elements_matrix(1, 2, *clsComplex::create(0, 3));
    EXPECT_EQ(text(*slots->Min()), "0+0i");
    EXPECT_EQ(slots->AllAll(), 0);
}

// Dimension 1 gives one result per column and dimension 2 one per row; indices count from 1 inside
// that line. When no dimension is given, a vector is reduced along its length and a larger matrix
// by columns. Dimension 3 gives row results here, as 2 does.
TEST_F(ComplexReductions, ExtremesAlongADimensionRestartPerLine) {
    const Variant none = Variant::missing(), one(1), two(2), three(3);
    // The columns are (1, 3) and (5i, 2). By modulus the smallest are 1 and 2, at rows 1 and 2,
    // and the largest are 3 and 5i, at rows 2 and 1.
    const auto grid = [] { return complexOf(2, 2, {{1, 0}, {0, 5}, {3, 0}, {2, 0}}); };
    struct Case { std::function<std::shared_ptr<clsComplexMatrix>()> make; Variant tol, dim; std::string minDim, minIdx, maxDim, maxIdx; } cases[] = {
        {grid, none, one, "1+0i 2+0i", "1 2", "3+0i 0+5i", "2 1"},
        {grid, none, two, "1+0i; 2+0i", "1; 2", "0+5i; 3+0i", "2; 1"},
        // Each column on its own: column 2 (1, 9) does not inherit column 1's extreme.
        {[] { return complexOf(2, 2, {{5, 0}, {1, 0}, {3, 0}, {9, 0}}); }, none, none, "3+0i 1+0i", "2 1", "5+0i 9+0i", "1 2"},
        {[] { return complexOf(1, 3, {{3, 4}, {1, 0}, {0, -2}}); }, Variant(0.0), none, "1+0i", "2", "3+4i", "1"},
        {[] { return complexOf(3, 1, {{4, 0}, {2, 0}, {0, 2}}); }, none, none, "2+0i", "2", "4+0i", "1"},
        {[] { return complexOf(2, 1, {{2, 0}, {1.5, 0}}); }, Variant(2.0), none, "2+0i", "1", "2+0i", "1"},
        {[] { return complexOf(2, 1, {{2, 0}, {1.5, 0}}); }, Variant(1.0), none, "1.5+0i", "2", "2+0i", "1"},
        {[] { return complexOf(2, 3, {{1, 0}, {2, 0}, {3, 0}, {6, 0}, {5, 0}, {4, 0}}); }, none, three, "1+0i; 4+0i", "1; 3", "3+0i; 6+0i", "3; 1"},
        {[] { return complexOf(1, 3, {{1, 0}, {2, 0}, {3, 0}}); }, none, three, "1+0i", "1", "3+0i", "3"},
    };
    for (const auto& c : cases) {
        auto made = c.make();
        onBoth(made, [&](const clsComplexMatrix* cm, const clsMatrixComplex* mc) {
            // The complex matrix's MinDim and MaxDim can return the receiver itself, so they are
            // called through the non-const shared pointer that owns it. The index forms build a
            // new matrix and can use the const pointer.
            const auto own = cm ? made : nullptr;
            const auto minDim = own ? own->MinDim(c.tol, c.dim) : mc->MinDim(c.tol, c.dim);
            const auto maxDim = own ? own->MaxDim(c.tol, c.dim) : mc->MaxDim(c.tol, c.dim);
            const auto minIdx = cm ? cm->MinIndex(c.tol, c.dim) : mc->MinIndex(c.tol, c.dim);
            const auto maxIdx = cm ? cm->MaxIndex(c.tol, c.dim) : mc->MaxIndex(c.tol, c.dim);
            EXPECT_EQ(text(*minDim), c.minDim) << (cm ? "c " : "mc ") << c.minIdx;
            EXPECT_EQ(text(*minIdx), c.minIdx) << (cm ? "c " : "mc ") << c.minDim;
            EXPECT_EQ(text(*maxDim), c.maxDim) << (cm ? "c " : "mc ") << c.maxIdx;
            EXPECT_EQ(text(*maxIdx), c.maxIdx) << (cm ? "c " : "mc ") << c.maxDim;
            EXPECT_EQ(minIdx->TypeOfMatrix, "L");
        });
    }
}

// Reducing a row along dimension 1, or a column along dimension 2, leaves one element per line.
// The complex matrix then returns itself, so a caller that changes the result changes the source
// too. The index form gives the running position 1 2 3, not a 1 for each one-element line.
TEST_F(ComplexReductions, UnreducedVectorsKeepTheirElements) {
    auto row = complexOf(1, 3, {{1, 0}, {2, 0}, {3, 0}});
    EXPECT_EQ(row->MinDim(Variant::missing(), Variant(1)), row);
    EXPECT_EQ(text(*row->MinIndex(Variant::missing(), Variant(1))), "1 2 3");
    auto column = complexOf(3, 1, {{1, 0}, {2, 0}, {3, 0}});
    EXPECT_EQ(column->MaxDim(Variant::missing(), Variant(2)), column);
    EXPECT_EQ(text(*column->MaxIndex(Variant::missing(), Variant(2))), "1; 2; 3");
    // The complex-object matrix hands back a new complex matrix of the same values.
    auto objects = clsMatrixComplex::create()->CopyObject_C(*column);
    EXPECT_EQ(text(*objects->MinDim(Variant::missing(), Variant(2))), "1+0i; 2+0i; 3+0i");
}

// An element is true when either part is non-zero, so 2i counts as true, while a negative zero in
// both parts counts as false. Results are matrices of 0 and 1.
TEST_F(ComplexReductions, TruthReductions) {
    const Variant none = Variant::missing(), one(1), two(2);
    // In the 2 x 2 case column 1 is (2i, 1) and column 2 holds two zeros, so by columns both
    // reductions give "1 0". Each row has one true element, so by rows All gives "0; 0" and AnyObj
    // "1; 1".
    struct Case { int32_t m, n; std::vector<Z> z; Variant dim; std::string all, any; int32_t allAll, anyAny; } cases[] = {
        // Rows (0+2i, 0) and (1, -0): columns, then rows.
        {2, 2, {{0, 2}, {0, 0}, {1, 0}, {-0.0, -0.0}}, none, "1 0", "1 0", 0, 1},
        {2, 2, {{0, 2}, {0, 0}, {1, 0}, {-0.0, -0.0}}, two, "0; 0", "1; 1", 0, 1},
        {1, 3, {{1, 0}, {0, 0}, {0, 1}}, none, "0", "1", 0, 1},
        {1, 3, {{1, 0}, {0, 0}, {0, 1}}, one, "1 0 1", "1 0 1", 0, 1},
        {3, 1, {{1, 0}, {0, 0}, {0, 1}}, none, "0", "1", 0, 1},
        {3, 1, {{1, 0}, {0, 0}, {0, 1}}, two, "1; 0; 1", "1; 0; 1", 0, 1},
        {1, 1, {{0, 0}}, one, "0", "0", 0, 0},
        {1, 2, {{0, 3}, {2, 0}}, none, "1", "1", 1, 1},
    };
    for (const auto& c : cases)
        onBoth(complexOf(c.m, c.n, c.z), [&](const clsComplexMatrix* cm, const clsMatrixComplex* mc) {
            EXPECT_EQ(text(*(cm ? cm->All(c.dim) : mc->All(c.dim))), c.all) << (cm ? "c " : "mc ") << c.m << c.n;
            EXPECT_EQ(text(*(cm ? cm->AnyObj(c.dim) : mc->AnyObj(c.dim))), c.any) << (cm ? "c " : "mc ") << c.m << c.n;
            // The whole-matrix forms take no dimension, so cases that differ only in dim expect
            // the same two numbers.
            EXPECT_EQ(cm ? cm->AllAll() : mc->AllAll(), c.allAll);
            EXPECT_EQ(cm ? cm->AnyAny() : mc->AnyAny(), c.anyAny);
        });
}

}  // namespace
}  // namespace matrix::testing
