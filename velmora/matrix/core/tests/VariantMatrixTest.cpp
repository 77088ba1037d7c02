/*
 * Exercises the matrix whose elements may be numbers, texts, empties or object references, with
 * stress on when a stored object is copied and when the same reference is kept. Writing and
 * reading through Real copies library objects, and so do CatRefreshVariant and Rearrange, which
 * work through it, whereas Set_elements_matrix, GetArr and Transpose keep the reference. The tests
 * compare pointers for this and use shown() for contents, since shown() writes objects only by
 * kind. Refused calls are checked by their message box and, for those that write, by unchanged
 * contents.
 */
#include "velmora/matrix/core/clsVariant.h"

#include <gtest/gtest.h>

#include "runtime/Errors.h"
#include "velmora/matrix/core/Messages.h"
#include "velmora/matrix/core/clsComplex.h"
#include "velmora/matrix/core/tests/MatrixTestSupport.h"
#include "velmora/matrix/core/tests/OperatorTestSupport.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix {
namespace {

using runtime::Array;
using runtime::MsgAnswer;
using runtime::ObjectRef;
using runtime::Variant;
using testing::byRows;
using testing::layout;

using Values = std::vector<Variant>;

std::shared_ptr<clsVariant> valuesOf(int32_t rows, Values rowMajor) {
    return testing::matrixOf<clsVariant>(rows, std::move(rowMajor));
}

std::shared_ptr<clsMatrix> realRow(std::vector<double> v) { return clsMatrix::create()->SetRealAll(Array::of(std::move(v))); }

// The elements in storage order, each as a short text: numbers and texts as written, "<e>" for
// empty, "<0>" for a reference to no object, "<r>", "<z>" or "<v>" for objects.
std::string shown(const Variant& v) {
    if (v.isEmpty()) return "<e>";
    if (!v.isObject()) return v.toText();
    // A reference to nothing is sorted out here, since the last line turns each object it cannot
    // cast to clsVariant into "<r>" and would not tell the two apart.
    if (!v.object()) return "<0>";
    if (asComplex(v.object())) return "<z>";
    return dynamic_cast<const clsVariant*>(v.object().get()) ? "<v>" : "<r>";
}
std::string shown(const std::shared_ptr<clsVariant>& m) {
    if (!m) return "no object";
    std::string s = std::to_string(m->size1) + "x" + std::to_string(m->size2) + " [";
    for (int32_t i = 1; i <= m->size1; ++i) {
        if (i > 1) s += "; ";
        // A null from find prints as "?", so a size that disagrees with the stored elements shows
        // up in the compared text instead of being dereferenced.
        for (int32_t j = 1; j <= m->size2; ++j) s += (j > 1 ? " " : "") + shown(m->elements().find(i, j) ? *m->elements().find(i, j) : Variant("?"));
    }
    return s + "]";
}

class VariantMatrix : public testing::MessageTest {};

TEST_F(VariantMatrix, BuildersAndTag) {
    const auto v = clsVariant::create()->SetRealAll(Array::of<Variant>({Variant(1), Variant("a"), Variant()}, 0), std::string("V"));
    EXPECT_EQ(v->size1, 1);
    EXPECT_EQ(v->size2, 3);
    EXPECT_EQ(v->TypeOfMatrix, "v");
    EXPECT_EQ(v->Name, "V");
    EXPECT_EQ(layout(v->GetRealAll()), "rank 1 [1..3]");
    EXPECT_EQ(shown(v), "1x3 [1 a <e>]");
    // CopyObjectVariant hands back the receiver itself, not a new object, even when another name
    // is given.
    EXPECT_EQ(v->CopyObjectVariant(std::string("other")), v);

    const auto blank = clsVariant::create();
    blank->Initial_matrix(2, 3, std::string("b"));
    EXPECT_EQ(shown(blank), "2x3 [<e> <e> <e>; <e> <e> <e>]");
    EXPECT_EQ(layout(blank->GetRealAll()), "rank 2 [1..2]x[1..3]");
}

// The five tests over mixed elements; none ever shows a box.
TEST_F(VariantMatrix, ElementTests) {
    const auto z = ObjectRef(clsComplex::create(1, 2));
    // The object is of the complex class but its tag is changed, which is enough for IsComplex to
    // refuse it: the class alone does not count.
    auto forged = clsComplex::create(3, 4);
    forged->TypeOfMatrix = "r";
    const auto nested = ObjectRef(clsVariant::create()->SetRealAll(Array::of<Variant>({Variant(1)})));
    struct Case {
        const char* name;
        Values elements;
        bool isString, isDouble, isLong, isComplex, numeric;
    };
    // The expected values show the rules: a matrix inside makes all five false; empties pass the
    // number tests; a whole value may be a text with blanks, as " 4 "; and plain numbers also pass
    // IsComplex. A reference to no object fails the other four but leaves IsString true, as a
    // complex number does too.
    const Case cases[] = {
        {"number, text, complex number", {Variant(1), Variant("a"), Variant(z)}, true, false, false, false, false},
        {"with a real matrix", {Variant(1), Variant(ObjectRef(realRow({1})))}, false, false, false, false, false},
        {"with a variant matrix", {Variant(nested), Variant(2)}, false, false, false, false, false},
        {"number, numeric text, empty", {Variant(1), Variant("2.5"), Variant()}, true, true, false, true, true},
        {"whole values", {Variant(1), Variant(" 4 "), Variant(-3.0), Variant()}, true, true, true, true, true},
        {"a text", {Variant(1), Variant("a")}, true, false, false, false, false},
        {"complex texts and numbers", {Variant(z), Variant("3+4i"), Variant(2)}, true, false, false, true, false},
        {"a forged complex number", {Variant(ObjectRef(forged))}, true, false, false, false, false},
        {"references to no object", {Variant(ObjectRef()), Variant(1)}, true, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto v = valuesOf(1, c.elements);
        EXPECT_EQ(v->IsString(), c.isString);
        EXPECT_EQ(v->IsDouble(), c.isDouble);
        EXPECT_EQ(v->IsLong(), c.isLong);
        EXPECT_EQ(v->IsComplex(), c.isComplex);
        // FoundUnNumericElements answers true when every element is empty or can be read as a
        // number, so it is compared with the numeric column.
        EXPECT_EQ(v->FoundUnNumericElements(), c.numeric);
    }
    EXPECT_TRUE(boxes.messages.empty());
}

// Real copies library objects on the way in and out; Set_elements_matrix and GetArr keep the very
// reference.
TEST_F(VariantMatrix, ElementAccessCopiesOrSharesObjects) {
    const auto v = clsVariant::create();
    v->Initial_matrix(2, 2);
    const auto m = realRow({1, 2});
    v->Real(1, 1, Variant(ObjectRef(m)));
    v->Set_elements_matrix(2, 1, Variant(ObjectRef(m)));
    v->Real(1, 2, Variant("t"));
    v->Set_elements_matrix(2, 2, Variant(7));
    // Changing the original now separates the two stores: the copy at (1, 1) still reads 1, while
    // (2, 1) holds m itself and follows to 99.
    m->Real(1, 1, 99);

    const auto stored = std::dynamic_pointer_cast<clsMatrix>(v->GetArr(Variant(1), Variant(1)).object());
    ASSERT_NE(stored, nullptr);
    EXPECT_NE(stored, m);
    EXPECT_EQ(stored->Real(1, 1), 1);  // the copy taken on the way in
    EXPECT_EQ(v->GetArr(Variant(2), Variant(1.4)).object(), m);
    // Real copies on reading as well, so readOut carries the current 99 but is a separate object
    // from the one held at (2, 1).
    const auto readOut = std::dynamic_pointer_cast<clsMatrix>(v->Real(2, 1).object());
    ASSERT_NE(readOut, nullptr);
    EXPECT_NE(readOut, m);
    EXPECT_EQ(readOut->Real(1, 1), 99);
    EXPECT_EQ(v->Real(1, 2).text(), "t");
    EXPECT_EQ(v->Real(2, 2).toLong(), 7);
    // A complex number is copied by its own class too.
    v->Real(2, 2, Variant(ObjectRef(clsComplex::create(1, -1))));
    const auto z = asComplex(v->Real(2, 2).object());
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->Image, -1);
    EXPECT_TRUE(boxes.messages.empty());

    // Index tests: a box, an empty read, no write.
    EXPECT_TRUE(v->Real(3, 1).isEmpty());
    v->Real(1, 0, Variant(5));
    v->Set_elements_matrix(0, 1, Variant(5));
    EXPECT_TRUE(v->GetArr(Variant(0.6), Variant(1)).isEmpty());
    // A text that is no number is treated like an index outside, with a box and an empty read
    // rather than an error raised to the caller.
    EXPECT_TRUE(v->GetArr(Variant("x"), Variant(1)).isEmpty());
    EXPECT_EQ(boxes.texts(), std::vector<std::string>(5, "Index exceeds matrix dimensions."));
    EXPECT_EQ(shown(v), "2x2 [<r> t; <r> <z>]");
    const auto row = valuesOf(1, {Variant(1), Variant(2)});
    EXPECT_TRUE(row->Real(2, 1).isEmpty());  // (2, j) of a row is outside, never element j
}

TEST_F(VariantMatrix, TransposeCarriesReferences) {
    const auto m = ObjectRef(realRow({5}));
    const auto v = valuesOf(2, {Variant(1), Variant("b"), Variant(m), Variant(4), Variant(), Variant("f")});
    const auto t = v->Transpose();
    EXPECT_EQ(shown(t), "3x2 [1 4; b <e>; <r> f]");
    // Transposing builds a new matrix around the same objects, so a change made to m is seen
    // through both.
    EXPECT_EQ(t->GetArr(Variant(3), Variant(1)).object(), m);
    EXPECT_EQ(t->TypeOfMatrix, "v");
    EXPECT_EQ(shown(v->CTranspose()), shown(t));
    const auto row = valuesOf(1, {Variant(1), Variant("b")});
    EXPECT_EQ(shown(row->Transpose()), "2x1 [1; b]");
    EXPECT_EQ(layout(row->Transpose()->Transpose()->GetRealAll()), "rank 1 [1..2]");
    EXPECT_EQ(clsVariant::create()->Transpose(), nullptr);
}

TEST_F(VariantMatrix, RedimPreserveAndDestructor) {
    const auto v = valuesOf(1, {Variant(1), Variant("a"), Variant(2.5)});
    v->RedimPreserve(5);
    EXPECT_EQ(shown(v), "1x5 [1 a 2.5 <e> <e>]");
    EXPECT_EQ(layout(v->GetRealAll()), "rank 1 [1..5]");
    EXPECT_EQ(v->TypeOfMatrix, "v");
    const auto m = valuesOf(2, {Variant(1), Variant(2), Variant(3), Variant(4)});
    m->RedimPreserve(1);
    EXPECT_EQ(shown(m), "2x1 [1; 3]");
    // A column count below 1 raises the subscript error before anything is resized, so the matrix
    // stays 2 x 1.
    EXPECT_EQ(testing::errorNumberOf([&] { m->RedimPreserve(0); }), runtime::ErrSubscript);
    EXPECT_EQ(shown(m), "2x1 [1; 3]");

    // An ordinary method here: it replaces every element, numbers too, by a reference to no object
    // and keeps the size, so the matrix can still be read afterwards.
    m->Destructor();
    EXPECT_EQ(shown(m), "2x1 [<0>; <0>]");
    EXPECT_TRUE(m->IsString());
    EXPECT_FALSE(m->IsDouble());
    v->Destructor();
    EXPECT_EQ(shown(v), "1x5 [<0> <0> <0> <0> <0>]");
}

TEST_F(VariantMatrix, CatRefreshVariantAppendsCopies) {
    const auto m = ObjectRef(realRow({1}));
    const auto v = valuesOf(2, {Variant(1), Variant("a"), Variant(2), Variant("b")});
    auto b = valuesOf(2, {Variant(m), Variant(3)});
    // b is taken by reference and set to no object once its column is appended; a b with fewer
    // rows, as below, is refused and left with the caller.
    v->CatRefreshVariant(b);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(shown(v), "2x3 [1 a <r>; 2 b 3]");
    EXPECT_NE(v->GetArr(Variant(1), Variant(3)).object(), m);  // written through Real: a copy
    EXPECT_EQ(v->TypeOfMatrix, "v");

    auto shortB = valuesOf(1, {Variant(9)});
    v->CatRefreshVariant(shortB);
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Index exceeds matrix dimensions."}));
    EXPECT_EQ(shown(v), "2x3 [1 a <r>; 2 b 3]");
    EXPECT_NE(shortB, nullptr);

    auto self = valuesOf(1, {Variant(1), Variant("x")});
    auto alias = self;
    // Both pointers name one matrix, so its two columns are appended once, giving four, and self
    // still holds the result.
    self->CatRefreshVariant(alias);
    EXPECT_EQ(shown(self), "1x4 [1 x 1 x]");
    std::shared_ptr<clsVariant> none;
    // With no object to append, the call returns without touching the matrix.
    self->CatRefreshVariant(none);
    EXPECT_EQ(shown(self), "1x4 [1 x 1 x]");
}

TEST_F(VariantMatrix, RearrangeExchangesLines) {
    const auto m = ObjectRef(realRow({1}));
    const auto v = valuesOf(2, {Variant(1), Variant("b"), Variant(m), Variant(4), Variant(), Variant(-6)});
    v->Rearrange(1, 3, Variant(2));
    EXPECT_EQ(shown(v), "2x3 [<r> b 1; -6 <e> 4]");
    EXPECT_NE(v->GetArr(Variant(1), Variant(1)).object(), m);  // moved through the accessors: a copy
    v->Rearrange(1, 2);
    EXPECT_EQ(shown(v), "2x3 [-6 <e> 4; <r> b 1]");
    // This undoes the row exchange and brings the object back to (1, 1); without it held would
    // come from the number -6, and the pointer comparison below would prove nothing.
    v->Rearrange(2, 1, Variant(1));
    const auto held = v->GetArr(Variant(1), Variant(1)).object();
    v->Rearrange(1, 1);  // a line exchanged with itself still passes through the accessors
    EXPECT_NE(v->GetArr(Variant(1), Variant(1)).object(), held);
    EXPECT_TRUE(boxes.messages.empty());

    const std::string before = shown(v);
    v->Rearrange(1, 4, Variant(2));
    v->Rearrange(0, 1);
    ASSERT_EQ(boxes.messages.size(), 2u);
    EXPECT_EQ(boxes.messages[0].text, "Error using Rearrange\r\n---------------------------\r\nNumber of Columns must be <=Size2 .");
    EXPECT_EQ(boxes.messages[1].text, "Error using Rearrange\r\n---------------------------\r\nNumber of rows must be <=Size1 .");
    EXPECT_EQ(boxes.messages[0].buttons, runtime::MsgButtons::OkCancel);
    EXPECT_EQ(shown(v), before);
    boxes.answers = {MsgAnswer::Cancel};
    EXPECT_THROW(v->Rearrange(3, 1), ProgramEnd);
    EXPECT_EQ(shown(v), before);
}

TEST_F(VariantMatrix, OutMatrixAndNewSize) {
    const auto row = valuesOf(1, {Variant(1), Variant("b"), Variant(3), Variant("d"), Variant(5)});
    EXPECT_EQ(shown(row->OutMatrix(2, 3)), "1x2 [b 3]");
    const auto column = row->Transpose();
    EXPECT_EQ(shown(column->OutMatrix(4, 5)), "2x1 [d; 5]");
    EXPECT_EQ(shown(column->OutMatrix(3, 3)), "1x1 [3]");
    const auto square = valuesOf(2, {Variant(1), Variant("b"), Variant("c"), Variant(4)});
    // A matrix of several rows and columns needs all four bounds; two give a box and no object, as
    // does the bottom row 3 asked of two rows next.
    EXPECT_EQ(square->OutMatrix(2, 3), nullptr);
    EXPECT_EQ(shown(square->OutMatrix(2, 1, 2, 2)), "1x2 [c 4]");
    EXPECT_EQ(square->OutMatrix(1, 1, 3, 2), nullptr);
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Missing two parametrs",
                                                       "Index exceeds matrix dimensions Or Top > Buttom  Or  Left > Right."}));
    boxes.clear();

    // 1 to 6 column by column, reshaped in column order.
    const auto six = clsVariant::create()->SetRealAll(
        byRows<Variant>({1, 2}, {1, 3}, {Variant(1), Variant(3), Variant("5"), Variant(2), Variant(4), Variant(6)}));
    // Column order fills 1, 2, 3 into the first column and 4, 5, 6 into the second.
    EXPECT_EQ(shown(six->NewSizeOfMatrix(3, 2)), "3x2 [1 4; 2 5; 3 6]");
    EXPECT_EQ(shown(six->NewSizeOfMatrix(1, 6)), "1x6 [1 2 3 4 5 6]");
    EXPECT_EQ(layout(six->NewSizeOfMatrix(1, 6)->GetRealAll()), "rank 1 [1..6]");
    EXPECT_TRUE(boxes.messages.empty());
    // 4 * 2 is 8, not 6: after the box the caller still gets an object, a separate matrix with the
    // old shape and contents.
    const auto copy = six->NewSizeOfMatrix(4, 2);
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Parameters Must be as NewSize1*NewSize2=size1*size2"}));
    EXPECT_NE(copy, six);
    EXPECT_EQ(shown(copy), shown(six));
    EXPECT_EQ(clsVariant::create()->NewSizeOfMatrix(1, 1), nullptr);
}

}  // namespace
}  // namespace matrix
