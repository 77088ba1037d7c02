/*
 * Classifies runtime values and arrays, parses complex-number text, copies library objects and
 * answers size and non-zero questions. The array tests share everyElement, which stops at the
 * first failing element and reads double arrays without building a value for each. Complex text
 * goes through complexText, which only decides whether the text is acceptable; parseComplexText
 * relies on that answer before it splits the text into its two parts. Type tests come before the
 * conversions and casts that depend on them.
 */
#include "velmora/matrix/core/ArrayServices.h"

#include <cmath>
#include <string>

#include "runtime/NumberText.h"
#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/complexobj/clsMatrixComplex.h"
#include "velmora/matrix/core/Messages.h"
#include "velmora/matrix/core/clsComplex.h"
#include "velmora/matrix/core/clsString.h"
#include "velmora/matrix/core/clsVariant.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix {

using runtime::Array;
using runtime::ElemType;
using runtime::Variant;

namespace {

// True when every element passes; double arrays are read directly, any other as values.
template <class DoubleTest, class ValueTest> bool everyElement(const Array& a, DoubleTest onDouble, ValueTest onValue) {
    // An array without elements passes every test built on this helper, because no element can
    // fail.
    if (a.elemType() == ElemType::Double) {
        for (double v : a.data<double>())
            if (!onDouble(v)) return false;
        return true;
    }
    for (size_t k = 0; k < a.size(); ++k)
        if (!onValue(a.getAt(k))) return false;
    return true;
}

// The floor goes toward minus infinity, so -2.5 leaves 0.5 and fails. Infinity and NaN fail too,
// since their difference is NaN.
bool isWhole(double v) { return v - std::floor(v) == 0.0; }

// A clsComplex that still carries the empty tag: the only object that counts as a complex number.
bool isComplexObject(const runtime::ObjectRef& obj) {
    const ComplexRef z = asComplex(obj);
    // The null test must come first, because the tag is read through z.
    return z && z->TypeOfMatrix.empty();
}

// --- the complex-number text test ---------------------------------------------------------------

void rtrim(std::string& s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
}

// Only blanks are removed, not tabs or line ends; a text of blanks becomes empty.
std::string trimmed(std::string_view t) {
    std::string s(t);
    rtrim(s);
    size_t first = 0;
    while (first < s.size() && s[first] == ' ') ++first;
    return s.substr(first);
}

bool numeric(const std::string& s) { return runtime::parseDecimal(s).has_value(); }
bool isSign(char c) { return c == '+' || c == '-'; }
bool isExponentLetter(char c) { return c == 'e' || c == 'E'; }
bool isSignAlone(const std::string& s) { return s == "+" || s == "-"; }
// The zero character stands for an empty text, so callers can compare the last character without
// testing for emptiness.
char last(const std::string& s) { return s.empty() ? '\0' : s.back(); }

// Position (from 1) of the last character that is not a decimal digit; 0 when all are digits.
size_t digitScan(const std::string& s) {
    // For "3+4" this gives 2, the position of the sign. Resizing to that length keeps "3+", with
    // the non-digit as the last character.
    for (size_t k = s.size(); k > 0; --k)
        if (s[k - 1] < '0' || s[k - 1] > '9') return k;
    return 0;
}

// One round of "digit scan; true if nothing but digits or a sign alone is left; else cut to the
// last non-digit, right-trim": returns true when the answer is settled as true.
bool scanAndCut(std::string& s) {
    const size_t k = digitScan(s);
    // An empty text also scans to 0 and so settles as true.
    if (k == 0 || isSignAlone(s)) return true;
    s.resize(k);
    rtrim(s);
    return false;
}

// The test on the text before the final "i" (already right-trimmed), step by step.
bool complexBody(std::string s) {
    // These are the purely imaginary forms: "i", "+i" and "2.5i" arrive as an empty text, "+" and
    // "2.5".
    if (s.empty() || numeric(s) || isSignAlone(s)) return true;
    {
        const size_t k = digitScan(s);
        if (k == 0) return true;
        s.resize(k);
        rtrim(s);
    }
    char c = last(s);
    // The character that stopped the scan must be a point, a sign or an exponent letter. "3 4" is
    // cut to "3", whose last character is a digit, so "3 4i" is refused.
    if (c != '.' && !isSign(c) && !isExponentLetter(c)) return false;
    if (isSign(c) || isExponentLetter(c)) {
        // This sign either separates the two parts or belongs to an exponent; it is removed so
        // that the character before it can tell which.
        if (isSign(c)) {
            s.pop_back();
            rtrim(s);
        }
        if (isExponentLetter(last(s))) {
            // The imaginary part carries an exponent.
            s.pop_back();
            rtrim(s);
            // What is left once the exponent is gone may be a plain number, which makes the whole
            // a pure imaginary.
            if (numeric(s)) return true;
            if (last(s) == '.') {
                s.pop_back();
                rtrim(s);
            }
            // The digits are peeled off in two rounds, one on each side of a possible point.
            // "3+4.5e-2" is "3+4.5" here, becomes "3+4.", loses the point, and the second round
            // leaves "3+"; without its sign that is "3", a number.
            if (scanAndCut(s)) return true;
            if (last(s) == '.') {
                s.pop_back();
                rtrim(s);
            }
            if (scanAndCut(s)) return true;
            if (isSign(last(s))) s.pop_back();
            return numeric(s);
        }
        // "3+4" arrives here as "3", the real part, and is accepted.
        if (numeric(s)) return !isSign(last(s));
    }
    // With a fraction, "3+4.5" has been cut to "3+4."; dropping the point and scanning again gives
    // "3+", whose sign must then follow a valid real part.
    if (!s.empty()) s.pop_back();
    rtrim(s);
    if (scanAndCut(s)) return true;
    if (!isSign(last(s))) return false;
    s.pop_back();
    if (!numeric(s)) return false;
    std::string t = s;
    rtrim(t);
    return !isSign(last(t));
}

bool complexText(std::string_view text) {
    std::string s = trimmed(text);
    // Only a lower-case i at the end marks an imaginary part; any other text has to be a plain
    // number.
    if (last(s) != 'i') return numeric(s);
    s.pop_back();
    rtrim(s);
    return complexBody(std::move(s));
}

// A value as text for the complex-number test; nothing for values without a text form.
std::optional<std::string> textOf(const Variant& x) {
    switch (x.type()) {
    case runtime::VarType::Empty: case runtime::VarType::Byte: case runtime::VarType::Integer:
    case runtime::VarType::Long: case runtime::VarType::Single: case runtime::VarType::Double:
    case runtime::VarType::Currency: case runtime::VarType::Date: case runtime::VarType::String:
        return x.toText();
    default:
        return std::nullopt;
    }
}

bool complexValue(const Variant& x) {
    // Numeric values are accepted at once; only the rest are turned into text and examined.
    if (x.isNumeric()) return true;
    const auto text = textOf(x);
    return text && complexText(*text);
}

}  // namespace

bool IsTwoDimensional(const Variant& x) {
    // The rank is tested before bounds(2), since a rank-1 array has no second dimension.
    return x.isArray() && x.array().rank() == 2 && x.array().bounds(2).count() >= 1;
}

bool IsRealArray(const Array& a) {
    return everyElement(a, [](double) { return true; }, [](const Variant& v) { return v.isNumeric(); });
}

bool IsLongArray(const Array& a) {
    return everyElement(a, isWhole, [](const Variant& v) { return v.isNumeric() && isWhole(v.toDouble()); });
}

bool IsComplexArray(const Array& a) {
    // Objects are tested directly rather than through IsComplexNumber, which would show a box for
    // a wrong one.
    return everyElement(a, [](double) { return true; }, [](const Variant& v) {
        return v.isObject() ? isComplexObject(v.object()) : complexValue(v);
    });
}

bool IsRealArray(const Variant& x) { return x.isArray() && IsRealArray(x.array()); }
bool IsLongArray(const Variant& x) { return x.isArray() && IsLongArray(x.array()); }
bool IsComplexArray(const Variant& x) { return x.isArray() && IsComplexArray(x.array()); }

bool IsComplexNumber(const Variant& x) {
    if (x.isObject()) {
        if (isComplexObject(x.object())) return true;
        showBox(msg::IncorrectTypeOfObjectDot);
        return false;
    }
    return complexValue(x);
}

std::optional<std::pair<double, double>> parseComplexText(std::string_view text) {
    if (!complexText(text)) return std::nullopt;
    std::string s = trimmed(text);
    // complexText has already accepted this text as a number, so the parse result is present.
    if (last(s) != 'i') return std::pair{*runtime::parseDecimal(s), 0.0};
    s.pop_back();
    rtrim(s);
    // A missing number before the i means 1, with the sign if there is one.
    if (s.empty() || s == "+") return std::pair{0.0, 1.0};
    if (s == "-") return std::pair{0.0, -1.0};
    if (auto b = runtime::parseDecimal(s)) return std::pair{0.0, *b};
    // a followed by the sign of the imaginary part: the last sign that is not an exponent's.
    for (size_t p = s.size(); p-- > 1;) {
        // The scan runs from the end and stops before index 0, because a sign there belongs to the
        // real part. In "3+4e-2" the minus follows an e and is skipped, so the plus splits the
        // text into 3 and 0.04.
        if (!isSign(s[p])) continue;
        size_t before = p;
        while (before > 0 && s[before - 1] == ' ') --before;
        if (before == 0 || isExponentLetter(s[before - 1])) continue;
        const auto a = runtime::parseDecimal(s.substr(0, p));
        std::string magnitude = trimmed(s.substr(p + 1));
        // "3-i" leaves no digits after the sign, so the magnitude is 1 and the sign makes it -1.
        const auto b = magnitude.empty() ? std::optional<double>(1.0) : runtime::parseDecimal(magnitude);
        if (!a || !b) return std::nullopt;
        return std::pair{*a, s[p] == '-' ? -*b : *b};
    }
    return std::nullopt;
}

Variant CopyObjectAny(const Variant& x) {
    if (!x.isObject()) return x;
    const runtime::ObjectRef& obj = x.object();
    // A null object reference is returned as it is, before anything is read through it.
    if (!obj) return x;
    const auto* lib = dynamic_cast<const LibraryObject*>(obj.get());
    // An object whose tag is not its class's own is not copied (it would reach the wrong class).
    if (!lib || lib->TypeOfMatrix != tagOf(lib->kind())) return Variant();
    // kind() selects the class for each static_cast, so a new kind needs its own case; without one
    // it gives empty.
    switch (lib->kind()) {
    case ClassKind::Complex: return Variant(runtime::ObjectRef(static_cast<const clsComplex*>(lib)->CopyObject()));
    case ClassKind::Real: return Variant(runtime::ObjectRef(static_cast<const clsMatrix*>(lib)->CopyObject()));
    case ClassKind::Long: return Variant(runtime::ObjectRef(static_cast<const clsLong*>(lib)->CopyObject()));
    case ClassKind::ComplexMatrix:
        return Variant(runtime::ObjectRef(static_cast<const clsComplexMatrix*>(lib)->CopyObject()));
    case ClassKind::MatrixComplex:
        return Variant(runtime::ObjectRef(static_cast<const clsMatrixComplex*>(lib)->CopyObject()));
    case ClassKind::String: return Variant(runtime::ObjectRef(static_cast<const clsString*>(lib)->CopyObject()));
    case ClassKind::Variant: return x;  // the variant matrix is its own copy
    }
    return Variant();
}

std::pair<int64_t, int64_t> shapeOfArray(const Array& a) {
    // Rank 1 is handled apart because bounds(2) exists only from rank 2 on.
    if (a.rank() == 1) return {1, a.bounds(1).count()};
    return {a.bounds(1).count(), a.bounds(2).count()};
}

std::shared_ptr<clsLong> GetSizeOfArray(const Array& a) {
    const auto [rows, cols] = shapeOfArray(a);
    auto size = clsLong::create();
    // The 1 x 2 size is set before the two elements are stored.
    size->Initial_matrix(1, 2);
    size->Real(1, 1, runtime::narrowInt32(rows));
    size->Real(1, 2, runtime::narrowInt32(cols));
    return size;
}

std::shared_ptr<clsLong> GetSizeOfArray(const Variant& x) {
    if (!x.isArray()) {
        showBox(msg::NotAnArray);
        return nullptr;
    }
    return GetSizeOfArray(x.array());
}

int32_t LengthOfMatrix(const clsMatrix& m) { return m.size1 < m.size2 ? m.size2 : m.size1; }

int32_t AnyNonZero(const Variant& x) {
    // NaN compares unequal to 0 and so counts as non-zero.
    const auto nonZero = [](const Variant& v) { return !v.isNumeric() || v.toDouble() != 0.0; };
    if (!x.isArray()) return nonZero(x) ? 1 : 0;
    // The question is asked in reverse: the answer is 0 only if every element is zero, so an array
    // without elements gives 0.
    return everyElement(x.array(), [](double v) { return v == 0.0; }, [&](const Variant& v) { return !nonZero(v); })
               ? 0
               : 1;
}

Array AnyAlongDimension(const Array& arr, const Variant& dimention) {
    const auto element = [&](size_t k) { return StoreTraits<double>::from(arr, k); };
    if (arr.rank() == 2) {
        const auto rows = static_cast<size_t>(arr.bounds(1).count());
        const auto cols = static_cast<size_t>(arr.bounds(2).count());
        // For rank 2 only the absence of dimention matters, not its value; any given value selects
        // rows.
        const bool perColumn = dimention.isMissing();
        std::vector<double> flags(perColumn ? cols : rows, 0.0);
        // Elements lie column by column, so row r of column c is at c * rows + r. For the rows [1
        // 0 2] and [0 0 0] the column flags are 1, 0, 1 and the row flags 1, 0.
        for (size_t c = 0; c < cols; ++c)
            for (size_t r = 0; r < rows; ++r)
                if (element(c * rows + r) != 0.0) flags[perColumn ? c : r] = 1.0;
        if (perColumn) return Array::of(std::move(flags));
        return Array::of(std::move(flags), runtime::Bounds{1, static_cast<int32_t>(rows)}, runtime::Bounds{1, 1});
    }
    if (dimention.isMissing()) {
        double any = 0.0;
        // The loop ends at the first non-zero; an array without elements keeps the flag at 0.
        for (size_t k = 0; k < arr.size() && any == 0.0; ++k)
            if (element(k) != 0.0) any = 1.0;
        return Array::of(std::vector<double>{any});
    }
    if (!dimention.isNumeric() || dimention.toDouble() != 1.0) return Array::of(std::vector<double>{});
    std::vector<double> flags(arr.size(), 0.0);
    for (size_t k = 0; k < arr.size(); ++k) flags[k] = element(k) != 0.0 ? 1.0 : 0.0;
    return Array::of(std::move(flags));
}

}  // namespace matrix
