/*
 * Checks the arithmetic of the complex-object matrix by comparing results element by element with
 * hand-computed values. Typed members are called directly first, then the variant operators, which
 * must lead to the same members. The message boxes shown are compared as well, so a box from one
 * step has to be accounted for before the next comparison. Pointer comparisons show that the
 * receiver keeps its objects and that a complex-object result holds new ones.
 */
#include "velmora/matrix/core/clsString.h"
#include "velmora/matrix/core/tests/ArithmeticTestSupport.h"

namespace matrix::testing {
namespace {

using MatrixComplexArithmetic = MessageTest;
constexpr Z i1{0, 1};

// Copies the pointers, not the numbers, so comparing two such lists tests object identity.
std::vector<ComplexRef> objectsOf(const clsMatrixComplex& m) { return m.elements().values(); }

// Reads row by row, the order in which mcmat and the expected lists are written here.
std::vector<Z> valuesOf(const clsMatrixComplex& m) {
    std::vector<Z> out;
    for (int32_t i = 1; i <= m.size1; ++i)
        for (int32_t j = 1; j <= m.size2; ++j) {
            const ComplexRef z = m.Real(i, j);
            out.emplace_back(z->Real, z->Image);
        }
    return out;
}

TEST_F(MatrixComplexArithmetic, TypedMembersGiveTheComplexMatrixResult) {
    const auto m = mcmat(2, 2, {1. + i1, 2, 3. * i1, -1});
    const auto before = objectsOf(*m);
    expectComplexMatrix(m->PlusR(*rmat(2, 2, {1, 2, 3, 4})), 2, 2, {2. + i1, 4., 3. + 3. * i1, 3.});
    // A 1 x 1 matrix acts as a scalar and is taken from each element.
    expectComplexMatrix(m->MinusL(*lmat(1, 1, {1})), 2, 2, {i1, 1., -1. + 3. * i1, -2.});
    expectComplexMatrix(m->TimesNum(2), 2, 2, {2. + 2. * i1, 4., 6. * i1, -2.});
    // Dividing by i multiplies by -i: 1+i becomes 1-i and 2 becomes -2i.
    expectComplexMatrix(m->RdivideComplexNum(*clsComplex::create(0, 1)), 2, 2, {1. - i1, -2. * i1, 3., i1});
    // Elementwise, never as a matrix product: element (1, 1) is the product of the two (1, 1) elements.
    expectComplexMatrix(m->TimesCArray(complexArray({1, 2}, {1, 2}, {i1, 1, 1, 2})), 2, 2, {-1. + i1, 2., 3. * i1, -2.});
    expectComplexMatrix(m->MtimesRArray(byRows<double>({0, 1}, {0, 0}, {1, 1})), 2, 1, {3. + i1, -1. + 3. * i1});
    // The one-element array starts at index 5; the bound has no effect and its value 1 is added to
    // each element.
    expectComplexMatrix(m->PlusLArray(Array::of<int32_t>({1}, 5)), 2, 2, {2. + i1, 3., 1. + 3. * i1, 0.});
    // The receiver keeps its very objects, with their values.
    EXPECT_EQ(objectsOf(*m), before);
    EXPECT_EQ(valuesOf(*m), (std::vector<Z>{1. + i1, 2., 3. * i1, -1.}));
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(MatrixComplexArithmetic, ComplexObjectOperandGivesNewObjects) {
    const auto a = mcmat(2, 3, {1, i1, 2, 0, 1. + i1, -1});
    const auto b = mcmat(3, 2, {1, 0, 2. * i1, 1, 1, 1. - i1});
    const auto product = a->MtimesMC(*b);
    ASSERT_TRUE(product);
    EXPECT_EQ(product->TypeOfMatrix, "mc");
    EXPECT_EQ(product->Name, "");
    // Element (1, 1) is 1*1 + i*2i + 2*1 = 1, and (1, 2) is 1*0 + i*1 + 2*(1-i) = 2-i.
    EXPECT_EQ(valuesOf(*product), (std::vector<Z>{1., 2. - i1, -3. + 2. * i1, 2. * i1}));
    // New objects matter because elements are held by pointer; a result holding an operand's
    // object would change along with that operand.
    for (const ComplexRef& z : objectsOf(*product)) {
        for (const ComplexRef& other : objectsOf(*a)) EXPECT_NE(z, other);
        for (const ComplexRef& other : objectsOf(*b)) EXPECT_NE(z, other);
    }
    const auto quotient = a->RdivideMC(*mcmat(2, 3, {1, i1, 0, 1, 1, 1}));
    // Only the third divisor is zero: 2 / 0 gives 1e306 and the one divide box, and the other
    // quotients are computed as usual.
    EXPECT_EQ(valuesOf(*quotient), (std::vector<Z>{1., 1., 1e306, 0., 1. + i1, -1.}));
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{divideBox});
}

// No result: the size box once, then no object (also where the product hands back a never-filled
// matrix) and no error.
TEST_F(MatrixComplexArithmetic, SizeMismatchGivesNoObject) {
    const auto m22 = mcmat(2, 2, {1, 2, 3, 4});
    EXPECT_FALSE(m22->PlusMC(*mcmat(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9})));
    // The inner sizes differ, 2 columns against 3 rows.
    EXPECT_FALSE(m22->MtimesMC(*mcmat(3, 2, {1, 2, 3, 4, 5, 6})));
    EXPECT_FALSE(m22->TimesC(*cmat(1, 2, {1, 2})));
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{sizeBox("Plus"), sizeBox("Mtimes"), sizeBox("Times")}));
    boxes.clear();
    EXPECT_FALSE(clsMatrixComplex::create()->PlusNum(1));  // a receiver without elements
    EXPECT_TRUE(boxes.messages.empty());
}

// The operators: each kind reaches its member; a complex-object operand gives a complex-object
// matrix, every other kind a complex matrix; Times of a number is the scaling of MtimesNum.
TEST_F(MatrixComplexArithmetic, DispatchSendsEachKindToItsMember) {
    // The first element is 1, so each expected value in the table is 1 minus the operand's first
    // element.
    const auto m = mcmat(1, 2, {1, i1});
    const std::vector<std::tuple<Variant, std::string, Z>> rows = {
        {Variant(runtime::ObjectRef(clsComplex::create(0, 1))), "c", 1. - i1},
        {Variant(runtime::ObjectRef(rmat(1, 1, {2}))), "c", -1.},
        {Variant(runtime::ObjectRef(lmat(1, 2, {1, 2}))), "c", 0.},
        {Variant(runtime::ObjectRef(cmat(1, 2, {i1, 0}))), "c", 1. - i1},
        {Variant(runtime::ObjectRef(mcmat(1, 1, {1}))), "mc", 0.},
        {Variant(Array::of<double>({1, 1})), "c", 0.},
        {Variant(Array::of<double>({0.5, 0.5})), "c", 0.5},
        {Variant(Array::of<std::string>({"1+1i", "0"})), "c", -i1},
        {Variant("3"), "c", -2.},
    };
    for (const auto& [operand, tag, first] : rows) {
        const Variant result = m->Minus(operand);
        ASSERT_TRUE(result.isObject() && result.object());
        const auto object = std::dynamic_pointer_cast<MatrixObject>(result.object());
        EXPECT_EQ(object->TypeOfMatrix, tag);
        if (tag == "c") {
            const auto c = std::dynamic_pointer_cast<clsComplexMatrix>(object);
            EXPECT_EQ(Z(c->Real(1, 1), c->Image(1, 1)), first);
        } else {
            EXPECT_EQ(valuesOf(*std::dynamic_pointer_cast<clsMatrixComplex>(object)).front(), first);
        }
    }
    const auto doubled = std::dynamic_pointer_cast<clsComplexMatrix>(m->Times(Variant(2.0)).object());
    expectComplexMatrix(doubled, 1, 2, {2., 2. * i1});
    // A 1 x 2 row times a 2 x 1 column gives the single element 1*1 + i*1 = 1+i.
    expectComplexMatrix(std::dynamic_pointer_cast<clsComplexMatrix>(m->MTimes(Variant(byRows<double>({0, 1}, {0, 0}, {1, 1}))).object()),
                        1, 1, {1. + i1});
    EXPECT_TRUE(boxes.messages.empty());

    auto text = clsString::create();
    text->SetRealAll(Array::of<std::string>({"a"}));
    EXPECT_TRUE(m->Rdivide(Variant(runtime::ObjectRef(text))).isEmpty());
    EXPECT_TRUE(m->Plus(Variant(Array::of<std::string>({"x"}))).isEmpty());
    // The two failing calls show one box between them, though both give an empty variant.
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{incorrectTypeBox});
}

}  // namespace
}  // namespace matrix::testing
