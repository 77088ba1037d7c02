#include "velmora/matrix/core/ComplexMath.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <map>
#include <string>

#include "velmora/matrix/core/tests/MatrixTestSupport.h"

namespace matrix {
namespace {

using Kernel = Cx (*)(Cx, CallMessages&);

const std::map<std::string, Kernel>& kernels() {
    static const std::map<std::string, Kernel> k = {
        {"SinM", cx::SinM},     {"AsinM", cx::AsinM},   {"SinhM", cx::SinhM},   {"AsinhM", cx::AsinhM},
        {"CosM", cx::CosM},     {"AcosM", cx::AcosM},   {"CoshM", cx::CoshM},   {"AcoshM", cx::AcoshM},
        {"TanM", cx::TanM},     {"AtanM", cx::AtanM},   {"TanhM", cx::TanhM},   {"AtanhM", cx::AtanhM},
        {"CotM", cx::CotM},     {"AcotM", cx::AcotM},   {"CothM", cx::CothM},   {"AcothM", cx::AcothM},
        {"SecM", cx::SecM},     {"AsecM", cx::AsecM},   {"SechM", cx::SechM},   {"AsechM", cx::AsechM},
        {"CscM", cx::CscM},     {"AcscM", cx::AcscM},   {"CschM", cx::CschM},   {"AcschM", cx::AcschM},
        {"LogM", cx::LogM},     {"Log2M", cx::Log2M},   {"Log10M", cx::Log10M}, {"ExpM", cx::ExpM}};
    return k;
}

struct Reference {
    const char* f;
    double re, im, wantRe, wantIm;
};
const Reference kReference[] = {
#include "velmora/matrix/core/tests/ComplexReferenceValues.inc"
};
struct NearOneValue {
    const char* f;
    double x, want;
};
#include "velmora/matrix/core/tests/EdgeReferenceValues.inc"

constexpr double P = kLibraryPi;

class ComplexMath : public testing::MessageTest {
protected:
    Cx call(const std::string& f, Cx z) {
        CallMessages messages;
        return kernels().at(f)(z, messages);
    }
};

// Every function against values worked at 700 digits from its defining formula: arguments in every
// quadrant, on the branch cuts, tiny, huge, in the half plane where the direct formula cancels,
// and imaginary parts of 100 and more in the quotient functions. The library's pi lies 3e-15
// below the true one, which bounds the agreement.
TEST_F(ComplexMath, AgreesWithHighPrecisionValues) {
    for (const auto& r : kReference) {
        const Cx got = call(r.f, {r.re, r.im});
        const double size = std::hypot(r.wantRe, r.wantIm);
        const double error = std::hypot(got.re - r.wantRe, got.im - r.wantIm);
        EXPECT_LE(error, 1e-13 * (size > 0 ? size : 1))
            << r.f << "(" << r.re << ", " << r.im << ") = " << got.re << " + " << got.im << "i";
    }
    EXPECT_TRUE(boxes.messages.empty());
}

// On the real axis next to 1 and -1 the inverse functions vanish in one part, which the direct
// formulas lose to cancellation (1 - x^2, a logarithm of a number next to 1, a reciprocal rounded
// before the difference from 1 is taken): that part is kept to a couple of units in its last
// place. Its sign on the cut is the library's own and is checked with the cuts.
TEST_F(ComplexMath, InverseFunctionsKeepTheirVanishingPartNextToOne) {
    for (const auto& r : kNearOne) {
        const Cx got = call(r.f, {r.x, 0});
        const bool imaginary = std::string(r.f) == "AsinM" || std::string(r.f) == "AcosM" ||
                               std::string(r.f) == "AsecM" || std::string(r.f) == "AcscM";
        EXPECT_NEAR(std::fabs(imaginary ? got.im : got.re), r.want, 2 * DBL_EPSILON * r.want)
            << r.f << "(" << r.x << ") = " << got.re << " + " << got.im << "i";
    }
    EXPECT_TRUE(boxes.messages.empty());
}

// Tiny arguments, where e^t - e^-t cancels to nothing and the squares of the parts underflow, and
// huge ones, where the exponential's part is far beyond 100: every part to a few units in its last
// place (a part below the double range is 0 or below it).
TEST_F(ComplexMath, QuotientAndDirectFunctionsOfTinyAndHugeArguments) {
    for (const auto& r : kTinyAndHuge) {
        const Cx got = call(r.f, {r.re, r.im});
        EXPECT_NEAR(got.re, r.wantRe, 4 * DBL_EPSILON * std::fabs(r.wantRe) + DBL_MIN)
            << r.f << "(" << r.re << ", " << r.im << ")";
        EXPECT_NEAR(got.im, r.wantIm, 4 * DBL_EPSILON * std::fabs(r.wantIm) + DBL_MIN)
            << r.f << "(" << r.re << ", " << r.im << ")";
    }
    EXPECT_TRUE(boxes.messages.empty());
}

// Next to 0 (and so at the reciprocals of huge arguments) acos and acosh keep the part that
// vanishes there, Im acos z = -Im asin z and Re acosh z = |Im asin z|, and stay on their side of
// the cut although 2ab underflows or 1/z has a part below the double range.
TEST_F(ComplexMath, InverseFunctionsKeepTheirSideAndVanishingPartNextToZero) {
    const double t100 = 1e100, t161 = 1e161, t162 = 1e162, t300 = 1e300;
    const double halfPi = 2 * std::atan(1.0);  // acos's angle from its logarithm, not the library's pi
    const struct { const char* f; Cx z, want; } cases[] = {
        {"AcoshM", {1e-161, -1e-161}, {1e-161, -P / 2}},
        {"AcoshM", {1e-162, -1e-162}, {1e-162, -P / 2}},
        {"AcoshM", {1e-162, 1e-162}, {1e-162, P / 2}},
        {"AcoshM", {-1e-162, 1e-162}, {-1e-162, -P / 2}},
        {"AcoshM", {3e-9, -4e-9}, {4e-9, -(P / 2 - 3e-9)}},
        {"AsechM", {0.6 * t100, 0.8 * t100}, {0.8 / t100, -P / 2}},
        {"AsechM", {0.6 * t161, 0.8 * t161}, {0.8 / t161, -P / 2}},
        {"AsechM", {0.6 * t162, 0.8 * t162}, {0.8 / t162, -P / 2}},
        {"AsechM", {0.6 * t300, 0.8 * t300}, {0.8 / t300, -P / 2}},
        {"AsechM", {1e300, 1e-300}, {0, -P / 2}},     // 1/z = 1e-300 - 1e-900i
        {"AsechM", {1e200, 1e300}, {1e-300, -P / 2}},  // 1/z = 1e-400 - 1e-300i
        {"AcosM", {1e-200, 1e-200}, {halfPi, -1e-200}},
        {"AsecM", {0.6 * t300, 0.8 * t300}, {halfPi, 0.8 / t300}},
    };
    for (const auto& c : cases) {
        const Cx got = call(c.f, c.z);
        const auto where = [&] { return ::testing::Message() << c.f << "(" << c.z.re << ", " << c.z.im << ")"; };
        EXPECT_NEAR(got.re, c.want.re, 4 * DBL_EPSILON * std::fabs(c.want.re)) << where();
        EXPECT_NEAR(got.im, c.want.im, 4 * DBL_EPSILON * std::fabs(c.want.im)) << where();
    }
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(ComplexMath, Atan2UsesTheLibraryPiAndTreatsSignedZerosAlike) {
    EXPECT_EQ(P, 3.14159265358979);
    EXPECT_EQ(std::nextafter(std::nextafter(P, 4.0), 4.0), P + 2 * 4.440892098500626e-16);
    const struct { double y, x, want; } cases[] = {
        {0, 0, 0}, {0, 5, 0}, {-0.0, 3, 0}, {0, -1, P}, {-0.0, -1, P}, {1, 0, P / 2}, {-2, 0, -P / 2},
        {1, -1, std::atan(-1.0) + P}, {-1, -1, std::atan(1.0) - P}, {-1, 1, std::atan(-1.0)},
    };
    for (const auto& c : cases) EXPECT_EQ(Atan2(c.y, c.x), c.want) << c.y << ", " << c.x;
}

// Guards, messages and substitutes, compared to the last bit.
// On a branch cut a zero part of either sign gives one value (the library's angle treats -0 as 0):
// the side of the cut is that of +0 for every inverse function.
TEST_F(ComplexMath, SignedZerosOnTheBranchCutsGiveOneValue) {
    const struct { const char* f; double a, b; } cuts[] = {
        {"AsinM", 2, 0}, {"AsinM", -3, 0}, {"AcosM", 2, 0}, {"AcosM", -3, 0}, {"AsinhM", 0, 2}, {"AsinhM", 0, -3},
        {"AcoshM", 0.5, 0}, {"AcoshM", -2, 0}, {"AtanM", 0, 2}, {"AtanM", 0, -3}, {"AtanhM", 2, 0}, {"AtanhM", -3, 0},
        {"AcotM", 0, 0.5}, {"AcothM", 0.5, 0}, {"AsecM", 0.5, 0}, {"AcscM", -0.5, 0}, {"AsechM", -0.5, 0},
        {"AcschM", 0, 0.5}, {"LogM", -2, 0}, {"SqrM", -2, 0},
    };
    for (const auto& c : cuts) {
        const bool onImaginaryAxis = c.a == 0;
        const Cx plus = std::string(c.f) == "SqrM" ? cx::SqrM({c.a, c.b}) : call(c.f, {c.a, c.b});
        const Cx minusZero = onImaginaryAxis ? Cx{-0.0, c.b} : Cx{c.a, -0.0};
        const Cx minus = std::string(c.f) == "SqrM" ? cx::SqrM(minusZero) : call(c.f, minusZero);
        EXPECT_EQ(plus, minus) << c.f << "(" << c.a << ", " << c.b << ")";
    }
    EXPECT_EQ(call("LogM", {-2, -0.0}).im, P);
}

TEST_F(ComplexMath, GuardsShowTheirBoxOnceAndGiveTheirSubstitute) {
    const double e305 = std::pow(10.0, 305), e306 = std::pow(10.0, 306), e304 = e305 / 2;
    const struct { const char* f; Cx z; std::vector<std::string> boxes; Cx want; } cases[] = {
        {"SinM", {0, 709.5}, {"Overflow"}, {e305, e305}},
        {"SinhM", {-710, 0}, {"Overflow"}, {e305, e305}},
        {"CosM", {1, -800}, {"Overflow"}, {e305, e305}},
        {"CoshM", {709.01, 2}, {"Overflow"}, {e305, e305}},
        {"TanM", {0, 0}, {}, {0, 0}},
        {"TanhM", {0, 0}, {}, {0, 0}},
        {"CotM", {0, 0}, {"Divide by zero."}, {e305, 0}},
        {"CothM", {0, 0}, {"Divide by zero."}, {e306, e306}},
        {"CscM", {0, 0}, {"Divide by Zero."}, {e306, e306}},
        {"CschM", {0, 0}, {}, {e305, e305}},
        {"AtanM", {0, 1}, {"Singularity in Atan", "Overflow."}, {0, -e304}},
        {"AtanM", {0, -1}, {"Log of zero."}, {0, -e306 / 2}},
        {"AtanhM", {1, 0}, {"Singularity in Atanh", "Overflow."}, {-e304, 0}},
        {"AcothM", {1, 0}, {"Divide by zero.", "Overflow."}, {-e304, 0}},
        {"AcotM", {0, 1}, {"Singularity in Acot.", "Overflow."}, {0, -e304}},
        {"AcotM", {0, -1}, {"Singularity in Acot.", "Overflow."}, {0, -e304}},
        {"AsecM", {0, 0}, {"Divide by zero."}, {e306, -e306}},
        {"AcscM", {0, 0}, {"Divide by zero."}, {e306, e306}},
        {"AsechM", {0, 0}, {}, {e305, e305}},
        {"AcschM", {0, 0}, {"Overflow."}, {-e305, 0}},
        {"LogM", {0, 0}, {"Log of zero."}, {-e306, 0}},
        {"LogM", {2e153, 0}, {"Overflow."}, {-e305, 0}},
        {"LogM", {0, 2e153}, {"Overflow."}, {-e305, 0}},
        {"Log2M", {0, 0}, {"Log of zero."}, {-e306, 0}},
        {"Log10M", {0, 0}, {"Log of zero."}, {-e306, 0}},
        {"ExpM", {709.5, 0}, {"Overflow."}, {e305, e305}},
        {"ExpM", {-1000, 1}, {}, {0, 0}},
    };
    for (const auto& c : cases) {
        boxes.clear();
        const Cx got = call(c.f, c.z);
        EXPECT_EQ(boxes.texts(), c.boxes) << c.f << "(" << c.z.re << ", " << c.z.im << ")";
        EXPECT_EQ(got.re, c.want.re) << c.f << "(" << c.z.re << ", " << c.z.im << ")";
        EXPECT_EQ(got.im, c.want.im) << c.f << "(" << c.z.re << ", " << c.z.im << ")";
    }
}

TEST_F(ComplexMath, BoundariesOfTheGuardsStillCompute) {
    EXPECT_LT(call("SinM", {0, 709}).im, 1e308);
    EXPECT_NEAR(call("ExpM", {709, 0}).re / 8.218407461554972e307, 1, 1e-15);
    EXPECT_NEAR(call("LogM", {1e153, 0}).re, 352.29551922808901, 1e-12);
    // The logarithm's guard compares signed parts: a large negative part has the true value.
    EXPECT_NEAR(call("LogM", {-1e200, 0}).re, 460.51701859880914, 1e-12);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(ComplexMath, OneCallShowsEachTextOnce) {
    CallMessages messages;
    for (int k = 0; k < 3; ++k) cx::CotM({0, 0}, messages);
    cx::LogM({0, 0}, messages);
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Divide by zero.", "Log of zero."}));
}

TEST_F(ComplexMath, AnElementLoopWarnsOnceInRowOrderAtItsEnd) {
    LoopWarnings warnings;
    LoopMessages messages(warnings);
    messages.position = 3;
    cx::CotM({0, 0}, messages);
    messages.position = 1;
    cx::LogM({0, 0}, messages);
    messages.position = 5;
    cx::CotM({0, 0}, messages);
    EXPECT_TRUE(boxes.messages.empty());
    warnings.show();
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Log of zero.", "Divide by zero."}));
}

TEST_F(ComplexMath, WorkedValuesOfTheLibrary) {
    const auto near = [&](const char* f, Cx z, Cx want, double tol) {
        const Cx got = call(f, z);
        EXPECT_NEAR(got.re, want.re, tol) << f;
        EXPECT_NEAR(got.im, want.im, tol) << f;
    };
    near("TanM", {1, 1}, {0.2717526, 1.0839233}, 1e-7);
    near("AsinM", {2, 0}, {1.5707963, -1.3169579}, 1e-7);
    near("AsinM", {1, 1}, {0.6662394, 1.0612751}, 1e-7);
    near("AcoshM", {0.5, 0}, {0, 1.0471976}, 1e-7);
    near("AtanhM", {2, 0}, {0.5493061, 1.5707963}, 1e-7);
    near("Log2M", {-8, 0}, {3, 4.5323601}, 1e-7);
    EXPECT_EQ(call("LogM", {1, 0}), (Cx{0, 0}));
    EXPECT_EQ(call("LogM", {-1, 0}), (Cx{0, P}));
    EXPECT_EQ(call("LogM", {0, 1}), (Cx{0, P / 2}));
    EXPECT_EQ(call("Log2M", {8, 0}).re, 3);
    EXPECT_EQ(call("Log10M", {100, 0}).re, 2);
    // Quotient functions keep the formula below 100 and give the true value from 100 on.
    EXPECT_EQ(call("TanM", {1, 25}).im, 1.0);
    EXPECT_NEAR(call("TanM", {1, 250}).re / (2 * std::sin(2.0) * std::exp(-500.0)), 1, 1e-14);
}

TEST_F(ComplexMath, RootsAndModulus) {
    EXPECT_EQ(cx::rootHalfAngle({-4, 0}), (Cx{0, 2}));
    EXPECT_EQ(cx::rootHalfAngle({3, 4}), (Cx{2, 1}));
    EXPECT_EQ(cx::rootHalfAngle({3, -4}), (Cx{2, -1}));
    const Cx polar = cx::rootPolar({3, 4});
    EXPECT_NEAR(polar.re, 2, 1e-15);
    EXPECT_NEAR(polar.im, 1, 1e-15);
    EXPECT_EQ(modulus(3, 4), 5);
    // Parts whose squares leave the double range.
    EXPECT_NEAR(modulus(3e200, 4e200) / 5e200, 1, 1e-15);
    EXPECT_NEAR(modulus(3e-200, -4e-200) / 5e-200, 1, 1e-15);
    const Cx big = cx::rootHalfAngle({-1e300, 1e300});
    EXPECT_TRUE(std::isfinite(big.re) && std::isfinite(big.im));
    CallMessages messages;
    EXPECT_EQ(cx::AbsM({1.5e308, 1.5e308}, messages), std::pow(10.0, 305));
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Overflow."}));
}

TEST_F(ComplexMath, LogarithmToABase) {
    CallMessages m;
    const Cx l = cx::LogBaseReal({8, 0}, 2, m);
    EXPECT_NEAR(l.re, 3, 1e-15);
    EXPECT_EQ(l.im, 0);
    const Cx c = cx::LogBaseComplex({-1, 0}, {2, 0}, m);
    EXPECT_NEAR(c.re, 0, 1e-15);
    EXPECT_NEAR(c.im, 4.5323601, 1e-7);
    // A negative base is the complex base (base, 0).
    const Cx neg = cx::LogBaseReal({4, 0}, -2, m);
    const Cx same = cx::LogBaseComplex({4, 0}, {-2, 0}, m);
    EXPECT_EQ(neg, same);
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_EQ(cx::LogBaseReal({5, 0}, 1, m), (Cx{std::pow(10.0, 306), 0}));
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Divide by zero."}));
}

TEST_F(ComplexMath, PowerOfZeroAndBeyondTheRange) {
    CallMessages m;
    const cx::PowerOf zero({0, 0});
    EXPECT_EQ(zero(0, 0, m), (Cx{1, 0}));
    EXPECT_EQ(zero(2.5, -1, m), (Cx{0, 0}));
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_EQ(zero(-1, 0, m), (Cx{std::pow(10.0, 306), 0}));
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Divide by zero."}));
    boxes.clear();
    const cx::PowerOf ten({10, 0});
    CallMessages m2;
    // 10^308.2 is finite although e^(X.re) alone is not; 10^400 is not.
    EXPECT_NEAR(ten(308.2, 0, m2).re / 1.5848931924611e308, 1, 1e-12);
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_EQ(ten(400, 0, m2), (Cx{std::pow(10.0, 305), 0}));
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Overflow."}));
    const Cx root = cx::PowerOf({-1, 0})(0.5, 0, m2);
    EXPECT_NEAR(root.re, 0, 1e-14);
    EXPECT_NEAR(root.im, 1, 1e-15);
}

}  // namespace
}  // namespace matrix
