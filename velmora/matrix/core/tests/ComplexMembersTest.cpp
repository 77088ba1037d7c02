// clsComplex's functions, printing and small routines, and the module's numeric routines.
#include <gtest/gtest.h>

#include <cmath>

#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/complexobj/clsMatrixComplex.h"
#include "velmora/matrix/core/NumericRoutines.h"
#include "velmora/matrix/core/clsComplex.h"
#include "velmora/matrix/core/clsString.h"
#include "velmora/matrix/core/tests/MatrixTestSupport.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix {
namespace {

using runtime::Array;
using runtime::ObjectRef;
using runtime::Variant;
using testing::byRows;
using testing::values;

// The library's own pi, 3.14159265358979, is slightly smaller than the nearest double to the true
// value. Expected angles are built from it because they are compared with EXPECT_EQ, and an angle
// built from the true pi would differ in the last digits.
constexpr double P = kLibraryPi;

class ComplexMembers : public testing::MessageTest {};

// The result is null when the variant's object is of another class, so the cast also checks which
// class a routine returned. Use ASSERT_TRUE on it before dereferencing where the class itself is
// under test.
template <class T> std::shared_ptr<T> as(const Variant& v) { return std::dynamic_pointer_cast<T>(v.object()); }

TEST_F(ComplexMembers, FunctionsReturnNewNumbersAndLeaveTheReceiver) {
    const auto z = clsComplex::create(0, 1);
    z->Name = "z";
    const auto r = z->AtanM();
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Singularity in Atan", "Overflow."}));
    EXPECT_EQ(r->Real, 0);
    // The value is half of the 10^305 that stands in for an overflow, with a minus sign. It is
    // written as the same expression so that the comparison can be exact.
    EXPECT_EQ(r->Image, -std::pow(10.0, 305) / 2);
    EXPECT_EQ(r->Name, "");
    EXPECT_EQ(z->Real, 0);
    EXPECT_EQ(z->Image, 1);
    // A second call shows its boxes again: the once-per-call rule is per call.
    z->AtanM();
    // The list is not cleared between the two calls, so the two boxes of the first and the two of
    // the second add up to 4.
    EXPECT_EQ(boxes.messages.size(), 4u);
    EXPECT_EQ(clsComplex::create(3, 4)->AbsM(), 5);
    // (2 + i)^2 = 3 + 4i. The tolerance leaves room for rounding, while the roots from Sqrt_z and
    // Sqrt below are compared exactly.
    const auto s = clsComplex::create(3, 4)->SqrM();
    EXPECT_NEAR(s->Real, 2, 1e-15);
    EXPECT_NEAR(s->Image, 1, 1e-15);
}

TEST_F(ComplexMembers, MatrixToStringScalesBothPartsByOnePower) {
    // The printed text times 10^power gives the number back, up to rounding: 250 prints as 25.00
    // with power 1, and -12345 + 678i as -12.3 + 0.7i with power 3. A field of 3 asks for three
    // digits before the point, so 5 becomes 500 with power -2. The second argument is the number
    // of decimals, four when it is missing. A real part that is not negative starts with a blank
    // where the minus sign would stand.
    const struct { double re, im; Variant field, tol; const char* text; int power; } cases[] = {
        {250, 0, Variant::missing(), Variant(2), " 25.00 + 0.00i", 1},
        {0.004, 0.5, Variant::missing(), Variant(3), " 0.004 + 0.500i", 0},
        {5, 0, Variant(int16_t{3}), Variant::missing(), " 500.0000 + 0.0000i", -2},
        {-12345, 678, Variant::missing(), Variant(1), "-12.3 + 0.7i", 3},
        {3, -0.25, Variant::missing(), Variant(2), " 3.00 - 0.25i", 0},
    };
    for (const auto& c : cases) {
        const auto s = clsComplex::create(c.re, c.im)->MatrixToString(c.field, c.tol);
        EXPECT_EQ(s->size1, 1);
        EXPECT_EQ(s->size2, 1);
        EXPECT_EQ(s->Real(1, 1), c.text) << c.re;
        EXPECT_EQ(s->PowerOfExp.toLong(), c.power) << c.re;
        EXPECT_EQ(s->Name, "");
        EXPECT_EQ(s->TypeOfMatrix, "s");
    }
    // The optional third argument becomes the Name of the result; without it the name is empty, as
    // the loop checks.
    EXPECT_EQ(clsComplex::create(1, 1)->MatrixToString(Variant::missing(), Variant(0), std::string("n"))->Name, "n");
}

TEST_F(ComplexMembers, SmallRoutines) {
    const auto z = clsComplex::create(-1, 0);
    EXPECT_EQ(z->Atan2_z(), 3.14159265358979);
    EXPECT_EQ(clsComplex::create(0, 0)->Atan2_z(), 0);
    EXPECT_EQ(clsComplex::create(0, -2)->Atan2_z(), -P / 2);
    // In the third quadrant the angle is the arctangent of y/x = 1 less the library's pi. The
    // expected value repeats those steps, since -3 * P / 4 could differ in the last bits.
    EXPECT_EQ(clsComplex::create(-1, -1)->Atan2_z(), std::atan(1.0) - P);
    const auto root = clsComplex::create(-4, 0)->Sqrt_z();
    // The real part must be exactly 0. A root taken through the cosine of half the angle would
    // leave a tiny remainder here.
    EXPECT_EQ(root->Real, 0.0);
    EXPECT_EQ(root->Image, 2);
    const auto a = clsComplex::create(1, 2), b = clsComplex::create(3, -5);
    // (1 + 2i)(3 - 5i) = 3 - 5i + 6i + 10 = 13 + i.
    const auto product = a->Mul_z(*b);
    EXPECT_EQ(product->Real, 13);
    EXPECT_EQ(product->Image, 1);
    EXPECT_EQ(a->Minus_z(*b)->Real, -2);
    EXPECT_EQ(a->Minus_z(*b)->Image, 7);
    EXPECT_EQ(a->Plus_z(*b)->Image, -3);
    // Product, difference and sum have all run by now, so these two lines show that neither
    // operand was changed.
    EXPECT_EQ(a->Real, 1);
    EXPECT_EQ(b->Real, 3);
    EXPECT_EQ(a->Angle_z(), 0);
    // Hcos and Hsin work on their argument, not on the number they are called on: the receiver is
    // 1 + 2i, yet the result is cosh 0 = 1.
    EXPECT_EQ(a->Hcos(0), 1);
    EXPECT_NEAR(a->Hsin(1), std::sinh(1.0), 1e-15);
    // Beyond e^709.78 the halves of the sum are still finite; beyond the double range the box.
    EXPECT_NEAR(a->Hcos(710) / 1.1169973830808557e308, 1, 1e-14);
    EXPECT_TRUE(boxes.messages.empty());
    // The substitute for an overflow keeps the sign of the true value, and sinh(-800) is negative.
    EXPECT_EQ(a->Hsin(-800), -std::pow(10.0, 305));
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Overflow."}));
}

TEST_F(ComplexMembers, LogBaseMTakesNumbersTextsAndNumbers) {
    const auto z = clsComplex::create(8, 0);
    EXPECT_NEAR(z->LogBaseM(Variant(2))->Real, 3, 1e-15);
    EXPECT_NEAR(z->LogBaseM(Variant("2"))->Real, 3, 1e-15);
    // The logarithm of -1 to the base 2 is i * pi / ln 2 = 3.1415927i / 0.6931472 = 4.5323601i.
    const auto w = clsComplex::create(-1, 0)->LogBaseM(Variant(ObjectRef(clsComplex::create(2, 0))));
    EXPECT_NEAR(w->Image, 4.5323601, 1e-7);
    EXPECT_TRUE(boxes.messages.empty());
    const auto m = clsMatrix::create();
    m->Initial_matrix(1, 1);
    // A matrix and a text that is not a number are refused alike, with a null result and one box.
    // The list is cleared on each pass so that the second refusal is checked by itself.
    for (const Variant& bad : {Variant(ObjectRef(m)), Variant("x")}) {
        boxes.clear();
        EXPECT_EQ(z->LogBaseM(bad), nullptr);
        EXPECT_EQ(boxes.texts(), (std::vector<std::string>{" Incorrect type of object."}));
    }
}

TEST_F(ComplexMembers, PowerDispatchesOnTheExponent) {
    const auto two = clsComplex::create(2, 0);
    const auto eight = as<clsComplex>(two->Power(Variant(3)));
    EXPECT_NEAR(eight->Real, 8, 1e-14);
    EXPECT_NEAR(as<clsComplex>(two->Power(Variant("3")))->Real, 8, 1e-14);
    // i^i = e^(i * i * pi/2) = e^(-pi/2) = 0.2078796, a real number, so the imaginary part must
    // vanish up to rounding.
    const auto ii = as<clsComplex>(clsComplex::create(0, 1)->Power(Variant(ObjectRef(clsComplex::create(0, 1)))));
    EXPECT_NEAR(ii->Real, 0.2078796, 1e-7);
    EXPECT_NEAR(ii->Image, 0, 1e-15);

    const auto row = clsMatrix::create()->SetRealAll(Array::of(std::vector<double>{1, 2, 3}));
    const auto c = as<clsComplexMatrix>(two->Power(Variant(ObjectRef(row))));
    ASSERT_TRUE(c);
    EXPECT_EQ(testing::layout(c->GetRealAll()), "rank 1 [1..3]");
    // The vector counts from 0, so re[2] is the third element, 2^3.
    const auto re = values<double>(c->GetRealAll());
    EXPECT_NEAR(re[2], 8, 1e-14);

    // Array bounds 0..1 x 0..1: element (1, 1) comes from a(0, 0).
    const auto arr = byRows<double>({0, 1}, {0, 1}, {1, 2, 3, 0});
    const auto fromArray = as<clsComplexMatrix>(two->Power(Variant(arr)));
    // The values 1, 2, 3, 0 fill the array row by row, so a(1, 0) = 3 gives element (2, 1) = 2^3 =
    // 8 and a(1, 1) = 0 gives element (2, 2) = 2^0 = 1.
    EXPECT_NEAR(fromArray->Real(1, 1), 2, 1e-15);
    EXPECT_NEAR(fromArray->Real(2, 1), 8, 1e-14);
    EXPECT_EQ(fromArray->Real(2, 2), 1);

    // Complex and complex-object exponents with equal elements give equal results.
    const auto cm = clsComplexMatrix::create();
    cm->SetComplexAll(byRows<double>({1, 2}, {1, 3}, {1, 2, 3, 4, 5, 6}), byRows<double>({1, 2}, {1, 3}, {0, -1, 2, 0, 1, -3}));
    const auto mc = clsMatrixComplex::create()->CopyObject_C(*cm);
    const auto fromC = as<clsComplexMatrix>(two->Power(Variant(ObjectRef(cm))));
    const auto fromMC = as<clsComplexMatrix>(two->Power(Variant(ObjectRef(mc))));
    // The vectors are compared without a tolerance, so both exponent classes must lead to the same
    // arithmetic, down to the last bit.
    EXPECT_EQ(values<double>(fromC->GetRealAll()), values<double>(fromMC->GetRealAll()));
    EXPECT_EQ(values<double>(fromC->GetImageAll()), values<double>(fromMC->GetImageAll()));
    const auto longs = clsLong::create()->SetRealAll(Array::of(std::vector<int32_t>{2}));
    EXPECT_NEAR(as<clsComplexMatrix>(two->Power(Variant(ObjectRef(longs))))->Real(1, 1), 4, 1e-14);
    EXPECT_TRUE(boxes.messages.empty());

    const auto text = clsString::create();
    text->Initial_matrix(1, 1);
    // A string matrix as exponent gives an Empty variant and no box, whereas the plain text "abc"
    // below gives a box and the number 0.
    EXPECT_TRUE(two->Power(Variant(ObjectRef(text))).isEmpty());
    EXPECT_TRUE(boxes.messages.empty());
    const auto zero = as<clsComplex>(two->Power(Variant("abc")));
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Parametr must be number or cls"}));
    EXPECT_EQ(zero->Real, 0);
    EXPECT_EQ(zero->Image, 0);
}

TEST_F(ComplexMembers, SqrtOfNumbersAndOfEveryClass) {
    EXPECT_EQ(Sqrt(Variant(4)).toDouble(), 2);
    EXPECT_EQ(Sqrt(Variant(0)).toDouble(), 0);
    EXPECT_EQ(Sqrt(Variant("16")).toDouble(), 4);
    const auto i2 = as<clsComplex>(Sqrt(Variant(-4)));
    EXPECT_EQ(i2->Real, 0);
    EXPECT_EQ(i2->Image, 2);
    const auto root = as<clsComplex>(Sqrt(Variant(ObjectRef(clsComplex::create(3, -4)))));
    EXPECT_EQ(root->Real, 2);
    EXPECT_EQ(root->Image, -1);

    const auto real = as<clsMatrix>(Sqrt(Variant(ObjectRef(clsMatrix::create()->SetRealAll(Array::of(std::vector<double>{4, 9}))))));
    ASSERT_TRUE(real);
    EXPECT_EQ(values<double>(real->GetRealAll()), (std::vector<double>{2, 3}));
    // One negative element turns the whole result into a complex matrix: 4 becomes 2 + 0i and -9
    // becomes 0 + 3i. With no negative element, as above, the result stays a clsMatrix.
    const auto mixed = as<clsComplexMatrix>(Sqrt(Variant(ObjectRef(clsMatrix::create()->SetRealAll(Array::of(std::vector<double>{4, -9}))))));
    ASSERT_TRUE(mixed);
    EXPECT_EQ(values<double>(mixed->GetRealAll()), (std::vector<double>{2, 0}));
    EXPECT_EQ(values<double>(mixed->GetImageAll()), (std::vector<double>{0, 3}));

    const auto cm = clsComplexMatrix::create();
    cm->SetComplexAll(Array::of(std::vector<double>{-4, 3}), Array::of(std::vector<double>{0, 4}));
    const auto croot = as<clsComplexMatrix>(Sqrt(Variant(ObjectRef(cm))));
    EXPECT_EQ(values<double>(croot->GetRealAll()), (std::vector<double>{0, 2}));
    EXPECT_EQ(values<double>(croot->GetImageAll()), (std::vector<double>{2, 1}));
    // The root keeps the operand's class, so a clsMatrixComplex comes back as one and not as a
    // clsComplexMatrix.
    const auto mroot = as<clsMatrixComplex>(Sqrt(Variant(ObjectRef(clsMatrixComplex::create()->CopyObject_C(*cm)))));
    ASSERT_TRUE(mroot);
    EXPECT_EQ(values<double>(mroot->GetImageArrAll()), (std::vector<double>{2, 1}));
    // An integer matrix gives Empty without a box, even though its element 4 has an exact root.
    EXPECT_TRUE(Sqrt(Variant(ObjectRef(clsLong::create()->SetRealAll(Array::of(std::vector<int32_t>{4}))))).isEmpty());
    EXPECT_TRUE(boxes.messages.empty());

    // Text that is not a number still returns an object: a matrix whose element (1, 1) is -1,
    // along with the box.
    const auto minusOne = as<clsMatrix>(Sqrt(Variant("abc")));
    // The count is asserted first because the next lines index the list.
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].text, "Error using Sqrt\r\n----------------------\r\nType not option.");
    EXPECT_EQ(boxes.messages[0].buttons, runtime::MsgButtons::OkCancel);
    EXPECT_EQ(boxes.messages[0].icon, runtime::MsgIcon::Exclamation);
    EXPECT_EQ(minusOne->Real(1, 1), -1);
}

TEST_F(ComplexMembers, ComparisonOfSquaredModuli) {
    // The result is the sign of |a + bi|^2 - |c + di|^2, or 0 within the tolerance. The tolerance
    // applies to the squares: 1 and 1.1 differ by 0.21 there, which 0.5 covers, while 2 and 1
    // differ by 3, which exceeds 2.9 although the moduli differ only by 1. In the last row 9e-400
    // is compared with 8e-400, and both would be 0 as doubles.
    const struct { double a, b, c, d; Variant tol; int want; } cases[] = {
        {3, 4, 5, 0, Variant(1e-14), 0}, {1, 1, 1, 0, Variant(1e-14), 1}, {1, 0, 1, 1, Variant::missing(), -1},
        {1, 0, 1.1, 0, Variant(0.5), 0}, {2, 0, 1, 0, Variant(2.9), 1},
        // Squares beyond the double range, or below it, are still compared.
        {2e200, 0, 1e200, 1e200, Variant::missing(), 1}, {1e300, 0, 0, -2e300, Variant(1e-14), -1},
        {1e-200, 0, 2e-200, 0, Variant(0), -1}, {3e-200, 0, 2e-200, 2e-200, Variant(0), 1},
    };
    for (const auto& c : cases) EXPECT_EQ(CompareComplexAbs(c.a, c.b, c.c, c.d, c.tol), c.want);
    const auto cm = clsComplexMatrix::create();
    cm->SetComplexAll(Array::of(std::vector<double>{1, 2}), Array::of(std::vector<double>{3, 4}));
    // The conversion keeps the real parts and drops the imaginary ones; moduli would give the
    // roots of 10 and 20 instead of 1 and 2.
    EXPECT_EQ(values<double>(ComplexMatrixToReal(*cm)->GetRealAll()), (std::vector<double>{1, 2}));
}

}  // namespace
}  // namespace matrix
