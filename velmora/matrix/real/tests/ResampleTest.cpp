/*
 * Resamples short known signals with the three Compression_Expansion members of clsMatrix and
 * compares the values, the array shape and the message boxes raised. Two tests are tables that
 * hold a pointer to the member, a factor and the expected outcome, so one loop drives all three
 * variants over one shared source row. The other two check what a single sample, a grid and a
 * column turn into, and that the end of a stretched signal repeats the last sample. Because the
 * fixture collects messages in boxes, a loop that expects one message per case must clear it
 * first.
 */
#include <cmath>
#include <limits>

#include "velmora/matrix/core/tests/MatrixTestSupport.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix::testing {
namespace {

using Resample = MessageTest;
using Member = std::shared_ptr<clsMatrix> (clsMatrix::*)(double) const;

std::shared_ptr<clsMatrix> rowOf(std::vector<double> v) { return clsMatrix::create()->SetRealAll(Array::of<double>(std::move(v))); }

// Values are compared in storage order, which is column by column for a grid. The size is asserted
// first because the loop indexes got by the positions of want; a mismatch leaves this helper only,
// and the calling test goes on.
void expectValues(const clsMatrix& m, const std::vector<double>& want) {
    const auto& got = m.elements().values();
    ASSERT_EQ(got.size(), want.size());
    for (size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(got[k], want[k], 1e-12) << k;
}

TEST_F(Resample, WorkedRow) {
    const double third = 1.0 / 3, twoThirds = 2.0 / 3;
    struct Case {
        Member member;
        double koef;
        std::vector<double> want;
    };
    // Linear interpolation at positions 1, 1.667, 2.333, 3 and so on, a step of 1/1.5. The second
    // value lies two thirds of the way from 10 to 20, the third one third of the way from 20 to
    // 40. Seven values fit because (5 - 1) * 1.5 + 1 = 7, which ends exactly on the last sample.
    const std::vector<double> stretched = {10, 10 + 10 * twoThirds, 20 + 20 * third, 40, 40 + 40 * twoThirds, 80 + 80 * third, 160};
    std::vector<double> stretchedPrec = stretched;
    // The Prec variant sizes its result by 5 * 1.5 = 7.5, rounded to 8. The eighth position,
    // 5.667, lies past the last sample, so 160 is repeated.
    stretchedPrec.push_back(160);
    // A factor of -1.5 must act like 1.5 in Compression_Expansion. The Prec counts round half to
    // even: 5 * 0.5 = 2.5 gives 2 and 5 * 0.3 = 1.5 gives 2. The _Matrix rows do not interpolate:
    // output k holds sample k / koef rounded up, so 1.5 picks samples 1, 2, 2, 3, 4, 4, 5 and 0.5
    // picks 2 and 4.
    const std::vector<Case> cases = {
        {&clsMatrix::Compression_Expansion, 1.5, stretched},
        {&clsMatrix::Compression_Expansion, -1.5, stretched},
        {&clsMatrix::Compression_Expansion, 0.5, {10, 40, 160}},
        {&clsMatrix::Compression_ExpansionPrec, 1.5, stretchedPrec},
        {&clsMatrix::Compression_ExpansionPrec, 0.5, {10, 40}},
        {&clsMatrix::Compression_ExpansionPrec, 0.3, {10, 80 + 80 * third}},
        {&clsMatrix::Compression_Expansion_Matrix, 1.5, {10, 20, 20, 40, 80, 80, 160}},
        {&clsMatrix::Compression_Expansion_Matrix, 0.5, {20, 80}},
        {&clsMatrix::Compression_Expansion, 1, {10, 20, 40, 80, 160}},
        {&clsMatrix::Compression_ExpansionPrec, 1, {10, 20, 40, 80, 160}},
        {&clsMatrix::Compression_Expansion_Matrix, 1, {10, 20, 40, 80, 160}},
    };
    const auto x = rowOf({10, 20, 40, 80, 160});
    for (const Case& c : cases) {
        // Adds the factor to failures reported inside expectValues too, which otherwise know only
        // the element index.
        SCOPED_TRACE(c.koef);
        auto result = ((*x).*c.member)(c.koef);
        EXPECT_EQ(layout(result->GetRealAll()), "rank 1 [1.." + std::to_string(c.want.size()) + "]");
        expectValues(*result, c.want);
        EXPECT_EQ(result->Name, "");
    }
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(Resample, ShapesOfTheResult) {
    // With one sample there is no interval to stretch, so Compression_Expansion keeps one value
    // for any factor: (1 - 1) * 3 + 1 = 1. The other two give 1 * 3 = 3 values, and the _Matrix
    // variant returns them as a column.
    const auto single = rowOf({7});
    EXPECT_EQ(layout(single->Compression_Expansion(3)->GetRealAll()), "rank 1 [1..1]");
    EXPECT_EQ(layout(single->Compression_ExpansionPrec(3)->GetRealAll()), "rank 1 [1..3]");
    EXPECT_EQ(layout(single->Compression_Expansion_Matrix(3)->GetRealAll()), "rank 2 [1..3]x[1..1]");

    // The grid is given row by row, so its columns are 1, 3, 5 and 10, 30, 50. Each column is
    // resampled on its own and the column count stays 2.
    auto grid = clsMatrix::create()->SetRealAll(byRows<double>({1, 3}, {1, 2}, {1, 10, 3, 30, 5, 50}));
    auto stretched = grid->Compression_Expansion(2);
    EXPECT_EQ(layout(stretched->GetRealAll()), "rank 2 [1..5]x[1..2]");
    expectValues(*stretched, {1, 2, 3, 4, 5, 10, 20, 30, 40, 50});
    auto held = grid->Compression_Expansion_Matrix(2);
    EXPECT_EQ(layout(held->GetRealAll()), "rank 2 [1..6]x[1..2]");
    expectValues(*held, {1, 1, 3, 3, 5, 5, 10, 10, 30, 30, 50, 50});

    auto column = clsMatrix::create()->SetRealAll(byRows<double>({1, 5}, {1, 1}, {10, 20, 40, 80, 160}));
    auto columnResult = column->Compression_ExpansionPrec(1.5);
    EXPECT_EQ(layout(columnResult->GetRealAll()), "rank 2 [1..8]x[1..1]");
    // A column must give the same numbers as a row with the same samples; only the layout differs.
    expectValues(*columnResult, rowOf({10, 20, 40, 80, 160})->Compression_ExpansionPrec(1.5)->elements().values());
}

TEST_F(Resample, HoldStaysInsideTheSignal) {
    std::vector<double> x(10);
    for (size_t k = 0; k < x.size(); ++k) x[k] = static_cast<double>(k + 1);
    auto held = rowOf(x)->Compression_Expansion_Matrix(2.3);
    // A row keeps its length in size2: 10 samples * 2.3 = 23.
    ASSERT_EQ(held->size2, 23);
    EXPECT_EQ(held->elements().values().back(), 10);
    for (double koef : {1.7, 2.3, 3.9}) {  // the last positions lie past x(10)
        auto up = rowOf(x)->Compression_ExpansionPrec(koef);
        EXPECT_EQ(up->elements().values().back(), 10) << koef;
    }
}

TEST_F(Resample, FactorsThatCannotWork) {
    // The expected texts must match to the letter, including the double space before "very".
    const std::string zero = "Koef for Compression-Expansion equal zero";
    const std::string small = "Koef for Compression-Expansion it is  very Small";
    const std::string large = "Koef for Compression-Expansion it is  very Large";
    const std::string zeroMatrix = "Koef for Compression-Expansion_Matrix equal zero";
    const std::string smallMatrix = "Koef for Compression-Expansion_Matrix it is  very Small";
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        Member member;
        double koef;
        std::string box;
    };
    // NaN is reported like zero. The _Matrix variant refuses -1.5, which Compression_Expansion
    // accepts, and has its own wording for zero and small factors but shares the text for large
    // ones.
    const std::vector<Case> cases = {
        {&clsMatrix::Compression_Expansion, 0, zero},
        {&clsMatrix::Compression_ExpansionPrec, nan, zero},
        {&clsMatrix::Compression_Expansion_Matrix, 0, zeroMatrix},
        {&clsMatrix::Compression_Expansion_Matrix, nan, zeroMatrix},
        {&clsMatrix::Compression_ExpansionPrec, 0.1, small},  // 0.5 rounds to 0
        {&clsMatrix::Compression_Expansion_Matrix, -1.5, smallMatrix},
        {&clsMatrix::Compression_Expansion_Matrix, 0.1, smallMatrix},
        {&clsMatrix::Compression_Expansion, 1e300, large},
        {&clsMatrix::Compression_Expansion_Matrix, 1e12, large},
    };
    const auto x = rowOf({10, 20, 40, 80, 160});
    for (const Case& c : cases) {
        // Messages pile up across calls, so without this the comparison with a single text would
        // fail from the second case on.
        boxes.clear();
        auto result = ((*x).*c.member)(c.koef);
        EXPECT_EQ(layout(result->GetRealAll()), "rank 1 [1..1]") << c.koef;
        // A refused factor still returns a matrix, one element holding -1, so callers can read the
        // result without a null check.
        EXPECT_EQ(result->Real(1, 1), -1) << c.koef;
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{c.box}) << c.koef;
    }
    boxes.clear();
    EXPECT_EQ(clsMatrix::create()->Compression_Expansion(2)->Real(1, 1), -1);  // no samples
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{small});
}

}  // namespace
}  // namespace matrix::testing
