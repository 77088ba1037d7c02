/*
 * Checks the free functions that classify, measure, reduce and copy variants: numbers, texts,
 * arrays and matrix objects. Each test calls a function directly and compares its result with
 * fixed values. The MessageTest fixture supplies `boxes`, which records the message texts a call
 * shows, so a refusal can be told apart from a silent "no". Tests that provoke several messages
 * clear that record between calls, because the comparison covers the whole list. Many arrays start
 * at bounds other than 1, so that code assuming a fixed lower bound fails here.
 */
#include "velmora/matrix/core/ArrayServices.h"

#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/complexobj/clsMatrixComplex.h"
#include "velmora/matrix/core/clsString.h"
#include "velmora/matrix/core/clsVariant.h"
#include "velmora/matrix/core/tests/MatrixTestSupport.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix::testing {
namespace {

using ArrayServices = MessageTest;

TEST_F(ArrayServices, ComplexNumberTextTest) {
    struct Case {
        const char* text;
        bool accepted;
    };
    // Blanks may surround the sign and stand before the i, but "3 4i" fails because no sign joins
    // its two numbers. A lone number passes, while a sum must end in exactly one lower-case i:
    // "3+4", "3+4I" and "3+4ii" are all refused. The decimal separator is a point, so "1,5i" fails
    // too.
    const Case cases[] = {
        {"i", true},       {" -i ", true},        {"+i", true},          {"2.5i", true},     {"1e-3i", true},
        {"3+4i", true},    {"3 - 4.5i", true},    {"-1.5e2+3i", true},   {"3+2e5i", true},   {"3+1.5e-3i", true},
        {"4", true},       {"  7.25 ", true},     {"3+i", true},         {"3 + .5 i", true}, {"3+4I", false},
        {"3+4j", false},   {"abc", false},        {"", false},           {"3+4", false},     {"1,5i", false},
        {"3+4ii", false},  {"3 4i", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsComplexNumber(Variant(c.text)), c.accepted) << '"' << c.text << '"';
    EXPECT_TRUE(IsComplexNumber(Variant(5)));
    // An empty variant counts as a number, whereas null does not. Neither shows a message.
    EXPECT_TRUE(IsComplexNumber(Variant()));
    EXPECT_FALSE(IsComplexNumber(Variant::null()));
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(ArrayServices, AcceptedComplexTextsReadAsTheirValue) {
    struct Case {
        const char* text;
        double re, im;
    };
    // A sign straight after e belongs to the exponent and must not split the parts: "1e+5-2i"
    // divides at the minus, giving 1e5 and -2. A bare i stands for 1, with its sign kept, and a
    // text without i has imaginary part 0.
    const Case cases[] = {
        {"i", 0, 1},          {" -i ", 0, -1},         {"2.5i", 0, 2.5},     {"1e-3i", 0, 1e-3},
        {"3+4i", 3, 4},       {"3 - 4.5i", 3, -4.5},   {"-1.5e2+3i", -150, 3}, {"3+2e5i", 3, 2e5},
        {"3+1.5e-3i", 3, 1.5e-3}, {"3+i", 3, 1},       {"1e+5-2i", 1e5, -2}, {" 7.25 ", 7.25, 0},
    };
    for (const Case& c : cases) {
        const auto z = parseComplexText(c.text);
        ASSERT_TRUE(z) << c.text;
        // The comparison is exact, so the text has to give the same double as the C++ literal.
        EXPECT_EQ(z->first, c.re) << c.text;
        EXPECT_EQ(z->second, c.im) << c.text;
    }
    EXPECT_FALSE(parseComplexText("3+4I"));
}

TEST_F(ArrayServices, TextsTheTestLetThroughWithoutAValueReadAsNothing) {
    // The character-by-character test accepts these, but no complex value can be read from them.
    for (const char* text : {"3++4i", "e+i", "--4i"}) {
        // A caller cannot conclude from a passed test that parsing succeeds; it must still check
        // the parsed result for emptiness.
        EXPECT_TRUE(IsComplexNumber(Variant(text))) << text;
        EXPECT_FALSE(parseComplexText(text)) << text;
    }
}

TEST_F(ArrayServices, ComplexNumberObjectTest) {
    EXPECT_TRUE(IsComplexNumber(Variant(runtime::ObjectRef(clsComplex::create(1, 2)))));
    EXPECT_TRUE(boxes.messages.empty());
    auto retagged = clsComplex::create();
    // The object is still a clsComplex, but its tag now says "r". The test must refuse it, so the
    // class alone is not enough.
    retagged->TypeOfMatrix = "r";
    const std::vector<runtime::ObjectRef> refused = {clsMatrix::create()->SetRealAll(Array::of<double>({1})),
                                                     clsMatrix::create(),  // never filled: empty tag, not a number
                                                     retagged, nullptr};
    // A null object reference is refused with the box as well, unlike the null variant of the text
    // test, which is refused silently.
    for (const auto& obj : refused) {
        boxes.clear();
        EXPECT_FALSE(IsComplexNumber(Variant(obj)));
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Incorrect type of object."});
    }
}

TEST_F(ArrayServices, ArrayKindTests) {
    const runtime::ObjectRef z = clsComplex::create(1, 1);
    const runtime::ObjectRef r = clsMatrix::create()->SetRealAll(Array::of<double>({1}));
    struct Case {
        const char* name;
        Variant value;
        bool real, whole, complex;
    };
    // In these cases whole implies real and real implies complex. Elements are judged by value:
    // the text "4" and an empty element count as whole, "2.5" only as real. One unsuitable
    // element, such as "a" or a matrix object, fails the whole array, and a scalar fails all three
    // tests because it is no array.
    const Case cases[] = {
        {"whole doubles", Array::of<double>({1.0, 2.0, 3.0}), true, true, true},
        {"fractions", Array::of<double>({1.0, 2.5}), true, false, true},
        {"texts 1 and 2.5", Array::of<std::string>({"1", "2.5"}), true, false, true},
        {"text 4 and empty", Array::of<Variant>({Variant("4"), Variant()}), true, true, true},
        {"texts 1 and a", Array::of<std::string>({"1", "a"}), false, false, false},
        {"number, complex text, complex object", Array::of<Variant>({Variant(z), Variant("3-2i"), Variant(4)}),
         false, false, true},
        {"with a real matrix", Array::of<Variant>({Variant(z), Variant(r)}), false, false, false},
        {"two-dimensional at (0, -1)", byRows<int32_t>({0, 2}, {-1, 1}, {1, 2, 3, 4, 5, 6, 7, 8, 9}), true, true, true},
        {"a number", Variant(5), false, false, false},
        {"a text", Variant("5"), false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsRealArray(c.value), c.real);
        EXPECT_EQ(IsLongArray(c.value), c.whole);
        EXPECT_EQ(IsComplexArray(c.value), c.complex);
    }
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(ArrayServices, TwoDimensionalTest) {
    EXPECT_TRUE(IsTwoDimensional(byRows<double>({1, 1}, {1, 2}, {1, 2})));
    EXPECT_FALSE(IsTwoDimensional(Array::of<double>({1, 2})));
    // The second dimension runs from 1 to 0, so the array has rank 2 but no elements, and that
    // does not count as two-dimensional.
    EXPECT_FALSE(IsTwoDimensional(Array(runtime::ElemType::Double, {1, 2}, {1, 0})));
    EXPECT_FALSE(IsTwoDimensional(Variant(3.0)));
}

TEST_F(ArrayServices, SizeOfArray) {
    // The five values sit at indexes 0 to 4. A rank 1 array is measured as one row, so the answer
    // is 1 and 5, not the upper bound 4.
    const auto rowSize = GetSizeOfArray(Variant(Array::of<double>({1, 2, 3, 4, 5}, 0)));
    ASSERT_TRUE(rowSize);
    EXPECT_EQ(layout(rowSize->GetRealAll()), "rank 1 [1..2]");
    EXPECT_EQ(values<int32_t>(rowSize->GetRealAll()), (std::vector<int32_t>{1, 5}));
    // Sizes come from both bounds: 2 - 0 + 1 = 3 rows and 1 - (-1) + 1 = 3 columns.
    const auto gridSize = GetSizeOfArray(Variant(Array(runtime::ElemType::Double, {0, 2}, {-1, 1})));
    EXPECT_EQ(values<int32_t>(gridSize->GetRealAll()), (std::vector<int32_t>{3, 3}));
    EXPECT_EQ(values<int32_t>(GetSizeOfArray(byRows<double>({1, 1}, {1, 5}, {1, 2, 3, 4, 5}))->GetRealAll()),
              (std::vector<int32_t>{1, 5}));
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_EQ(GetSizeOfArray(Variant(3.0)), nullptr);
    EXPECT_EQ(boxes.texts(),
              std::vector<std::string>{"Error using  GetSizeOfArray . Type of Parrametr must be array."});
}

// The length is the larger of the two sizes, whichever dimension it belongs to: 5 for 2 x 5 and 4
// for 4 x 3.
TEST_F(ArrayServices, LengthOfMatrix) {
    auto m = clsMatrix::create();
    m->Initial_matrix(2, 5);
    EXPECT_EQ(LengthOfMatrix(*m), 5);
    m->Initial_matrix(4, 3);
    EXPECT_EQ(LengthOfMatrix(*m), 4);
}

TEST_F(ArrayServices, AnyNonZero) {
    EXPECT_EQ(AnyNonZero(Variant(0.0)), 0);
    EXPECT_EQ(AnyNonZero(Variant(-2)), 1);
    EXPECT_EQ(AnyNonZero(Variant()), 0);
    EXPECT_EQ(AnyNonZero(Variant(Array::of<double>({0, 0, 0}))), 0);
    EXPECT_EQ(AnyNonZero(Variant(byRows<double>({0, 1}, {1, 2}, {0, 3, 0, 0}))), 1);  // only in row 0
    EXPECT_EQ(AnyNonZero(Variant(Array::of<int32_t>({0, 4}))), 1);
}

TEST_F(ArrayServices, AnyAlongDimension) {
    // The rows are (0, 0) and (0, 3). Without a dimension each column is reduced, giving 0 and 1
    // as a rank 1 array. With 7 each row is reduced, and the result stands upright as two rows of
    // one column.
    const Array grid = byRows<double>({1, 2}, {1, 2}, {0, 0, 0, 3});
    const Array perColumn = AnyAlongDimension(grid);
    EXPECT_EQ(layout(perColumn), "rank 1 [1..2]");
    EXPECT_EQ(values<double>(Variant(perColumn)), (std::vector<double>{0, 1}));
    const Array perRow = AnyAlongDimension(grid, Variant(7));
    EXPECT_EQ(layout(perRow), "rank 2 [1..2]x[1..1]");
    EXPECT_EQ(values<double>(Variant(perRow)), (std::vector<double>{0, 1}));
    const Array row = Array::of<double>({0, 2, 0}, -3);
    EXPECT_EQ(values<double>(Variant(AnyAlongDimension(row))), (std::vector<double>{1}));
    // For a rank 1 array, dimension 1 flags each element separately and renumbers from 1, although
    // the source starts at -3. No dimension reduces the row to one flag, and dimension 2 yields an
    // array without elements.
    const Array each = AnyAlongDimension(row, Variant(1));
    EXPECT_EQ(layout(each), "rank 1 [1..3]");
    EXPECT_EQ(values<double>(Variant(each)), (std::vector<double>{0, 1, 0}));
    EXPECT_EQ(AnyAlongDimension(row, Variant(2)).size(), 0u);
}

TEST_F(ArrayServices, CopyObjectAnyCopiesByTheObjectsOwnClass) {
    auto z = clsComplex::create(1, 2);
    z->Name = "z";
    const auto zCopy = asComplex(CopyObjectAny(Variant(runtime::ObjectRef(z))).object());
    ASSERT_TRUE(zCopy);
    EXPECT_NE(zCopy, z);
    EXPECT_EQ(zCopy->Real, 1);
    EXPECT_EQ(zCopy->Image, 2);
    // Copies carry the values but not the name.
    EXPECT_EQ(zCopy->Name, "");

    auto m = clsMatrix::create()->SetRealAll(Array::of<double>({1, 2}), "A");
    const auto mCopy = std::dynamic_pointer_cast<clsMatrix>(CopyObjectAny(Variant(runtime::ObjectRef(m))).object());
    ASSERT_TRUE(mCopy);
    EXPECT_NE(mCopy, m);
    EXPECT_EQ(mCopy->Name, "");
    EXPECT_EQ(values<double>(mCopy->GetRealAll()), (std::vector<double>{1, 2}));

    const std::vector<std::shared_ptr<MatrixObject>> others = {
        clsLong::create()->SetRealAll(Array::of<int32_t>({1})),
        clsMatrixComplex::create()->SetComplexAll(Array::of<double>({1}), Array::of<double>({2})),
        clsString::create()->SetRealAll(Array::of<std::string>({"a"}))};
    for (const auto& o : others) {
        const auto copy = std::dynamic_pointer_cast<MatrixObject>(CopyObjectAny(Variant(runtime::ObjectRef(o))).object());
        ASSERT_TRUE(copy);
        EXPECT_NE(copy, o);
        EXPECT_EQ(copy->kind(), o->kind());
    }
    auto c = clsComplexMatrix::create();
    c->SetComplexAll(Array::of<double>({1}), Array::of<double>({2}));
    EXPECT_NE(CopyObjectAny(Variant(runtime::ObjectRef(c))).object(), c);

    auto v = clsVariant::create()->SetRealAll(Array::of<Variant>({Variant(1)}));
    // A clsVariant is the exception: the same object comes back, so a change made through the
    // result also reaches the source.
    EXPECT_EQ(CopyObjectAny(Variant(runtime::ObjectRef(v))).object(), v);

    EXPECT_EQ(CopyObjectAny(Variant("abc")).text(), "abc");
    EXPECT_TRUE(CopyObjectAny(Variant(runtime::ObjectRef(clsMatrix::create()))).isEmpty());  // never filled
    // This matrix was copied successfully above. With a tag that does not fit its class the result
    // is empty, so the change has to come after the checks that need a valid m.
    m->TypeOfMatrix = "L";                                                                     // forged tag
    EXPECT_TRUE(CopyObjectAny(Variant(runtime::ObjectRef(m))).isEmpty());
}

}  // namespace
}  // namespace matrix::testing
