/*
 * Checks arithmetic between an integer matrix and integer, real and complex operands, given as
 * matrices, plain numbers or arrays. Integer operands keep an integer result except in division,
 * which is real; real and complex operands widen the result to their own kind. A 1x1 operand
 * spreads over the other one, and shapes that do not fit show a size box. Values out of range
 * raise an overflow error, while a zero divisor gives a box and the substitute 1e306. The later
 * tests send Variants through the general operators, which pick the typed member by the kind of
 * operand.
 */
#include <cmath>
#include <limits>

#include "velmora/matrix/complexobj/clsMatrixComplex.h"
#include "velmora/matrix/core/tests/OperatorTestSupport.h"

namespace matrix::testing {
namespace {

using LongOperators = MessageTest;
using LongMember = std::shared_ptr<clsLong> (clsLong::*)(const clsLong&) const;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// The typed members are called through a member pointer, so one table covers sums, differences,
// elementwise products and matrix products.
TEST_F(LongOperators, IntegerOperandsGiveIntegerResults) {
    const auto a = lmat(2, 3, {1, 2, 3, 4, 5, 6});
    const auto b = lmat(2, 3, {6, 5, 4, 3, 2, 1});
    const auto row = lmat(1, 3, {1, 2, 3});
    const auto column = lmat(3, 1, {1, 2, 3});
    struct Case {
        const char* name;
        LongMember member;
        std::shared_ptr<clsLong> receiver, operand;
        std::string shape;  // "" when the size message is expected
        std::vector<int32_t> expected;
        std::vector<std::string> boxes;
    };
    // In the 3x3 by 3x2 product the first element is 1*1 + 0*3 + 2*5 = 11, and the first of row 2
    // is -1*1 + 3*3 + 1*5 = 13. Row by column gives 1x1 and column by row 3x3, so swapped inner
    // and outer sizes would show.
    const Case cases[] = {
        {"2x3 + 2x3", &clsLong::PlusL, a, b, "2x3", {7, 7, 7, 7, 7, 7}, {}},
        {"[10] - row", &clsLong::MinusL, lmat(1, 1, {10}), row, "1x3", {9, 8, 7}, {}},
        {"row - [10]", &clsLong::MinusL, row, lmat(1, 1, {10}), "1x3", {-9, -8, -7}, {}},
        {"2x2 + 2x3", &clsLong::PlusL, lmat(2, 2, {1, 2, 3, 4}), a, "", {}, {sizeBox("Plus")}},
        {"row - column", &clsLong::MinusL, row, column, "", {}, {sizeBox("Minus")}},
        {"[3] .* 1x4", &clsLong::TimesL, lmat(1, 1, {3}), lmat(1, 4, {1, 2, 3, 4}), "1x4", {3, 6, 9, 12}, {}},
        {"2x3 .* 3x2", &clsLong::TimesL, a, lmat(3, 2, {1, 2, 3, 4, 5, 6}), "", {}, {sizeBox("Times")}},
        {"[2] * 2x3", &clsLong::MtimesL, lmat(1, 1, {2}), a, "2x3", {2, 4, 6, 8, 10, 12}, {}},
        {"row * column", &clsLong::MtimesL, row, column, "1x1", {14}, {}},
        {"column * row", &clsLong::MtimesL, column, row, "3x3", {1, 2, 3, 2, 4, 6, 3, 6, 9}, {}},
        {"3x3 * 3x2", &clsLong::MtimesL, lmat(3, 3, {1, 0, 2, -1, 3, 1, 0, 1, 1}),
         lmat(3, 2, {1, 2, 3, 4, 5, 6}), "3x2", {11, 14, 13, 16, 8, 10}, {}},
        {"2x3 * 2x3", &clsLong::MtimesL, a, b, "", {}, {sizeBox("Mtimes")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case compares the full list of boxes, so those of the case before must go.
        boxes.clear();
        const auto result = ((*c.receiver).*c.member)(*c.operand);
        EXPECT_EQ(boxes.texts(), c.boxes);
        if (c.shape.empty()) {
            // After the size box these members give a null pointer, not an empty matrix.
            EXPECT_EQ(result, nullptr);
            continue;
        }
        // Ends the test on a null result, which the lines below would dereference.
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->TypeOfMatrix, "L");
        EXPECT_EQ(shapeOf(*result), c.shape);
        EXPECT_EQ(rowsOf(result->elements()), c.expected);
    }
}

// Results must be checked against 32 bits, not wrapped. Each case leaves the range by as little as
// possible or, like 65536 squared = 2^32, would wrap to a harmless-looking 0.
TEST_F(LongOperators, IntegerResultsOutside32BitsRaiseError6) {
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    // The scaling case uses kMax / 2 + 1 = 2^30, whose double is 2^31, the first value out of
    // range.
    const Case cases[] = {
        {"max + 1", [] { lmat(1, 1, {kMax})->PlusL(*lmat(1, 1, {1})); }},
        {"min - 1", [] { lmat(1, 1, {kMin})->MinusL(*lmat(1, 1, {1})); }},
        {"65536 .* 65536", [] { lmat(1, 1, {65536})->TimesL(*lmat(1, 1, {65536})); }},
        // The running sum reaches 2^31 at the second term although the whole sum, 2^30, fits.
        {"running sum", [] { lmat(1, 3, {1 << 30, 1 << 30, -(1 << 30)})->MtimesL(*lmat(3, 1, {1, 1, 1})); }},
        {"whole-number scaling", [] { lmat(2, 3, {1, 2, 3, 4, 5, kMax / 2 + 1})->MtimesLongNum(2); }},
        {"integer array", [] { lmat(1, 2, {kMax, 0})->PlusLArray(Array::of<int32_t>({1, 0})); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorNumberOf(c.run), runtime::ErrOverflow);
    }
    // 46340 squared is 2147395600, the largest square that fits; 46341 squared would be
    // 2147488281.
    EXPECT_EQ(rowsOf(lmat(1, 1, {46340})->TimesL(*lmat(1, 1, {46340}))->elements()),
              std::vector<int32_t>{46340 * 46340});
    // The difference lands exactly on the largest integer and must not raise.
    EXPECT_EQ(rowsOf(lmat(1, 1, {0})->MinusL(*lmat(1, 1, {-kMax}))->elements()), std::vector<int32_t>{kMax});
    EXPECT_EQ(rowsOf(lmat(2, 3, {1, 2, 3, 4, 5, 6})->MtimesLongNum(2)->elements()),
              (std::vector<int32_t>{2, 4, 6, 8, 10, 12}));
}

TEST_F(LongOperators, RealOperandsAndNumbersGiveRealResults) {
    const auto row = lmat(1, 3, {1, 2, 3});
    // The 1x1 receiver spreads over the operand: 10 - 1, 10 - 2, 10 - 3.
    EXPECT_EQ(rowsOf(lmat(1, 1, {10})->MinusR(*rmat(1, 3, {1, 2, 3}))->elements()),
              (std::vector<double>{9, 8, 7}));
    EXPECT_EQ(rowsOf(row->MtimesR(*rmat(1, 1, {0.5}))->elements()), (std::vector<double>{0.5, 1, 1.5}));
    EXPECT_EQ(rowsOf(row->MtimesNum(0.5)->elements()), (std::vector<double>{0.5, 1, 1.5}));
    EXPECT_EQ(rowsOf(lmat(1, 2, {1, 3})->TimesNum(0.5)->elements()), (std::vector<double>{0.5, 1.5}));
    EXPECT_EQ(rowsOf(lmat(1, 2, {1, 2})->PlusNum(0.25)->elements()), (std::vector<double>{1.25, 2.25}));
    EXPECT_EQ(rowsOf(lmat(1, 2, {1, 2})->MinusNum(0.25)->elements()), (std::vector<double>{0.75, 1.75}));
    const auto sum = lmat(1, 1, {5})->PlusR(*rmat(2, 2, {1, 2, 3, 4}));
    EXPECT_EQ(sum->TypeOfMatrix, "r");
    EXPECT_EQ(rowsOf(sum->elements()), (std::vector<double>{6, 7, 8, 9}));
    // Row by column: 1*0.5 + 2*(-1) = -1.5 and 3*0.5 + 4*(-1) = -2.5.
    EXPECT_EQ(rowsOf(lmat(2, 2, {1, 2, 3, 4})->MtimesR(*rmat(2, 1, {0.5, -1}))->elements()),
              (std::vector<double>{-1.5, -2.5}));

    // Floating results outside the range raise error 6; an infinite operand passes, unless times 0.
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(errorNumberOf([] { lmat(1, 1, {10})->TimesNum(1e308); }), runtime::ErrOverflow);
    // Zero times infinity is NaN in IEEE arithmetic, and this is reported as an overflow; 2 times
    // infinity stays infinite and is let through.
    EXPECT_EQ(errorNumberOf([&] { lmat(1, 1, {0})->TimesR(*rmat(1, 1, {inf})); }), runtime::ErrOverflow);
    EXPECT_EQ(rowsOf(lmat(1, 1, {2})->TimesR(*rmat(1, 1, {inf}))->elements()), std::vector<double>{inf});
    EXPECT_TRUE(boxes.messages.empty());
}

// The class is real even when every quotient is whole, as in 6 / {1, 2, 3}.
TEST_F(LongOperators, QuotientsAreRealAndZeroDivisorsTakeTheSubstitute) {
    const auto q = lmat(1, 2, {1, 2})->RdivideL(*lmat(1, 2, {2, 4}));
    EXPECT_EQ(q->TypeOfMatrix, "r");
    EXPECT_EQ(rowsOf(q->elements()), (std::vector<double>{0.5, 0.5}));
    EXPECT_EQ(rowsOf(lmat(1, 1, {6})->RdivideL(*lmat(1, 3, {1, 2, 3}))->elements()),
              (std::vector<double>{6, 3, 2}));
    EXPECT_EQ(rowsOf(lmat(1, 3, {2, 4, 6})->RdivideL(*lmat(1, 1, {2}))->elements()),
              (std::vector<double>{1, 2, 3}));
    EXPECT_TRUE(boxes.messages.empty());
    // A positive, a negative and a zero dividend all give +1e306, so neither the sign nor 0 / 0
    // changes the substitute.
    const auto zeros = lmat(1, 3, {1, -2, 0});
    // The second call shows that the box comes once per call, not once per element and not just
    // the first time.
    for (int call = 1; call <= 2; ++call)
        EXPECT_EQ(rowsOf(zeros->RdivideL(*lmat(1, 3, {0, 0, 0}))->elements()), std::vector<double>(3, 1e306));
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{divideBox, divideBox}));
    // The divisor 1e-310 is tiny but not zero, so no substitute applies: 2 / 1e-310 is beyond the
    // double range and raises.
    EXPECT_EQ(errorNumberOf([] { lmat(1, 2, {1, 2})->RdivideR(*rmat(1, 2, {1, 1e-310})); }),
              runtime::ErrOverflow);
}

TEST_F(LongOperators, ComplexOperandsGiveComplexResults) {
    const auto row = lmat(1, 2, {1, 2});
    const auto z = cmat(1, 2, {Z(1, 1), Z(1, -2)});
    // Integers take part as numbers with imaginary part 0: 1 - (1 + i) = -i and 2 - (1 - 2i) = 1 +
    // 2i.
    const auto difference = row->MinusC(*z);
    expectComplexMatrix(difference, 1, 2, {Z(0, -1), Z(1, 2)});
    expectComplexMatrix(row->PlusC(*z), 1, 2, {Z(2, 1), Z(3, -2)});
    // 1*(1 + 2i) + 2*(3 - i) = 7, with the imaginary parts cancelling.
    expectComplexMatrix(row->MtimesC(*cmat(2, 1, {Z(1, 2), Z(3, -1)})), 1, 1, {Z(7, 0)});
    expectComplexMatrix(lmat(1, 2, {1, -2})->TimesC(*cmat(1, 1, {Z(2, 3)})), 1, 2, {Z(2, 3), Z(-4, -6)});
    expectComplexMatrix(lmat(1, 1, {2})->TimesComplexNum(*clsComplex::create(0, 1)), 1, 1, {Z(0, 2)});
    expectComplexMatrix(lmat(1, 1, {3})->MinusComplexNum(*clsComplex::create(1, 2)), 1, 1, {Z(2, -2)});
    expectComplexMatrix(lmat(1, 2, {3, 4})->PlusComplexNum(*clsComplex::create(1, 2)), 1, 2, {Z(4, 2), Z(5, 2)});
    // A zero imaginary part is negated to -0 by the difference.
    const auto negatedZero = lmat(1, 1, {1})->MinusC(*cmat(1, 1, {Z(1, 0)}));
    // The sign bit is read directly because -0 compares equal to 0.
    EXPECT_TRUE(std::signbit(negatedZero->Image(1, 1)));
    EXPECT_TRUE(boxes.messages.empty());

    // 2 / (1 + i) is 2(1 - i) / 2 = 1 - i, and 4 / (1 + i) is twice that.
    expectComplexMatrix(lmat(1, 2, {2, 4})->RdivideComplexNum(*clsComplex::create(1, 1)), 1, 2, {Z(1, -1), Z(2, -2)});
    expectComplexMatrix(lmat(1, 1, {2})->RdivideC(*cmat(1, 2, {Z(1, 1), Z(2, 0)})), 1, 2, {Z(1, -1), Z(1, 0)});
    // Dividing -2^31 by i gives +2^31 i. That value is outside the integer range, so the element
    // must be widened before its sign changes.
    expectComplexMatrix(lmat(1, 1, {kMin})->RdivideC(*cmat(1, 1, {Z(0, 1)})), 1, 1, {Z(0, 2147483648.0)});
    EXPECT_TRUE(boxes.messages.empty());
    expectComplexMatrix(lmat(1, 2, {2, 4})->RdivideComplexNum(*clsComplex::create(0, 0)), 1, 2, {Z(1e306, 0), Z(1e306, 0)});
    // Two elements met the zero divisor, yet one box is expected for the call.
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{divideBox});
}

TEST_F(LongOperators, OperatorSendsEachKindToItsMember) {
    const auto receiver = lmat(1, 2, {3, 4});
    // Names the class held by a result, and tells a Variant without an object ("empty") from one
    // holding a null pointer ("no object").
    const auto classOf = [](const Variant& v) -> std::string {
        if (!v.isObject()) return "empty";
        if (!v.object()) return "no object";
        return std::dynamic_pointer_cast<LibraryObject>(v.object())->TypeOfMatrix;
    };
    const Variant two(2.0);
    // The lower bound 0 checks that array operands are matched by position, not by index.
    const Variant integers(Array::of<int32_t>({1, 2}, 0));
    struct Case {
        const char* name;
        Variant result;
        std::string resultClass;
    };
    // The calls run while the table is being built, so their boxes are all recorded before the
    // loop starts. The complex array with one element acts as a scalar on the 1x2 receiver.
    const Case cases[] = {
        {"Times(2)", receiver->Times(two), "r"},
        {"MTimes(2)", receiver->MTimes(two), "r"},
        {"Plus(clsLong)", receiver->Plus(runtime::ObjectRef(lmat(1, 2, {1, 1}))), "L"},
        {"Plus(clsMatrix)", receiver->Plus(runtime::ObjectRef(rmat(1, 2, {1, 1}))), "r"},
        {"Times(integer array)", receiver->Times(integers), "L"},
        {"Rdivide(integer array)", receiver->Rdivide(integers), "r"},
        {"Minus(complex number)", receiver->Minus(runtime::ObjectRef(clsComplex::create(1, 1))), "c"},
        {"Rdivide(complex-object matrix)",
         receiver->Rdivide(runtime::ObjectRef(clsMatrixComplex::create()->SetRealAll(
             Array::of<runtime::ObjectRef>({clsComplex::create(1, 0), clsComplex::create(2, 0)})))),
         "c"},
        {"MTimes(complex array)",
         receiver->MTimes(Array::of<runtime::ObjectRef>({clsComplex::create(1, 0)})), "c"},
        {"Plus(text)", receiver->Plus(Variant("abc")), "empty"},
        {"Plus(array of texts)", receiver->Plus(Array::of<std::string>({"a", "b"})), "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(classOf(c.result), c.resultClass);
    }
    // Both text operands give an empty result, but only one box is expected for the two.
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{incorrectTypeBox});
    const auto minus = heldBy<clsMatrix>(receiver->Minus(Array::of<double>({0.5, 1.5})));
    ASSERT_NE(minus, nullptr);
    // 3 - 0.5 and 4 - 1.5 both give 2.5.
    EXPECT_EQ(rowsOf(minus->elements()), (std::vector<double>{2.5, 2.5}));

    // The product's converting members give an unfilled matrix of their result class after the
    // size message; the others no object.
    boxes.clear();
    const auto square = lmat(2, 2, {1, 2, 3, 4});
    // Three values form a 1x3 operand, which a 2x2 receiver can neither multiply nor match element
    // by element.
    const auto unfilledReal = square->MtimesRArray(Array::of<double>({1.5, 2, 3}));
    const auto unfilledLong = square->MtimesLArray(Array::of<int32_t>({1, 2, 3}));
    ASSERT_NE(unfilledReal, nullptr);
    ASSERT_NE(unfilledLong, nullptr);
    EXPECT_EQ(shapeOf(*unfilledReal), "0x0");
    EXPECT_EQ(shapeOf(*unfilledLong), "0x0");
    EXPECT_EQ(square->TimesRArray(Array::of<double>({1.5, 2, 3})), nullptr);
    // The boxes name the operation, so their order also shows which call raised which.
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{sizeBox("Mtimes"), sizeBox("Mtimes"), sizeBox("Times")}));
}

}  // namespace
}  // namespace matrix::testing
