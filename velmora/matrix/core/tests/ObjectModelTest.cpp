// The object model across the classes: every builder obeys the one-row rule and the filling rule
// whatever the lower bounds of its input, and the conversions carry every element across.
#include <functional>
#include <memory>

#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/complexobj/clsMatrixComplex.h"
#include "velmora/matrix/core/ArrayServices.h"
#include "velmora/matrix/core/Operand.h"
#include "velmora/matrix/core/clsString.h"
#include "velmora/matrix/core/clsVariant.h"
#include "velmora/matrix/core/tests/MatrixTestSupport.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix::testing {
namespace {

// The source arrays: whole numbers, so that every class can hold them exactly.
struct Source {
    // Used with the builder's name in the failure trace, since one assertion serves all
    // combinations.
    const char* name;
    Array values;
    int32_t rows, cols;  // the matrix it must give
};

// The lower bounds lie below, at and above 1, while the matrix must in all cases count from 1. The
// one-row grids arrive with rank 2 and must still end as rank 1; the 3 x 1 column must keep rank
// 2.
std::vector<Source> sources() {
    return {
        {"row with lower bound 0", Array::of<double>({1, 2, 3}, 0), 1, 3},
        {"row with lower bound -5", Array::of<double>({4, 5}, -5), 1, 2},
        {"one-row grid at (0, 5)", byRows<double>({0, 0}, {5, 7}, {1, 2, 3}), 1, 3},
        {"1 x 1 grid", byRows<double>({1, 1}, {1, 1}, {7}), 1, 1},
        {"column at (-1, 2)", byRows<double>({-1, 1}, {2, 2}, {1, 2, 3}), 3, 1},
        {"2 x 3 grid at (0, 5)", byRows<double>({0, 1}, {5, 7}, {1, 2, 3, 4, 5, 6}), 2, 3},
        {"2 x 3 grid at (1, 1)", byRows<double>({1, 2}, {1, 3}, {1, 2, 3, 4, 5, 6}), 2, 3},
    };
}

// Works on the elements in storage order and puts them back under the source's own bounds, so the
// result matches its source position by position whatever the layout. The other array converters
// below follow the same pattern. Being nonzero, the source values cannot turn into -0.0.
Array negated(const Array& a) {
    std::vector<double> v(a.data<double>().begin(), a.data<double>().end());
    for (double& x : v) x = -x;
    return a.rank() == 1 ? Array::of(std::move(v), a.lower(1)) : Array::of(std::move(v), a.bounds(1), a.bounds(2));
}

Array asLongs(const Array& a) {
    std::vector<int32_t> v;
    // The cast loses nothing because the sources hold small whole numbers; a fraction would be cut
    // off here.
    for (double x : a.data<double>()) v.push_back(static_cast<int32_t>(x));
    return a.rank() == 1 ? Array::of(std::move(v), a.lower(1)) : Array::of(std::move(v), a.bounds(1), a.bounds(2));
}

Array asComplexObjects(const Array& re, const Array& im) {
    std::vector<runtime::ObjectRef> v;
    // Parts are paired by storage position, so re and im must have the same shape. A separate
    // clsComplex is created for each element, which keeps the elements independent.
    for (size_t k = 0; k < re.size(); ++k) v.push_back(clsComplex::create(re.data<double>()[k], im.data<double>()[k]));
    return re.rank() == 1 ? Array::of(std::move(v), re.lower(1)) : Array::of(std::move(v), re.bounds(1), re.bounds(2));
}

Array asTexts(const Array& a) {
    std::vector<std::string> v;
    // The detour through int gives "3"; std::to_string on the double itself would give "3.000000".
    for (double x : a.data<double>()) v.push_back(std::to_string(static_cast<int>(x)));
    return a.rank() == 1 ? Array::of(std::move(v), a.lower(1)) : Array::of(std::move(v), a.bounds(1), a.bounds(2));
}

std::shared_ptr<clsMatrix> real(const Array& a) { return clsMatrix::create()->SetRealAll(a); }
std::shared_ptr<clsLong> integer(const Array& a) { return clsLong::create()->SetRealAll(asLongs(a)); }
std::shared_ptr<clsComplexMatrix> complexOf(const Array& a) {
    auto c = clsComplexMatrix::create();
    // The imaginary part is the negated real part, which makes swapped or dropped parts visible:
    // for 1, 2, 3 the imaginary array must read -1, -2, -3.
    c->SetComplexAll(a, negated(a));
    return c;
}

// Every builder and conversion, each given the source values; `imag` is the imaginary part it must
// give as a multiple of the real part (complex classes only).
struct Builder {
    // Shown in the trace beside the source name, which tells apart builders that share the same
    // expectations.
    const char* name;
    std::function<std::shared_ptr<MatrixObject>(const Array&)> build;
    // Zero suits a complex matrix filled from real values alone, whose imaginary array must exist
    // and hold zeros. Classes with a single array have no part that reads this field.
    double imag = 0;
};

// The conversions first build an object of the source class through real(), integer() or
// complexOf(), so a failure in one of those setters also shows in the entries that rely on it. The
// setters are therefore listed as entries of their own, which helps to tell the two apart.
std::vector<Builder> builders() {
    return {
        {"clsMatrix.SetRealAll", [](const Array& a) { return real(a); }},
        {"clsMatrix.SetRealAll_L", [](const Array& a) { auto m = clsMatrix::create(); m->SetRealAll_L(asLongs(a)); return m; }},
        {"clsMatrix.CopyObject", [](const Array& a) { return real(a)->CopyObject(); }},
        {"clsMatrix.CopyObjectLongToDouble", [](const Array& a) { auto m = clsMatrix::create(); m->CopyObjectLongToDouble(*integer(a)); return m; }},
        {"clsMatrix.CopyObjectComplexRealToDouble", [](const Array& a) { auto m = clsMatrix::create(); m->CopyObjectComplexRealToDouble(*complexOf(a)); return m; }},
        {"clsLong.SetRealAll", [](const Array& a) { return integer(a); }},
        {"clsLong.SetRealAll_D", [](const Array& a) { auto m = clsLong::create(); m->SetRealAll_D(a); return m; }},
        {"clsLong.SetArray", [](const Array& a) {
             // SetArray is given an array of Variants here, each holding a double, so the elements
             // have to be converted to whole numbers one at a time.
             std::vector<Variant> v;
             for (double x : a.data<double>()) v.emplace_back(x);
             auto m = clsLong::create();
             m->SetArray(a.rank() == 1 ? Array::of(std::move(v), a.lower(1)) : Array::of(std::move(v), a.bounds(1), a.bounds(2)));
             return m; }},
        {"clsLong.CopyObject", [](const Array& a) { return integer(a)->CopyObject(); }},
        {"clsLong.CopyObjectDoubleToLong", [](const Array& a) { auto m = clsLong::create(); m->CopyObjectDoubleToLong(*real(a)); return m; }},
        {"clsLong.CopyObjectComplexRealToLong", [](const Array& a) { auto m = clsLong::create(); m->CopyObjectComplexRealToLong(*complexOf(a)); return m; }},
        {"clsComplexMatrix.SetComplexAll", [](const Array& a) { return complexOf(a); }, -1},
        {"clsComplexMatrix.SetComplexAll_L", [](const Array& a) { auto c = clsComplexMatrix::create(); c->SetComplexAll_L(asLongs(a), asLongs(negated(a))); return c; }, -1},
        {"clsComplexMatrix.SetComplexArray", [](const Array& a) { return clsComplexMatrix::create()->SetComplexArray(asComplexObjects(a, negated(a))); }, -1},
        {"clsComplexMatrix.CopyObject", [](const Array& a) { return complexOf(a)->CopyObject(); }, -1},
        {"clsComplexMatrix.CopyObjectDoubleToComplexReal", [](const Array& a) { auto c = clsComplexMatrix::create(); c->CopyObjectDoubleToComplexReal(*real(a)); return c; }},
        {"clsComplexMatrix.CopyObjectLongToComplexReal", [](const Array& a) { auto c = clsComplexMatrix::create(); c->CopyObjectLongToComplexReal(*integer(a)); return c; }},
        {"clsComplexMatrix.CopyObjectTwoDoubleToComplex", [](const Array& a) { auto c = clsComplexMatrix::create(); c->CopyObjectTwoDoubleToComplex(*real(a), *real(negated(a))); return c; }, -1},
        {"clsComplexMatrix.CopyObjectTwoLongToComplex", [](const Array& a) { auto c = clsComplexMatrix::create(); c->CopyObjectTwoLongToComplex(*integer(a), *integer(negated(a))); return c; }, -1},
        {"clsComplexMatrix.CopyObject_mc", [](const Array& a) { auto mc = clsMatrixComplex::create()->SetComplexAll(a, negated(a)); return clsComplexMatrix::create()->CopyObject_mc(*mc); }, -1},
        {"clsComplexMatrix.CopyObject_mcArray", [](const Array& a) { auto c = clsComplexMatrix::create(); c->CopyObject_mcArray(asComplexObjects(a, negated(a))); return c; }, -1},
        {"clsMatrixComplex.SetRealAll", [](const Array& a) { return clsMatrixComplex::create()->SetRealAll(asComplexObjects(a, negated(a))); }, -1},
        {"clsMatrixComplex.SetComplexAll", [](const Array& a) { return clsMatrixComplex::create()->SetComplexAll(a, negated(a)); }, -1},
        {"clsMatrixComplex.CopyObject_C", [](const Array& a) { return clsMatrixComplex::create()->CopyObject_C(*complexOf(a)); }, -1},
        {"clsMatrixComplex.CopyObject", [](const Array& a) { return clsMatrixComplex::create()->SetComplexAll(a, negated(a))->CopyObject(); }, -1},
        {"clsString.SetRealAll", [](const Array& a) { return clsString::create()->SetRealAll(asTexts(a)); }},
        {"clsVariant.SetRealAll", [](const Array& a) {
             // The same wrapping for clsVariant, whose elements stay Variants; asDoubles() turns
             // them back into doubles for the comparison.
             std::vector<Variant> v;
             for (double x : a.data<double>()) v.emplace_back(x);
             return clsVariant::create()->SetRealAll(a.rank() == 1 ? Array::of(std::move(v), a.lower(1)) : Array::of(std::move(v), a.bounds(1), a.bounds(2))); }},
    };
}

// The bulk arrays an object hands out, as doubles: (real or only part, imaginary part or none).
std::vector<Variant> bulkArrays(const MatrixObject& m) {
    // The position in the returned list carries meaning: index 1 must be the imaginary part, as
    // the caller scales its expectation there. A new class with two parts needs its own case, or
    // its second array would go untested under the default.
    switch (m.kind()) {
    case ClassKind::ComplexMatrix: {
        const auto& c = static_cast<const clsComplexMatrix&>(m);
        return {c.GetRealAll(), c.GetImageAll()};
    }
    case ClassKind::MatrixComplex: {
        const auto& mc = static_cast<const clsMatrixComplex&>(m);
        // The third entry is the array of number objects itself, placed after the two double
        // arrays so that its real parts are compared with the unscaled values.
        return {mc.GetRealArrAll(), mc.GetImageArrAll(), mc.GetRealAll()};
    }
    default:
        return {m.GetRealAll()};
    }
}

std::vector<double> asDoubles(const Variant& v) {
    std::vector<double> out;
    const Array& a = v.array();
    for (size_t k = 0; k < a.size(); ++k) {
        const Variant e = a.getAt(k);
        out.push_back(e.isObject() ? std::static_pointer_cast<clsComplex>(e.object())->Real : e.toDouble());
    }
    return out;
}

// Runs the full product of sources and builders. The column at (-1, 2), for instance, must leave
// each builder as 3 x 1 with layout "rank 2 [1..3]x[1..1]", and the row from -5 as "rank 1
// [1..2]".
TEST(ObjectModel, EveryBuilderFollowsTheFillingAndOneRowRules) {
    for (const Source& source : sources()) {
        // One row means rank 1 whatever the rank of the input, so the wanted layout follows from
        // the row count alone and not from the source array.
        const std::string layoutWanted = source.rows == 1
                                             ? "rank 1 [1.." + std::to_string(source.cols) + "]"
                                             : "rank 2 [1.." + std::to_string(source.rows) + "]x[1.." +
                                                   std::to_string(source.cols) + "]";
        // Elements are compared in storage order, which works because moving the bounds to 1 or
        // dropping a single row leaves that order unchanged.
        const auto& re = source.values.data<double>();
        for (const Builder& builder : builders()) {
            SCOPED_TRACE(std::string(builder.name) + " from " + source.name);
            const auto m = builder.build(source.values);
            EXPECT_EQ(m->size1, source.rows);
            EXPECT_EQ(m->size2, source.cols);
            // A filled object carries the tag of its class, in contrast to a new one, whose tag is
            // empty.
            EXPECT_EQ(m->TypeOfMatrix, tagOf(m->kind()));
            EXPECT_EQ(m->Name, "");
            const auto arrays = bulkArrays(*m);
            for (size_t part = 0; part < arrays.size(); ++part) {
                EXPECT_EQ(layout(arrays[part]), layoutWanted);
                // Built afresh for every part, because the scaling below alters it and part 2
                // needs the plain values again.
                std::vector<double> wanted(re.begin(), re.end());
                // With the factor -1 the values 4, 5 become -4, -5; with the default 0 they become
                // zeros.
                if (part == 1)
                    for (double& x : wanted) x *= builder.imag;
                EXPECT_EQ(asDoubles(arrays[part]), wanted) << "part " << part;
            }
        }
    }
}

TEST(ObjectModel, InitialMatrixKeepsOneRowOneDimensional) {
    // The classes are wrapped as functions of the two sizes so that each can be built twice, as a
    // row and as a column.
    const std::vector<std::function<std::shared_ptr<MatrixObject>(int32_t, int32_t)>> initial = {
        [](int32_t m, int32_t n) { auto x = clsMatrix::create(); x->Initial_matrix(m, n, "A"); return x; },
        [](int32_t m, int32_t n) { auto x = clsLong::create(); x->Initial_matrix(m, n, "A"); return x; },
        [](int32_t m, int32_t n) { auto x = clsComplexMatrix::create(); x->Initial_matrix(m, n, "A"); return x; },
        [](int32_t m, int32_t n) { auto x = clsMatrixComplex::create(); x->Initial_matrix(m, n, "A"); return x; },
        [](int32_t m, int32_t n) { auto x = clsString::create(); x->Initial_matrix(m, n, "A"); return x; },
        [](int32_t m, int32_t n) { auto x = clsVariant::create(); x->Initial_matrix(m, n, "A"); return x; },
    };
    for (const auto& make : initial) {
        const auto row = make(1, 3);
        EXPECT_EQ(layout(row->GetRealAll()), "rank 1 [1..3]");
        EXPECT_EQ(row->Name, "A");
        EXPECT_EQ(row->TypeOfMatrix, tagOf(row->kind()));
        // A single column is not treated like a single row: 3 x 1 keeps both dimensions.
        const auto column = make(3, 1);
        EXPECT_EQ(layout(column->GetRealAll()), "rank 2 [1..3]x[1..1]");
        EXPECT_EQ(column->size1, 3);
        EXPECT_EQ(column->size2, 1);
        // Covers the imaginary array as well, which has to follow the one-row rule together with
        // the real one.
        for (const auto& bulk : bulkArrays(*row)) EXPECT_EQ(layout(bulk), "rank 1 [1..3]");
    }
}

// The sizes must be rejected before the object is touched: values and name from the earlier
// filling survive, and a new object keeps its empty tag.
TEST(ObjectModel, InitialMatrixBelowOneIsError9AndChangesNothing) {
    auto m = clsMatrix::create()->SetRealAll(Array::of<double>({1, 2}), "keep");
    // Written as try and catch because the error number is examined; EXPECT_THROW would show the
    // type of the error and nothing more.
    try {
        m->Initial_matrix(0, 2);
        FAIL() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.number(), runtime::ErrSubscript);
    }
    EXPECT_EQ(values<double>(m->GetRealAll()), (std::vector<double>{1, 2}));
    EXPECT_EQ(m->Name, "keep");
    auto c = clsComplexMatrix::create();
    // The second size is tested separately: 2 rows are valid, so the -1 alone has to cause the
    // error.
    EXPECT_THROW(c->Initial_matrix(2, -1), runtime::Error);
    EXPECT_EQ(c->TypeOfMatrix, "");
}

TEST(ObjectModel, NewObjectsAreEmptyAndHandOutAnEmptyRow) {
    const std::vector<std::shared_ptr<MatrixObject>> fresh = {clsMatrix::create(), clsLong::create(),
                                                              clsComplexMatrix::create(), clsMatrixComplex::create(),
                                                              clsString::create(), clsVariant::create()};
    for (const auto& m : fresh) {
        EXPECT_EQ(m->size1, 0);
        EXPECT_EQ(m->size2, 0);
        EXPECT_EQ(m->TypeOfMatrix, "");
        EXPECT_EQ(m->Name, "");
        // Reading the bulk array of a new object has to work without error and give an array with
        // no elements, so callers can loop over it without a special case.
        EXPECT_EQ(m->GetRealAll().array().size(), 0u);
    }
}

// Compares pointers. The returned object lets calls be chained, as real() and integer() above do,
// and a returned copy would leave the original receiver unfilled in such a chain.
TEST(ObjectModel, BuildersThatReturnTheReceiverReturnTheSameObject) {
    auto r = clsMatrix::create();
    EXPECT_EQ(r->SetRealAll(Array::of<double>({1})), r);
    auto l = clsLong::create();
    EXPECT_EQ(l->SetRealAll(Array::of<int32_t>({1})), l);
    auto c = clsComplexMatrix::create();
    EXPECT_EQ(c->SetRealAll(Array::of<double>({1})), c);
    EXPECT_EQ(c->SetImageAll(Array::of<double>({1})), c);
    EXPECT_EQ(c->SetComplexArray(Array::of<runtime::ObjectRef>({clsComplex::create()})), c);
    auto mcSource = clsMatrixComplex::create()->SetComplexAll(Array::of<double>({1}), Array::of<double>({2}));
    // The source has to be filled first; c was given contents by the calls before, and these are
    // replaced here.
    EXPECT_EQ(c->CopyObject_mc(*mcSource), c);
    auto mc = clsMatrixComplex::create();
    EXPECT_EQ(mc->SetRealAll(Array::of<runtime::ObjectRef>({clsComplex::create()})), mc);
    EXPECT_EQ(mc->SetComplexAll(Array::of<double>({1}), Array::of<double>({2})), mc);
    EXPECT_EQ(mc->CopyObject_C(*c), mc);
    auto s = clsString::create();
    EXPECT_EQ(s->SetRealAll(Array::of<std::string>({"a"})), s);
    auto v = clsVariant::create();
    EXPECT_EQ(v->SetRealAll(Array::of<Variant>({Variant(1)})), v);
    // The receiver comes back for this call as well, here with a plain text as its argument.
    EXPECT_EQ(v->CopyObjectVariant("ignored"), v);
    auto z = clsComplex::create();
    EXPECT_EQ(z->Transpose(), z);
}

TEST(ObjectModel, WritingSizesDirectlyNeverReachesOutsideTheStore) {
    runtime::RecordingMessageHost boxes;
    auto m = clsMatrix::create()->SetRealAll(byRows<double>({1, 2}, {1, 2}, {1, 2, 3, 4}));
    // The size fields are public, so they can claim 5 x 5 while the store holds four elements.
    // Access must be limited by the store.
    m->size1 = 5;
    m->size2 = 5;
    // A read outside the store gives 0 and one message instead of an error.
    EXPECT_EQ(m->Real(5, 5), 0.0);
    // The refused write is a sharp case: in column order, row 4 of column 1 is the fourth element,
    // which does exist. A test of that position alone would overwrite the 4, so row and column
    // have to be tested separately.
    m->Real(4, 1, 9.0);
    // Storage runs by columns, hence 1 2 / 3 4 appears as 1, 3, 2, 4, with no 9 in it.
    EXPECT_EQ(values<double>(m->GetRealAll()), (std::vector<double>{1, 3, 2, 4}));
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Index exceeds matrix dimensions.",
                                                       "Index exceeds matrix dimensions."}));
    // A one-row store has no second row, whatever size1 says.
    auto row = clsLong::create()->SetRealAll(Array::of<int32_t>({7, 8, 9}));
    row->size1 = 2;
    // Drops the two messages from the first half so that the count below covers this read alone.
    boxes.clear();
    // Element (2, 1) would be 8 if a row were read as a plain list, or 7 if the row number were
    // ignored; the answer has to be 0.
    EXPECT_EQ(row->Real(2, 1), 0);
    EXPECT_EQ(boxes.texts().size(), 1u);
}

TEST(ObjectModel, EveryBoxIsOneLineWithOkOnlyNoIconAndTheProgramsCaption) {
    runtime::RecordingMessageHost boxes;
    auto m = clsMatrix::create()->SetRealAll(Array::of<double>({1, 2}));
    struct Case {
        const char* text;
        std::function<void()> raise;
    };
    // The texts are compared character by character, so their spelling is part of the contract:
    // "Incorrect type of object" with and without the full stop come from two different calls. The
    // results of the calls are discarded, as just the message matters here.
    const Case cases[] = {
        {"Index exceeds matrix dimensions.", [&] { m->Real(0, 1); }},
        {"Incorrect type of object", [] { classifyOperand(Variant("abc")); }},
        {"Incorrect type of object.", [&] { IsComplexNumber(Variant(runtime::ObjectRef(m))); }},
        {"Matrix dimensions must agree.",
         [] { clsComplexMatrix::create()->SetComplexAll(Array::of<double>({1}), Array::of<double>({1, 2})); }},
        {"Error using  GetSizeOfArray . Type of Parrametr must be array.", [] { GetSizeOfArray(Variant(1)); }},
        {"Incorect type of matrix", [] { clsLong::create()->SetArray(Array::of<double>({0.5})); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case has to produce exactly one box, which can be counted only from an empty
        // recorder.
        boxes.clear();
        c.raise();
        // Fatal, because the lines below index the first message.
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0].text, c.text);
        EXPECT_EQ(boxes.messages[0].buttons, runtime::MsgButtons::Ok);
        EXPECT_EQ(boxes.messages[0].icon, runtime::MsgIcon::None);
        EXPECT_EQ(boxes.messages[0].caption, "");
    }
}

}  // namespace
}  // namespace matrix::testing
