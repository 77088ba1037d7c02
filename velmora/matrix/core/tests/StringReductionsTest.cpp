#include <gtest/gtest.h>

#include "runtime/Errors.h"
#include "velmora/matrix/core/Messages.h"
#include "velmora/matrix/core/clsString.h"
#include "velmora/matrix/core/tests/MatrixTestSupport.h"
#include "velmora/matrix/core/tests/OperatorTestSupport.h"
#include "velmora/matrix/long/clsLong.h"

namespace matrix {
namespace {

using runtime::Variant;
using testing::describe;
using testing::errorNumberOf;
using testing::matrixOf;

using Texts = std::vector<std::string>;

std::shared_ptr<clsString> texts(int32_t rows, Texts rowMajor) { return matrixOf<clsString>(rows, std::move(rowMajor)); }
std::string show(const std::shared_ptr<clsString>& m) { return m ? describe<std::string>(*m) : "no object"; }
std::string show(const std::shared_ptr<clsLong>& m) { return m ? describe<int32_t>(*m) : "no object"; }

class StringReductions : public testing::MessageTest {};

// Min, Max and Minmax order texts by their UTF-8 bytes read as unsigned values (code points), with
// no case folding and no numeric reading; Minmax gives the same pair by either of its scans.
TEST_F(StringReductions, ExtremesFollowByteOrder) {
    const std::string eAcute = "\xC3\xA9", euro = "\xE2\x82\xAC";
    struct Case {
        int32_t rows;
        Texts texts;
        std::string min, max;
    };
    const Case cases[] = {
        {1, {"b", "B", "a"}, "B", "b"},       // capitals first
        {1, {"9", "10"}, "10", "9"},          // no numeric reading
        {3, {"abc", "ab", "abd"}, "ab", "abd"},  // a text that begins a longer one is smaller
        {1, {"z", eAcute, euro, "a"}, "a", euro},  // bytes above 0x7F sort after ASCII, by code point
        {2, {"m", "", "k", "n"}, "", "n"},    // the empty text is the smallest
        {3, {"c", "a", "f", "b", "e", "d"}, "a", "f"},  // 3 x 2: the plain scan
        {1, {"q"}, "q", "q"},
        {1, {"x", "y", "w", "z", "v"}, "v", "z"},  // odd length: pairs after the first
        {4, {"d", "b", "c", "a"}, "a", "d"},  // a column, even length
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texts.front() + " ... " + c.texts.back());
        const auto m = texts(c.rows, c.texts);
        EXPECT_EQ(m->Min(), c.min);
        EXPECT_EQ(m->Max(), c.max);
        EXPECT_EQ(show(m->Minmax()), "1x2 [" + c.min + " " + c.max + "]");
    }
    EXPECT_TRUE(boxes.messages.empty());
}

// Each column (row) has its own extreme and position: nothing is carried from an earlier line.
TEST_F(StringReductions, ExtremesAlongEachLineStartAfresh) {
    const auto ad = texts(2, {"a", "d", "c", "e"});
    EXPECT_EQ(show(ad->MinDim(Variant(1))), "1x2 [a d]");
    EXPECT_EQ(show(ad->MinDim()), "1x2 [a d]");  // missing counts as 1 for several rows
    EXPECT_EQ(show(ad->MaxDim(Variant(2))), "2x1 [d; e]");
    const auto ea = texts(2, {"e", "a", "b", "c"});
    EXPECT_EQ(show(ea->MaxDim(Variant(2))), "2x1 [e; c]");
    EXPECT_EQ(show(ea->MinDim(Variant(2))), "2x1 [a; b]");
    const auto bd = texts(2, {"b", "d", "a", "e"});
    EXPECT_EQ(show(bd->MinIndex(Variant(1))), "1x2 [2 1]");
    EXPECT_EQ(show(bd->MaxIndex(Variant(1))), "1x2 [1 2]");
    EXPECT_EQ(show(bd->MinIndex(Variant(2))), "2x1 [1; 1]");
    // Ties: the first of equal extremes keeps its position.
    const auto ties = texts(3, {"k", "x", "x", "k", "k", "x"});
    EXPECT_EQ(show(ties->MinIndex(Variant(1))), "1x2 [1 2]");
    EXPECT_EQ(show(ties->MaxIndex(Variant(1))), "1x2 [2 1]");
    EXPECT_EQ(show(ties->MaxIndex(Variant(2))), "3x1 [2; 1; 2]");
    // A dimension that is neither 1 nor 2 runs along the rows.
    EXPECT_EQ(show(ad->MinDim(Variant(3))), "2x1 [a; c]");
}

TEST_F(StringReductions, VectorsAlongTheirOwnLengthOrAcross) {
    const auto row = texts(1, {"c", "a", "d", "a"});
    EXPECT_EQ(show(row->MinDim()), "1x1 [a]");  // missing counts as 2 for one row
    EXPECT_EQ(row->MinDim(Variant(1)), row);
    EXPECT_EQ(row->MaxDim(Variant(1)), row);
    EXPECT_EQ(show(row->MinIndex()), "1x1 [2]");
    EXPECT_EQ(show(row->MaxIndex(Variant(2))), "1x1 [3]");
    EXPECT_EQ(show(row->MinIndex(Variant(1))), "1x4 [1 2 3 4]");
    EXPECT_EQ(row->MinIndex(Variant(1))->GetRealAll().array().rank(), 1);

    const auto column = texts(3, {"q", "p", "r"});
    EXPECT_EQ(column->MinDim(Variant(2)), column);
    EXPECT_EQ(show(column->MinDim()), "1x1 [p]");
    EXPECT_EQ(show(column->MaxDim(Variant(1))), "1x1 [r]");
    EXPECT_EQ(show(column->MinIndex()), "1x1 [2]");
    EXPECT_EQ(show(column->MinIndex(Variant(2))), "3x1 [1; 2; 3]");

    const auto single = texts(1, {"s"});
    EXPECT_EQ(single->MinDim(Variant(1)), single);
    EXPECT_EQ(show(single->MaxDim()), "1x1 [s]");
    EXPECT_NE(single->MaxDim(), single);
}

TEST_F(StringReductions, ElementwiseAgainstAMatrixOrAText) {
    const auto x = texts(2, {"b", "Y", "", "10"});
    const auto a = texts(2, {"a", "y", "c", "9"});
    EXPECT_EQ(show(x->MinSS(*a)), "2x2 [a Y;  10]");
    EXPECT_EQ(show(x->MaxSS(*a)), "2x2 [b y; c 9]");
    const auto row = texts(1, {"b", "e", "c"});
    const auto result = row->MinSS(*texts(1, {"d", "a", "c"}));
    EXPECT_EQ(show(result), "1x3 [b a c]");
    EXPECT_EQ(result->GetRealAll().array().rank(), 1);
    EXPECT_NE(result, row);
    EXPECT_TRUE(boxes.messages.empty());

    const auto wide = texts(2, {"a", "b", "c", "d", "e", "f"});
    EXPECT_EQ(wide->MinSS(*texts(3, {"a", "b", "c", "d", "e", "f"})), wide);
    EXPECT_EQ(wide->MaxSS(*row), wide);
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>(2, "Matrix dimensions must agree.")));
    EXPECT_EQ(show(wide), "2x3 [a b c; d e f]");

    EXPECT_EQ(show(row->MinString("c")), "1x3 [b c c]");
    EXPECT_EQ(show(row->MaxString("c")), "1x3 [c e c]");
    EXPECT_EQ(show(x->MinString("")), "2x2 [ ;  ]");
    EXPECT_EQ(boxes.messages.size(), 2u);
}

// The truth reductions read each text as a number; a line's reading stops at its deciding text.
TEST_F(StringReductions, TruthReductionsReadTextsAsNumbers) {
    const auto m = texts(2, {"1", "0", "2", "3", "4", "5"});
    EXPECT_EQ(show(m->All()), "1x3 [1 0 1]");
    EXPECT_EQ(show(m->All(Variant(2))), "2x1 [0; 1]");
    EXPECT_EQ(show(m->AnyObj(Variant(2))), "2x1 [1; 1]");
    EXPECT_EQ(m->AllAll(), 0);
    EXPECT_EQ(m->AnyAny(), 1);

    const auto row = texts(1, {"0", "0", "7"});
    EXPECT_EQ(show(row->AnyObj()), "1x1 [1]");
    EXPECT_EQ(show(row->AnyObj(Variant(1))), "1x3 [0 0 1]");
    EXPECT_EQ(show(row->All()), "1x1 [0]");
    EXPECT_EQ(show(row->All(Variant(1))), "1x3 [0 0 1]");

    // Number texts in any form: blanks, signs, decimals, exponents.
    const auto forms = texts(1, {" 2 ", "-0", "0.000", "1e-3", "-.5"});
    EXPECT_EQ(show(forms->All(Variant(1))), "1x5 [1 0 0 1 1]");
    EXPECT_EQ(show(texts(1, {"0.0"})->AnyObj(Variant(2))), "1x1 [0]");

    const auto empty = clsString::create();
    EXPECT_EQ(empty->AllAll(), 1);
    EXPECT_EQ(empty->AnyAny(), 0);
    EXPECT_TRUE(boxes.messages.empty());
}

// A text that is no number is refused (error 13) when it is read, and only then.
TEST_F(StringReductions, TextsThatAreNoNumbers) {
    const auto column = texts(3, {"1", "abc", "2"});
    EXPECT_EQ(errorNumberOf([&] { column->All(); }), runtime::ErrTypeMismatch);
    EXPECT_EQ(show(texts(3, {"0", "abc", "2"})->All()), "1x1 [0]");
    EXPECT_EQ(show(texts(3, {"5", "abc", "2"})->AnyObj()), "1x1 [1]");
    // AllAll and AnyAny read column by column: column 1 decides before "x" of row 1 is reached.
    const auto m = texts(2, {"1", "x", "0", "y"});
    EXPECT_EQ(m->AllAll(), 0);
    EXPECT_EQ(texts(2, {"3", "x", "0", "y"})->AnyAny(), 1);
    const auto blank = clsString::create();
    blank->Initial_matrix(2, 2);
    EXPECT_EQ(errorNumberOf([&] { blank->AllAll(); }), runtime::ErrTypeMismatch);
    EXPECT_EQ(errorNumberOf([&] { blank->AnyObj(Variant(1)); }), runtime::ErrTypeMismatch);
}

TEST_F(StringReductions, MatrixWithoutElements) {
    const auto none = clsString::create();
    EXPECT_EQ(errorNumberOf([&] { none->Min(); }), runtime::ErrSubscript);
    EXPECT_EQ(errorNumberOf([&] { none->Max(); }), runtime::ErrSubscript);
    EXPECT_EQ(none->Minmax(), nullptr);
    EXPECT_EQ(none->MinDim(), nullptr);
    EXPECT_EQ(none->MaxIndex(Variant(1)), nullptr);
    EXPECT_EQ(none->MinSS(*clsString::create()), nullptr);
    EXPECT_EQ(none->MaxString("a"), nullptr);
    EXPECT_EQ(none->All(), nullptr);
    EXPECT_EQ(none->AnyObj(Variant(2)), nullptr);
    EXPECT_TRUE(boxes.messages.empty());
}

}  // namespace
}  // namespace matrix
