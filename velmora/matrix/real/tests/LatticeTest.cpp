#include <cmath>
#include <random>
#include <string>

#include "velmora/matrix/core/SignalMessages.h"
#include "velmora/matrix/core/tests/MatrixTestSupport.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix::testing {
namespace {

using Lattice = MessageTest;

std::shared_ptr<clsMatrix> rowOf(std::vector<double> v) { return clsMatrix::create()->SetRealAll(Array::of<double>(std::move(v))); }
std::shared_ptr<clsMatrix> columnOf(std::vector<double> v) {
    const auto n = static_cast<int32_t>(v.size());
    return clsMatrix::create()->SetRealAll(Array::of<double>(std::move(v), Bounds{1, n}, Bounds{1, 1}));
}
// A matrix from its rows.
std::shared_ptr<clsMatrix> rowsOf(int32_t rows, std::vector<double> rowMajor) { return matrixOf<clsMatrix, double>(rows, std::move(rowMajor)); }

std::vector<double> uniform(size_t n, double limit, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> dist(-limit, limit);
    std::vector<double> v(n);
    for (double& x : v) x = dist(gen);
    return v;
}

void expectRow(const std::shared_ptr<clsMatrix>& m, const std::vector<double>& want, double tolerance = 1e-12) {
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(layout(m->GetRealAll()), "rank 1 [1.." + std::to_string(want.size()) + "]");
    const auto& got = m->elements().values();
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], tolerance) << "sample " << i + 1;
}

TEST_F(Lattice, PredictorCoefficients) {
    expectRow(rowOf({0.3})->Pred_Lat(), {0.3});
    expectRow(rowOf({0.5, 0.2})->Pred_Lat(), {0.4, 0.2});
    expectRow(columnOf({0.5, 0.2, -0.1})->Pred_Lat(), {0.42, 0.24, -0.1});
    EXPECT_TRUE(boxes.messages.empty());
}

// x = (1, 2, 3, 4) with the sample 10 before it; frame coefficients 0.5, then 0.25.
TEST_F(Lattice, ResidualByFrames) {
    struct Case {
        int32_t nint;
        std::vector<double> history, want;
    };
    const Case cases[] = {
        {2, {10}, {1 - 5, 2 - 0.5, 3 - 0.5, 4 - 0.75}},
        {1, {10}, {1 - 5, 2 - 0.25, 3 - 0.5, 4 - 0.75}},
        {3, {10}, {1 - 5, 2 - 0.5, 3 - 1, 4 - 1.5}},       // one frame runs to the end of the signal
        {5, {10}, {0, 0, 0, 0}},                           // no whole frame: nothing is filtered
        {2, {10, 99}, {1 - 5, 2 - 0.5, 3 - 0.5, 4 - 0.75}},  // the first p values are the history
    };
    const auto parcor = rowOf({0.5, 0.25, 0.25, 0.25});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nint);
        expectRow(rowOf({1, 2, 3, 4})->Parcor_Resid(*parcor, *rowOf(c.history), c.nint), c.want);
        expectRow(columnOf({1, 2, 3, 4})->Parcor_Resid(*parcor, *columnOf(c.history), c.nint), c.want);
    }
    EXPECT_TRUE(boxes.messages.empty());
}

// One coefficient k at stretch 1 gives the filter y(n) = e(n) + k y(n - 1); an impulse after the
// output 2 rings down from 1 + 2k.
TEST_F(Lattice, ResynthesisOfAnImpulse) {
    std::shared_ptr<clsMatrix> parcor = rowOf({0.5, 0.5});
    const std::vector<double> want = {2, 1, 0.5, 0.25};
    expectRow(rowOf({1, 0, 0, 0})->Parcor_Direct(parcor, *rowOf({0, 2}), 1, 2), want);
    expectRow(columnOf({1, 0, 0, 0})->Parcor_Direct(parcor, *columnOf({0, 2}), 1, 2), want);
    // A stretched tube with no positive area at a section has no reflection there: with k = (2, 0.5)
    // the second area is negative, so only the first section (k' = 2) acts.
    parcor = columnOf({2, 0.5});
    expectRow(rowOf({1, 0, 0})->Parcor_Direct(parcor, *rowOf({0, 0, 0, 0}), 1, 3), {1, 2, 4});
    // No whole frame: the excitation comes back unchanged, as a row.
    expectRow(columnOf({1, 2, 3})->Parcor_Direct(parcor, *rowOf({0, 0, 0, 0}), 1, 4), {1, 2, 3});
    EXPECT_TRUE(boxes.messages.empty());
}

// The residual resynthesised with the same coefficients at stretch 1 gives the signal back, over
// every frame and the remainder that joins the last one.
TEST_F(Lattice, ResidualAndResynthesisAreInverse) {
    struct Case {
        size_t length;
        int32_t nint;
    };
    const Case cases[] = {{1000, 300}, {600, 300}, {500, 300}, {40, 7}};
    const int32_t p = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::vector<double> full = uniform(c.length + p + 1, 1.0, 21);
        const std::vector<double> before(full.begin(), full.begin() + p + 1);
        const auto x = rowOf(std::vector<double>(full.begin() + p + 1, full.end()));
        std::shared_ptr<clsMatrix> parcor = rowsOf(p, uniform(static_cast<size_t>(p) * 8, 0.8, 22));
        auto residual = x->Parcor_Resid(*parcor, *rowOf(std::vector<double>(before.begin() + 1, before.end())), c.nint);
        ASSERT_NE(residual, nullptr);
        expectRow(residual->Parcor_Direct(parcor, *rowOf(before), 1, c.nint), x->elements().values(), 1e-9);
    }
    EXPECT_TRUE(boxes.messages.empty());
}

// A history three times as long as Parcor is wide: Parcor holds one frame per row and is turned.
TEST_F(Lattice, ParcorGivenFrameByRow) {
    const std::vector<double> excitation = uniform(200, 1.0, 31);
    const std::vector<double> history = uniform(31, 1.0, 32);
    const auto byColumn = rowsOf(10, uniform(20, 0.3, 33));  // 10 orders, 2 frames
    auto x = rowOf(excitation);
    std::shared_ptr<clsMatrix> given = byColumn->Transpose();
    const auto tail = rowOf(std::vector<double>(history.begin() + 1, history.end()));
    auto turned = x->Parcor_Direct(given, *tail, 1, 100);
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(given->size1, 10);
    std::shared_ptr<clsMatrix> same = byColumn;
    EXPECT_EQ(turned->elements().values(), x->Parcor_Direct(same, *tail, 1, 100)->elements().values());
    EXPECT_EQ(same, byColumn);

    // One value more and the rows are orders: 2 of them, over 2 of the 10 columns.
    std::shared_ptr<clsMatrix> kept = byColumn->Transpose();
    const auto before = kept;
    auto asRows = x->Parcor_Direct(kept, *rowOf(history), 1, 100);
    ASSERT_NE(asRows, nullptr);
    EXPECT_EQ(kept, before);
    EXPECT_NE(asRows->elements().values(), turned->elements().values());
    EXPECT_TRUE(boxes.messages.empty());
}

// The synthesis order is p * Q_T + 1 rounded half to even, and the history must hold that many.
TEST_F(Lattice, StretchSetsTheSynthesisOrder) {
    struct Case {
        double stretch;
        size_t order;
    };
    const Case cases[] = {{1.25, 14}, {0.8, 9}, {1, 11}};
    const auto x = rowOf(uniform(50, 1.0, 41));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stretch);
        std::shared_ptr<clsMatrix> parcor = columnOf(uniform(10, 0.5, 42));
        boxes.clear();
        EXPECT_EQ(x->Parcor_Direct(parcor, *rowOf(uniform(c.order - 1, 1.0, 43)), c.stretch, 50), nullptr);
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{std::string(msg::LatticeHistory)});
        boxes.clear();
        EXPECT_NE(x->Parcor_Direct(parcor, *rowOf(uniform(c.order, 1.0, 43)), c.stretch, 50), nullptr);
        EXPECT_TRUE(boxes.messages.empty());
    }
}

// Stretch 0 cannot resample the area function: its box once per frame, and no filtering.
TEST_F(Lattice, StretchZeroLeavesTheExcitation) {
    const std::vector<double> excitation = uniform(30, 1.0, 51);
    std::shared_ptr<clsMatrix> parcor = rowsOf(2, uniform(6, 0.5, 52));
    expectRow(rowOf(excitation)->Parcor_Direct(parcor, *rowOf({1, 1}), 0, 10), excitation, 0);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>(3, std::string(msg::KoefZero)));
}

TEST_F(Lattice, ArgumentsOfTheWrongSizeGiveABoxAndNoObject) {
    const auto x = rowOf(uniform(12, 1.0, 61));
    const auto parcor = rowsOf(2, uniform(6, 0.5, 62));  // 2 orders, 3 frames
    const auto history = rowOf({0, 0, 0});
    struct Case {
        std::string_view box;
        std::shared_ptr<clsMatrix> signal, parcor, history;
        int32_t nint;
        double stretch;
    };
    const Case cases[] = {
        {msg::LatticeVector, rowsOf(3, uniform(12, 1.0, 63)), parcor, history, 4, 1},
        {msg::LatticeVector, clsMatrix::create(), parcor, history, 4, 1},
        {msg::LatticeNint, x, parcor, history, 0, 1},
        {msg::LatticeParcor, x, parcor, history, 3, 1},  // four frames, three columns
        {msg::LatticeParcor, x, clsMatrix::create(), history, 4, 1},
        {msg::LatticeHistory, x, parcor, rowOf({0}), 4, 1},
        {msg::LatticeHistory, x, parcor, rowsOf(2, {0, 0, 0, 0, 0, 0}), 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        boxes.clear();
        EXPECT_EQ(c.signal->Parcor_Resid(*c.parcor, *c.history, c.nint), nullptr);
        std::shared_ptr<clsMatrix> given = c.parcor;
        EXPECT_EQ(c.signal->Parcor_Direct(given, *c.history, c.stretch, c.nint), nullptr);
        EXPECT_EQ(given, c.parcor);
        EXPECT_EQ(boxes.texts(), std::vector<std::string>(2, std::string(c.box)));
    }

    struct DirectCase {
        std::string_view box;
        std::shared_ptr<clsMatrix> parcor;
        double stretch;
    };
    const DirectCase direct[] = {
        {msg::LatticeMinusOne, rowsOf(2, {0.1, 0.2, 0.3, 0.4, -1, 0.5}), 1},
        {msg::LatticeStretch, parcor, -1},
        {msg::LatticeStretch, parcor, std::nan("")},
    };
    for (const DirectCase& c : direct) {
        SCOPED_TRACE(c.box);
        boxes.clear();
        std::shared_ptr<clsMatrix> given = c.parcor;
        EXPECT_EQ(x->Parcor_Direct(given, *history, c.stretch, 4), nullptr);
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{std::string(c.box)});
    }
    boxes.clear();
    EXPECT_EQ(rowsOf(2, {0.1, 0.2, 0.3, 0.4})->Pred_Lat(), nullptr);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{std::string(msg::LatticeVector)});
}

}  // namespace
}  // namespace matrix::testing
