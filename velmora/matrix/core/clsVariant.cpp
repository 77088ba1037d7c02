#include "velmora/matrix/core/clsVariant.h"

#include <algorithm>

#include "velmora/matrix/core/ArrayServices.h"
#include "velmora/matrix/core/ShapeOps.h"
#include "velmora/matrix/core/clsComplex.h"

namespace matrix {

using runtime::Variant;

namespace {

// Any object but a complex number; a reference to no object is none.
bool isMatrixObject(const Variant& v) {
    if (!v.isObject() || !v.object()) return false;
    return !asComplex(v.object());
}

// What the element accessors hand out and take in: a library object as its class's copy.
Variant copied(const Variant& v) { return v.isObject() ? CopyObjectAny(v) : v; }

}  // namespace

bool clsVariant::IsString() const { return std::none_of(elements_.values().begin(), elements_.values().end(), isMatrixObject); }

// The array tests of the module classify each element as a number, a whole number or a complex
// number, objects without a message.
bool clsVariant::IsDouble() const { return IsString() && FoundUnNumericElements(); }
bool clsVariant::IsLong() const { return IsString() && IsLongArray(elements_.toArray()); }
bool clsVariant::IsComplex() const { return IsString() && IsComplexArray(elements_.toArray()); }
bool clsVariant::FoundUnNumericElements() const { return IsRealArray(elements_.toArray()); }

Variant clsVariant::Real(int32_t i, int32_t j) const {
    const Variant* p = element(i, j);
    return p ? copied(*p) : Variant();
}

void clsVariant::Real(int32_t i, int32_t j, const Variant& a) {
    if (Variant* p = element(i, j)) *p = copied(a);
}

void clsVariant::Set_elements_matrix(int32_t i, int32_t j, const Variant& a) { writeElement(i, j, a); }

Variant clsVariant::GetArr(const Variant& i, const Variant& j) const {
    const auto index = indexFromValues(*this, i, j);
    if (!index) return Variant();
    return readElement(index->first, index->second);
}

void clsVariant::RedimPreserve(int32_t j) { replace(withColumns(elements_, j), Name); }

std::shared_ptr<clsVariant> clsVariant::Transpose() const {
    if (elements_.values().empty()) return nullptr;
    return fromStore(transposed(elements_));
}

void clsVariant::CatRefreshVariant(std::shared_ptr<clsVariant>& b) {
    if (!b) return;
    auto grown = appendColumns(elements_, b->elements_, copied);
    if (!grown) return;
    replace(std::move(*grown), Name);
    b = nullptr;
}

void clsVariant::Destructor() {
    for (Variant& v : elements_.values()) v = Variant(runtime::ObjectRef());
}

void clsVariant::Rearrange(int32_t n, int32_t m, const Variant& dimention) {
    const bool byRows = dimention.isMissing() || shape::dimentionIs(dimention, 1);
    if (!rearrange(*this, elements_, n, m, byRows)) return;
    // The exchange passes every element of both lines through the accessors, which copy objects.
    const int32_t other = byRows ? elements_.cols() : elements_.rows();
    auto copyLine = [&](int32_t line) {
        for (int32_t k = 1; k <= other; ++k) {
            Variant& v = byRows ? *elements_.find(line, k) : *elements_.find(k, line);
            v = copied(v);
        }
    };
    copyLine(n);
    if (m != n) copyLine(m);
}

std::shared_ptr<clsVariant> clsVariant::OutMatrix(int32_t Top, int32_t Left, int32_t Buttom, int32_t Right) const {
    auto block = outBlock(*this, elements_, Top, Left, Buttom, Right);
    return block ? fromStore(std::move(*block)) : nullptr;
}

std::shared_ptr<clsVariant> clsVariant::NewSizeOfMatrix(int32_t X, int32_t Y) const {
    if (elements_.values().empty()) return nullptr;
    auto store = reshaped(elements_, X, Y);
    return store ? fromStore(std::move(*store)) : CopyObject();
}

}  // namespace matrix
