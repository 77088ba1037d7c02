/*
 * Checks how classifyOperand turns a loosely typed Variant into one alternative of Operand, and
 * how dispatchOperand passes that alternative on to a visitor. A table compares the suffix of the
 * chosen alternative and the message boxes shown for one operand after another. A second test
 * opens the alternatives with std::get to see the converted contents, and a third watches which
 * visitor overload runs and what comes back. The recorded boxes outlast a single call, so the
 * table clears them before each case.
 */
#include "velmora/matrix/core/Operand.h"

#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/complexobj/clsMatrixComplex.h"
#include "velmora/matrix/core/clsString.h"
#include "velmora/matrix/core/clsVariant.h"
#include "velmora/matrix/core/tests/MatrixTestSupport.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix::testing {
namespace {

using Classification = MessageTest;

// The matrix has to be filled before use: the table below expects an unfilled clsMatrix, whose tag
// is still empty, to be refused.
runtime::ObjectRef filledComplexMatrix() {
    auto c = clsComplexMatrix::create();
    c->SetComplexAll(Array::of<double>({1}), Array::of<double>({2}));
    return c;
}

TEST_F(Classification, Table) {
    // Class and tag disagree in both objects: a clsLong tagged "r" and a clsComplex tagged "c".
    // Both must be refused, so neither the class nor the tag may decide the kind alone.
    auto forged = clsLong::create()->SetRealAll(Array::of<int32_t>({1}));
    forged->TypeOfMatrix = "r";
    auto retaggedNumber = clsComplex::create();
    retaggedNumber->TypeOfMatrix = "c";
    const char* refusedBox = "Incorrect type of object";
    struct Case {
        const char* name;
        Variant operand;
        const char* suffix;
        const char* box;  // the one box shown, or nullptr
    };
    // Refusals come in two forms. A single value or object that does not fit gives suffix "" and
    // one box, while an array that does not fit gives suffix "" silently. Arrays of doubles become
    // LArray when every element is a whole number within 32 bits: {1.0, 2.0} does, but 3e9 lies
    // above 2147483647 and turns {1.0, 3e9} into an RArray.
    const Case cases[] = {
        {"complex number", runtime::ObjectRef(clsComplex::create(1, 2)), "ComplexNum", nullptr},
        {"real matrix", runtime::ObjectRef(clsMatrix::create()->SetRealAll(Array::of<double>({1}))), "R", nullptr},
        {"integer matrix", runtime::ObjectRef(clsLong::create()->SetRealAll(Array::of<int32_t>({1}))), "L", nullptr},
        {"complex matrix", filledComplexMatrix(), "C", nullptr},
        {"complex-object matrix", runtime::ObjectRef(clsMatrixComplex::create()->SetRealAll(Array::of<runtime::ObjectRef>({clsComplex::create()}))), "MC", nullptr},
        {"text matrix", runtime::ObjectRef(clsString::create()->SetRealAll(Array::of<std::string>({"a"}))), "", refusedBox},
        {"variant matrix", runtime::ObjectRef(clsVariant::create()->SetRealAll(Array::of<Variant>({Variant(1)}))), "", refusedBox},
        {"forged tag", runtime::ObjectRef(forged), "", refusedBox},
        {"number tagged as a matrix", runtime::ObjectRef(retaggedNumber), "", refusedBox},
        {"unfilled matrix (empty tag)", runtime::ObjectRef(clsMatrix::create()), "", refusedBox},
        {"no object", runtime::ObjectRef(), "", refusedBox},
        {"whole doubles", Array::of<double>({1.0, 2.0}), "LArray", nullptr},
        {"whole numbers beyond 32 bits", Array::of<double>({1.0, 3e9}), "RArray", nullptr},
        {"fractions", Array::of<double>({0.5, 1.5}), "RArray", nullptr},
        {"integers", Array::of<int32_t>({1, 2}), "LArray", nullptr},
        {"numeric texts", Array::of<std::string>({"1", "2.5"}), "RArray", nullptr},
        {"complex texts and numbers", Array::of<Variant>({Variant("3-2i"), Variant(4)}), "CArray", nullptr},
        {"complex objects", Array::of<runtime::ObjectRef>({clsComplex::create(1, 1)}), "CArray", nullptr},
        {"texts that are no numbers", Array::of<std::string>({"a", "b"}), "", nullptr},
        {"complex-looking text without a value", Array::of<std::string>({"3++4i"}), "", nullptr},
        {"a matrix among the elements", Array::of<Variant>({Variant(filledComplexMatrix())}), "", nullptr},
        {"array without elements", Array::of<double>({}), "", nullptr},
        {"number", Variant(2.5), "Num", nullptr},
        {"numeric text", Variant("3.5"), "Num", nullptr},
        {"empty", Variant(), "Num", nullptr},
        {"text", Variant("abc"), "", refusedBox},
        {"empty text", Variant(""), "", refusedBox},
        {"missing", Variant::missing(), "", refusedBox},
        {"null", Variant::null(), "", refusedBox},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        EXPECT_STREQ(operandSuffix(classifyOperand(c.operand)), c.suffix);
        // The whole list is compared, so an unexpected box fails an accepted operand and a second
        // box fails a refused one.
        EXPECT_EQ(boxes.texts(), c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
    }
}

TEST_F(Classification, OperandsReachTheirVariantConverted) {
    // The first two lists are the bounds of the two dimensions, rows 0 to 1 and a single column
    // -1. Conversion from double to Long must keep these bounds, not move them to 1.
    const Operand whole = classifyOperand(byRows<double>({0, 1}, {-1, -1}, {2.0, -3.0}));
    const auto& longs = std::get<LongArray>(whole).values;
    EXPECT_EQ(longs.elemType(), runtime::ElemType::Long);
    EXPECT_EQ(layout(longs), "rank 2 [0..1]x[-1..-1]");
    EXPECT_EQ(values<int32_t>(Variant(longs)), (std::vector<int32_t>{2, -3}));

    // The last argument is the lower bound, so two elements occupy indices 3 and 4. The blanks
    // around 2.5 must not stop the text from being read as a number.
    const Operand reals = classifyOperand(Array::of<std::string>({"1", " 2.5 "}, 3));
    const auto& doubles = std::get<RealArray>(reals).values;
    EXPECT_EQ(layout(doubles), "rank 1 [3..4]");
    EXPECT_EQ(values<double>(Variant(doubles)), (std::vector<double>{1, 2.5}));

    // Three kinds of element end up as complex objects in one array: an existing clsComplex is
    // taken over by reference, while the text and the plain number are turned into objects, 4
    // becoming one with real part 4.
    const auto z = clsComplex::create(1, 1);
    const Operand complexes = classifyOperand(Array::of<Variant>({Variant(runtime::ObjectRef(z)), Variant("3-2i"), Variant(4)}));
    const auto& numbers = std::get<ComplexArray>(complexes).values;
    EXPECT_EQ(numbers.at<runtime::ObjectRef>(1), z);  // the object itself
    const auto parsed = asComplex(numbers.at<runtime::ObjectRef>(2));
    EXPECT_EQ(parsed->Real, 3);
    EXPECT_EQ(parsed->Image, -2);
    EXPECT_EQ(asComplex(numbers.at<runtime::ObjectRef>(3))->Real, 4);

    EXPECT_EQ(std::get<double>(classifyOperand(Variant("3.5"))), 3.5);
    EXPECT_EQ(std::get<double>(classifyOperand(Variant())), 0.0);
}

TEST_F(Classification, DispatchCallsTheTypedVariantAndPassesItsResultOn) {
    auto result = clsMatrix::create()->SetRealAll(Array::of<double>({7}));
    std::string called;
    // The overloads must share one return type, hence the empty RealRef where there is no result.
    // The generic overload takes the alternatives without an overload of their own and would show
    // up as "other".
    const auto visitor = Overloaded{
        [&](const ComplexRef&) { called = "ComplexNum"; return RealRef(); },
        [&](double a) { called = "Num " + std::to_string(static_cast<int>(a)); return result; },
        [&](const auto&) { called = "other"; return RealRef(); },
    };
    const Variant fromNumber = dispatchOperand(Variant("2"), visitor);
    EXPECT_EQ(called, "Num 2");
    EXPECT_EQ(fromNumber.object(), result);
    const Variant fromComplex = dispatchOperand(Variant(runtime::ObjectRef(clsComplex::create())), visitor);
    EXPECT_EQ(called, "ComplexNum");
    // A visitor that returns a null reference still yields a Variant of object kind; this differs
    // from the empty Variant that a refused operand gives below.
    EXPECT_TRUE(fromComplex.isObject());
    EXPECT_EQ(fromComplex.object(), nullptr);  // the variant gave no object
    // Cleared first, so that an empty string afterwards proves that no overload ran for the
    // refused text.
    called.clear();
    EXPECT_TRUE(dispatchOperand(Variant("abc"), visitor).isEmpty());
    EXPECT_EQ(called, "");
}

}  // namespace
}  // namespace matrix::testing
