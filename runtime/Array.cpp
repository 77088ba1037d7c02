/*
 * Stores the elements of a one- or two-dimensional array in a single typed vector chosen at run
 * time. Callers turn subscripts into a flat, zero-based position with offset, then pass it to
 * getAt or setAt, which check it against the total size. Reads wrap the element in a Variant,
 * while writes convert the Variant to the element type and throw if a range check fails.
 */
#include "runtime/Array.h"

#include <cmath>
#include <limits>

#include "runtime/Rounding.h"

namespace runtime {

namespace {
Bounds checked(Bounds b) {
    // A count of zero passes, so an empty array is legal.
    if (b.count() < 0) throw Error(ErrSubscript);
    return b;
}
}  // namespace

Array::Array(ElemType type, Bounds rows) : rank_(1), dims_{checked(rows), Bounds{1, 1}} {
    size_ = static_cast<size_t>(rows.count());
    allocate(type);
}

Array::Array(ElemType type, Bounds rows, Bounds cols) : rank_(2), dims_{checked(rows), checked(cols)} {
    size_ = static_cast<size_t>(rows.count()) * static_cast<size_t>(cols.count());
    allocate(type);
}

// Needs size_ set first. The vectors value-initialize their elements, so numbers start at zero and
// strings empty.
void Array::allocate(ElemType type) {
    switch (type) {
    case ElemType::Byte: storage_ = std::vector<uint8_t>(size_); break;
    case ElemType::Integer: storage_ = std::vector<int16_t>(size_); break;
    case ElemType::Long: storage_ = std::vector<int32_t>(size_); break;
    case ElemType::Single: storage_ = std::vector<float>(size_); break;
    case ElemType::Double: storage_ = std::vector<double>(size_); break;
    case ElemType::Currency: storage_ = std::vector<Currency>(size_); break;
    case ElemType::Date: storage_ = std::vector<Date>(size_); break;
    case ElemType::String: storage_ = std::vector<std::string>(size_); break;
    case ElemType::Object: storage_ = std::vector<ObjectRef>(size_); break;
    case ElemType::Variant: storage_ = std::vector<Variant>(size_); break;
    }
}

Bounds Array::bounds(int dim) const {
    if (dim < 1 || dim > rank_) throw Error(ErrSubscript);
    return dims_[dim - 1];
}

size_t Array::offset(int32_t i) const {
    if (rank_ != 1 || i < dims_[0].lower || i > dims_[0].upper) throw Error(ErrSubscript);
    // Widened to 64 bits before subtracting, since bounds of -2000000000 to 2000000000 give
    // distances beyond int32_t.
    return static_cast<size_t>(static_cast<int64_t>(i) - dims_[0].lower);
}

size_t Array::offset(int32_t i, int32_t j) const {
    if (rank_ != 2 || i < dims_[0].lower || i > dims_[0].upper || j < dims_[1].lower || j > dims_[1].upper)
        throw Error(ErrSubscript);
    const auto row = static_cast<size_t>(static_cast<int64_t>(i) - dims_[0].lower);
    const auto col = static_cast<size_t>(static_cast<int64_t>(j) - dims_[1].lower);
    // The first subscript varies fastest: with bounds 1 to 3 and 0 to 1, element (2, 1) has row 1
    // and col 1, giving 1 * 3 + 1 = 4.
    return col * static_cast<size_t>(dims_[0].count()) + row;
}

Variant Array::getAt(size_t k) const {
    if (k >= size_) throw Error(ErrSubscript);
    return std::visit([k](const auto& v) -> Variant { return Variant(v[k]); }, storage_);
}

namespace {
double checkedRange(double v, double lo, double hi) {
    // The negated test also rejects NaN, for which both comparisons are false.
    if (!(v >= lo && v <= hi)) throw Error(ErrOverflow);
    return v;
}

Currency toCurrency(const Variant& v) {
    // Returned as is, because a trip through double could lose digits of a large amount.
    if (v.type() == VarType::Currency) return v.get<Currency>();
    const double scaled = roundHalfEven(v.toDouble() * 10000.0);
    // The upper limit is the largest double below 2^63, which keeps the cast within int64_t.
    return Currency{static_cast<int64_t>(checkedRange(scaled, -9.2233720368547758e18, 9.2233720368547748e18))};
}
}  // namespace

void Array::setAt(size_t k, const Variant& v) {
    if (k >= size_) throw Error(ErrSubscript);
    switch (elemType()) {
    // Rounding precedes the range check, so 255.4 is stored as 255.
    case ElemType::Byte: vec<uint8_t>()[k] = static_cast<uint8_t>(checkedRange(roundHalfEven(v.toDouble()), 0, 255)); break;
    case ElemType::Integer: vec<int16_t>()[k] = v.toInteger(); break;
    case ElemType::Long: vec<int32_t>()[k] = v.toLong(); break;
    case ElemType::Single: {
        const double d = v.toDouble();
        // Only finite values can overflow here; infinities and NaN are stored unchanged in kind.
        if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) throw Error(ErrOverflow);
        vec<float>()[k] = static_cast<float>(d);
        break;
    }
    case ElemType::Double: vec<double>()[k] = v.toDouble(); break;
    case ElemType::Currency: vec<Currency>()[k] = toCurrency(v); break;
    case ElemType::Date: vec<Date>()[k] = v.type() == VarType::Date ? v.get<Date>() : Date{v.toDouble()}; break;
    case ElemType::String: vec<std::string>()[k] = v.toText(); break;
    case ElemType::Object: vec<ObjectRef>()[k] = v.object(); break;
    case ElemType::Variant: vec<Variant>()[k] = v; break;
    }
}

}  // namespace runtime
