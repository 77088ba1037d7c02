/*
 * Gives the text matrix its element access, its tests for numeric and complex texts, and its shape
 * operations. RedimPreserve and CatRefresh first build a complete new store and then swap it in
 * under the current Name, while Rearrange works on the receiver's own elements. Transpose,
 * OutMatrix and NewSizeOfMatrix wrap a new store through built, so those results carry no name
 * from the receiver.
 */
#include "velmora/matrix/core/clsString.h"

#include "runtime/NumberText.h"
#include "velmora/matrix/core/ArrayServices.h"
#include "velmora/matrix/core/ShapeOps.h"

namespace matrix {

namespace {

bool numericText(const std::string& s) { return runtime::parseDecimal(s).has_value(); }

// Visits the elements row by row (a one-row matrix along its row) until `test` fails.
template <class F> bool everyByRows(const Store<std::string>& s, F test) {
    // Indices start at 1 and stay within the store's own extents, so the result of find is
    // dereferenced untested. With no rows or no columns nothing is tested and the answer is true.
    for (int32_t i = 1; i <= s.rows(); ++i)
        for (int32_t j = 1; j <= s.cols(); ++j)
            if (!test(*s.find(i, j))) return false;
    return true;
}

}  // namespace

std::shared_ptr<clsString> clsString::built(Store<std::string> store) {
    auto result = create();
    // Only the store is filled in; Initial_matrix is not run, so PowerOfExp keeps its default.
    result->replace(std::move(store), std::nullopt);
    return result;
}

void clsString::Initial_matrix(int32_t m, int32_t n, const OptText& S) {
    DenseMatrix::Initial_matrix(m, n, S);
    PowerOfExp = runtime::Variant(int16_t{0});
}

bool clsString::FoundNumericElements() const { return everyByRows(elements_, numericText); }

bool clsString::FoundComplexElements() const {
    return everyByRows(elements_, [](const std::string& s) { return parseComplexText(s).has_value(); });
}

bool clsString::Numeric(const runtime::Array& a) const {
    for (size_t k = 0; k < a.size(); ++k) {
        const runtime::Variant v = a.getAt(k);
        // A text is judged by parseDecimal alone, the same rule as FoundNumericElements, and
        // isNumeric decides for the other kinds. An empty array passes.
        if (v.isString() ? !numericText(v.text()) : !v.isNumeric()) return false;
    }
    return true;
}

void clsString::Set_elements_matrix(int32_t m, int32_t n, double a) { writeElement(m, n, runtime::formatReal(a)); }

runtime::Variant clsString::GetArr(const runtime::Variant& i, const runtime::Variant& j) const {
    const auto index = indexFromValues(*this, i, j);
    if (!index) return runtime::Variant(std::string());
    return runtime::Variant(readElement(index->first, index->second));
}

void clsString::RedimPreserve(int32_t j) { replace(withColumns(elements_, j), Name); }

std::shared_ptr<clsString> clsString::Transpose() const {
    if (elements_.values().empty()) return nullptr;
    return built(transposed(elements_));
}

void clsString::CatRefresh(std::shared_ptr<clsString>& b) {
    if (!b) return;
    auto grown = appendColumns(elements_, b->elements_, [](const std::string& text) { return text; });
    // The receiver has not been touched at this point, so a refused append leaves both matrices
    // whole.
    if (!grown) return;
    replace(std::move(*grown), Name);
    b = nullptr;
}

void clsString::Rearrange(int32_t n, int32_t m, const runtime::Variant& dimention) {
    const bool byRows = dimention.isMissing() || (dimention.isNumeric() && dimention.toDouble() == 1);
    rearrange(*this, elements_, n, m, byRows);
}

std::shared_ptr<clsString> clsString::OutMatrix(int32_t Top, int32_t Left, int32_t Buttom, int32_t Right) const {
    auto block = outBlock(*this, elements_, Top, Left, Buttom, Right);
    return block ? built(std::move(*block)) : nullptr;
}

std::shared_ptr<clsString> clsString::NewSizeOfMatrix(int32_t X, int32_t Y) {
    if (elements_.values().empty()) return nullptr;
    // A 1 x 5 receiver asked for 1 x 5 returns itself, so later changes through the result also
    // change the receiver; asked for 5 x 1 it goes on to a new matrix.
    if (X == 1 && elements_.rows() == 1 && Y == elements_.cols()) return selfAs<clsString>();
    auto store = reshaped(elements_, X, Y);
    return store ? built(std::move(*store)) : CopyObject();
}

}  // namespace matrix
