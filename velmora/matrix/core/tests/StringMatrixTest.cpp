/*
 * Exercises the text matrix through its public members: building, checked element access, number
 * recognition, in-place resizing and line exchange, and the copies made by block, transpose and
 * reshape. Each test gives its texts row by row, but storage reads back column by column, so
 * expected lists are often permuted. The inherited boxes record the messages shown and hold
 * scripted answers, so a refusal is checked by its box text and, in several tests, by unchanged
 * texts.
 */
#include "velmora/matrix/core/clsString.h"

#include <gtest/gtest.h>

#include "velmora/matrix/core/Messages.h"
#include "velmora/matrix/core/tests/MatrixTestSupport.h"

namespace matrix {
namespace {

using runtime::Array;
using runtime::Variant;
using testing::byRows;
using testing::layout;
using testing::values;

class StringMatrix : public testing::MessageTest {
protected:
    // A matrix of the texts given row by row.
    static std::shared_ptr<clsString> of(int32_t m, int32_t n, std::vector<std::string> rowMajor) {
        // One row is passed as a flat list, so n is not used and the column count is the list's
        // length; other shapes carry the bounds 1..m and 1..n.
        if (m == 1) return clsString::create()->SetRealAll(Array::of(std::move(rowMajor)));
        return clsString::create()->SetRealAll(byRows<std::string>({1, m}, {1, n}, std::move(rowMajor)));
    }
    // Returns storage order, which is column order for several rows: of(2, 2, {a, b, c, d}) reads
    // back as a, c, b, d.
    static std::vector<std::string> texts(const clsString& s) { return values<std::string>(s.GetRealAll()); }
};

TEST_F(StringMatrix, BuildersFollowTheOneRowRule) {
    const auto row = clsString::create()->SetRealAll(Array::of(std::vector<std::string>{"a", "b", "c"}, 0));
    EXPECT_EQ(row->size1, 1);
    EXPECT_EQ(row->size2, 3);
    EXPECT_EQ(layout(row->GetRealAll()), "rank 1 [1..3]");
    EXPECT_TRUE(row->PowerOfExp.isEmpty());
    // Row bounds 2..2 and column bounds 0..3 describe a single row of four, so the rank 2 source
    // is stored as rank 1 with indices restarted at 1.
    const auto wide = clsString::create()->SetRealAll(byRows<std::string>({2, 2}, {0, 3}, {"a", "b", "c", "d"}));
    EXPECT_EQ(layout(wide->GetRealAll()), "rank 1 [1..4]");
    const auto init = clsString::create();
    init->Initial_matrix(1, 4, std::string("t"));
    EXPECT_EQ(init->PowerOfExp.toLong(), 0);
    EXPECT_EQ(texts(*init), std::vector<std::string>(4, ""));
    EXPECT_EQ(init->Name, "t");
    EXPECT_EQ(init->TypeOfMatrix, "s");
    // Without arguments the copy takes neither the name "t" nor the exponent 0 that Initial_matrix
    // set; both come back blank.
    const auto copy = init->CopyObject();
    EXPECT_TRUE(copy->PowerOfExp.isEmpty());
    EXPECT_EQ(copy->Name, "");
}

TEST_F(StringMatrix, ElementAccessIsChecked) {
    const auto s = of(2, 2, {"a", "b", "c", "d"});
    EXPECT_EQ(s->Real(2, 1), "c");
    EXPECT_EQ(s->GetArr(Variant(1.4), Variant(2)).text(), "b");
    EXPECT_TRUE(boxes.messages.empty());
    // 0.6 would round to row 1, yet it is refused: the lower bound is tested on the value before
    // rounding, while 1.4 above passes and reads row 1.
    EXPECT_EQ(s->GetArr(Variant(0.6), Variant(1)).text(), "");
    EXPECT_EQ(s->Real(3, 1), "");
    s->Real(1, 3, "x");
    EXPECT_EQ(boxes.texts(), std::vector<std::string>(3, "Index exceeds matrix dimensions."));
    EXPECT_EQ(texts(*s), (std::vector<std::string>{"a", "c", "b", "d"}));
    const auto row = of(1, 2, {"a", "b"});
    EXPECT_EQ(row->Real(2, 1), "");  // (2, j) of a row is outside, never element j
    row->Set_elements_matrix(1, 2, 0.1);
    EXPECT_EQ(row->Real(1, 2), "0.1");
    row->Set_elements_matrix(1, 1, 1e20);
    EXPECT_EQ(row->Real(1, 1), "1E+20");
}

TEST_F(StringMatrix, NumericAndComplexTexts) {
    EXPECT_TRUE(of(1, 3, {"1", " 2.5 ", "-3e2"})->FoundNumericElements());
    EXPECT_FALSE(of(1, 3, {"1", "2,5", "3"})->FoundNumericElements());
    EXPECT_FALSE(of(1, 1, {""})->FoundNumericElements());
    EXPECT_TRUE(of(2, 2, {"1", "3+4i", "-i", "2.5e3"})->FoundComplexElements());
    EXPECT_FALSE(of(1, 2, {"1", "abc"})->FoundComplexElements());
    const auto s = clsString::create();
    EXPECT_TRUE(s->Numeric(Array::of(std::vector<std::string>{"1", "2"}, 0)));
    EXPECT_FALSE(s->Numeric(Array::of(std::vector<std::string>{"1", "x"})));
    EXPECT_TRUE(s->Numeric(Array::of(std::vector<Variant>{Variant(1.5), Variant("7")})));
}

TEST_F(StringMatrix, RedimPreserveAndCatRefresh) {
    const auto empty = clsString::create();
    empty->RedimPreserve(3);
    EXPECT_EQ(empty->size1, 1);
    EXPECT_EQ(empty->size2, 3);
    EXPECT_EQ(empty->TypeOfMatrix, "s");
    const auto s = of(3, 4, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"});
    s->RedimPreserve(1);
    EXPECT_EQ(texts(*s), (std::vector<std::string>{"a", "e", "i"}));

    const auto r = of(2, 3, {"a", "b", "c", "d", "e", "f"});
    auto b = of(2, 2, {"1", "2", "3", "4"});
    // The appended columns become 4 and 5, so b(1, 1) is read at (1, 4) and b(2, 2) at (2, 5). The
    // caller's pointer is cleared when the append succeeds; the refused shortB below keeps its
    // object.
    r->CatRefresh(b);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(r->size2, 5);
    EXPECT_EQ(r->Real(1, 4), "1");
    EXPECT_EQ(r->Real(2, 5), "4");
    // Appending a matrix to itself doubles it once; a shorter b changes nothing.
    auto self = of(1, 2, {"x", "y"});
    // The second pointer is what gets cleared, so self still owns the matrix after the call.
    auto alias = self;
    self->CatRefresh(alias);
    EXPECT_EQ(texts(*self), (std::vector<std::string>{"x", "y", "x", "y"}));
    auto shortB = of(1, 1, {"z"});
    r->CatRefresh(shortB);
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Index exceeds matrix dimensions."}));
    EXPECT_EQ(r->size2, 5);
    EXPECT_NE(shortB, nullptr);
}

TEST_F(StringMatrix, RearrangeRowsAndColumns) {
    const auto s = of(3, 4, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"});
    s->Rearrange(1, 3);
    EXPECT_EQ(s->Real(1, 1), "i");
    EXPECT_EQ(s->Real(3, 4), "d");
    // After the row exchange row 1 is i, j, k, l; exchanging columns 2 and 4 makes it i, l, k, j.
    s->Rearrange(2, 4, Variant(2));
    EXPECT_EQ(s->Real(1, 2), "l");
    EXPECT_EQ(s->Real(1, 4), "j");
    const auto before = texts(*s);
    boxes.answers = {runtime::MsgAnswer::Ok};
    s->Rearrange(5, 1, Variant(2));
    s->Rearrange(0, 1);  // an index below 1 is refused like one above
    ASSERT_EQ(boxes.messages.size(), 2u);
    EXPECT_EQ(boxes.messages[0].text, "Error using Rearrange\r\n---------------------------\r\nNumber of Columns must be <=Size2 .");
    EXPECT_EQ(boxes.messages[1].text, "Error using Rearrange\r\n---------------------------\r\nNumber of rows must be <=Size1 .");
    EXPECT_EQ(boxes.messages[0].buttons, runtime::MsgButtons::OkCancel);
    EXPECT_EQ(texts(*s), before);
    // Cancel ends the run, seen here as the ProgramEnd exception, while OK above returns to the
    // caller; either way the index is checked before any text moves.
    boxes.answers = {runtime::MsgAnswer::Cancel};
    EXPECT_THROW(s->Rearrange(4, 1), ProgramEnd);
    EXPECT_EQ(texts(*s), before);
}

TEST_F(StringMatrix, OutMatrixBlocks) {
    const auto row = of(1, 6, {"1", "2", "3", "4", "5", "6"});
    // On a vector the two arguments are the first and last element, whichever way the vector lies.
    EXPECT_EQ(texts(*row->OutMatrix(2, 4)), (std::vector<std::string>{"2", "3", "4"}));
    const auto column = row->Transpose();
    const auto part = column->OutMatrix(2, 4);
    EXPECT_EQ(part->size1, 3);
    EXPECT_EQ(part->size2, 1);
    EXPECT_EQ(texts(*part), (std::vector<std::string>{"2", "3", "4"}));
    const auto square = of(3, 3, {"a", "b", "c", "d", "e", "f", "g", "h", "i"});
    const auto middle = square->OutMatrix(2, 1, 2, 3);
    EXPECT_EQ(layout(middle->GetRealAll()), "rank 1 [1..3]");
    EXPECT_EQ(texts(*middle), (std::vector<std::string>{"d", "e", "f"}));
    EXPECT_TRUE(boxes.messages.empty());
    // The wording of the box depends on the receiver's shape (row, column or several of both), and
    // zeros for the last two bounds count as not given, which a full matrix does not accept.
    const struct { std::shared_ptr<clsString> m; int32_t t, l, b, r; const char* box; } refused[] = {
        {square, 2, 4, 0, 0, "Missing two parametrs"},
        {row, 1, 5, 1, 7, "Index exceeds matrix dimensions  Or  Left > Right."},
        {column, 4, 1, 2, 1, "Index exceeds matrix dimensions Or Top > Buttom  ."},
        {square, 1, 3, 2, 2, "Index exceeds matrix dimensions Or Top > Buttom  Or  Left > Right."},
    };
    for (const auto& c : refused) {
        boxes.clear();
        EXPECT_EQ(c.m->OutMatrix(c.t, c.l, c.b, c.r), nullptr);
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{c.box});
    }
}

TEST_F(StringMatrix, TransposeAndNewSize) {
    const auto one = of(1, 1, {"x"});
    const auto t1 = one->Transpose();
    EXPECT_NE(t1, one);
    EXPECT_EQ(texts(*t1), std::vector<std::string>{"x"});
    const auto column = of(4, 1, {"a", "b", "c", "d"});
    EXPECT_EQ(layout(column->Transpose()->GetRealAll()), "rank 1 [1..4]");
    EXPECT_EQ(clsString::create()->Transpose(), nullptr);

    // Column order a..f kept through the reshape.
    const auto s = of(2, 3, {"a", "c", "e", "b", "d", "f"});
    const auto r = s->NewSizeOfMatrix(3, 2);
    EXPECT_EQ(r->size1, 3);
    EXPECT_EQ(texts(*r), (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
    EXPECT_EQ(r->Real(1, 2), "d");
    const auto row = of(1, 3, {"a", "b", "c"});
    // A row asked for one row comes back as the same object, so changing the result would change
    // the source.
    EXPECT_EQ(row->NewSizeOfMatrix(1, 3), row);
    // 4 * 4 is 16 against 6 texts: the box is shown and the caller still gets a separate copy of
    // the texts.
    const auto copy = s->NewSizeOfMatrix(4, 4);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Parameters Must be as NewSize1*NewSize2=size1*size2"});
    EXPECT_NE(copy, s);
    EXPECT_EQ(texts(*copy), texts(*s));
}

}  // namespace
}  // namespace matrix
