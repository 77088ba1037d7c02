/*
 * Checks the value type Variant and the Array it can hold. The Variant tests cover which kinds
 * count as numeric, how conversions round or fail, and that changing a copy leaves its source
 * alone. The Array tests cover bounds, storage order and checked access.
 */
#include "runtime/Variant.h"

#include <gtest/gtest.h>

#include "runtime/Array.h"
#include "runtime/Errors.h"

using namespace runtime;

TEST(Variant, KindsAndNumericTest) {
    EXPECT_EQ(Variant().type(), VarType::Empty);
    EXPECT_EQ(Variant::missing().type(), VarType::Missing);
    EXPECT_EQ(Variant(int16_t{3}).type(), VarType::Integer);
    EXPECT_EQ(Variant(3).type(), VarType::Long);
    // Currency counts ten-thousandths, so 15000 is 1.5.
    EXPECT_EQ(Variant(Currency{15000}).toDouble(), 1.5);
    const struct { Variant v; bool numeric; } cases[] = {
        {Variant(), true},          {Variant(2.5), true},     {Variant("3.5"), true}, {Variant(" 7.25 "), true},
        {Variant(""), false},       {Variant("a"), false},    {Variant::null(), false}, {Variant::missing(), false},
        {Variant(ObjectRef()), false}, {Variant(Array::of<double>({1.0})), false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.v.isNumeric(), c.numeric);
}

TEST(Variant, ConversionsFollowTheRoundingRules) {
    EXPECT_EQ(Variant("3.5").toDouble(), 3.5);
    EXPECT_EQ(Variant().toDouble(), 0.0);
    EXPECT_EQ(Variant(2.5).toInteger(), 2);
    EXPECT_EQ(Variant("40000").toLong(), 40000);
    try {
        Variant(40000.0).toInteger();
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), ErrOverflow);
    }
    // 1e400 is a well-formed number that no double can hold, so it is an overflow and not a type
    // mismatch.
    const struct { const char* text; int error; } refused[] = {{"abc", ErrTypeMismatch}, {"1e400", ErrOverflow}};
    for (const auto& c : refused) {
        try {
            Variant(c.text).toDouble();
            ADD_FAILURE() << c.text;
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), c.error) << c.text;
        }
    }
    // Widened to a double, 0.1f is about 0.100000001; the text must stop at the digits a float
    // carries.
    EXPECT_EQ(Variant(0.1f).toText(), "0.1");
    EXPECT_EQ(Variant(int16_t{-5}).toText(), "-5");
}

TEST(Variant, ArraysAreValuesAndCopyOnWrite) {
    Variant a(Array::of<double>({1.0, 2.0}));
    Variant b = a;
    // b needs storage of its own before this write lands, or a would change as well.
    b.mutableArray().at<double>(1) = 9.0;
    EXPECT_EQ(a.array().at<double>(1), 1.0);
    EXPECT_EQ(b.array().at<double>(1), 9.0);
}

TEST(Array, BoundsAndColumnMajorStorage) {
    Array m(ElemType::Long, Bounds{0, 2}, Bounds{-1, 1});
    EXPECT_EQ(m.rank(), 2);
    EXPECT_EQ(m.size(), 9u);
    EXPECT_EQ(m.lower(2), -1);
    m.set(1, -1, Variant(7));
    m.set(0, 0, Variant("8"));
    // First index runs fastest.
    EXPECT_EQ(m.data<int32_t>()[1], 7);
    // With 3 rows to a column, (1, -1) lies at 1 + 0 * 3 = 1 and (0, 0) at 0 + 1 * 3 = 3.
    EXPECT_EQ(m.data<int32_t>()[3], 8);
    EXPECT_EQ(m.get(0, 0).toLong(), 8);
}

TEST(Array, CheckedAccess) {
    // Lower bound 0 with three elements makes 0 to 2 valid, so -1 and 3 are the nearest indexes
    // outside.
    Array v = Array::of<int16_t>({1, 2, 3}, 0);
    EXPECT_EQ(v.upper(1), 2);
    const struct { int i; } outside[] = {{-1}, {3}};
    for (auto c : outside) {
        try {
            v.get(c.i);
            FAIL();
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), ErrSubscript);
        }
    }
    EXPECT_THROW(v.get(0, 0), Error);       // wrong rank
    EXPECT_THROW(v.at<double>(0), Error);    // wrong element type
    EXPECT_THROW(v.bounds(2), Error);
    EXPECT_THROW(v.set(0, Variant(70000)), Error);  // does not fit 16 bits
    Array bytes(ElemType::Byte, Bounds{1, 1});
    EXPECT_THROW(bytes.set(1, Variant(256)), Error);
}

TEST(Array, EmptyAndMixedElements) {
    // An upper bound one below the lower one gives 0 - 1 + 1 = 0 elements.
    Array none(ElemType::Double, Bounds{1, 0});
    EXPECT_EQ(none.size(), 0u);
    Array mixed(ElemType::Variant, Bounds{1, 2});
    mixed.set(1, Variant("x"));
    mixed.set(2, Variant(3.5));
    EXPECT_EQ(mixed.get(1).text(), "x");
    EXPECT_EQ(mixed.get(2).toDouble(), 3.5);
}
