// clsLong: the text form.
#include <algorithm>

#include "runtime/Rounding.h"
#include "velmora/matrix/core/MatrixText.h"
#include "velmora/matrix/core/NumberFormat.h"
#include "velmora/matrix/long/clsLong.h"

namespace matrix {

std::shared_ptr<clsString> clsLong::MatrixToString(const runtime::Variant& Field, const runtime::Variant&,
                                                   const OptText& S, const runtime::Variant&) const {
    if (!elements_.filled()) throw runtime::Error(runtime::ErrSubscript);
    double field = Field.isMissing() ? 1.0 : Field.toDouble();
    if (field <= 1) field = 1;
    const int16_t power = runtime::toInt16(1.0 - field);
    const std::vector<int32_t>& values = elements_.values();
    const auto zero = [](int32_t v) { return v == 0; };
    if (std::all_of(values.begin(), values.end(), zero))
        return printedMatrix(elements_.rows(), elements_.cols(), zeroTexts(values.size()), power, S);

    // A shown number is the element times 10^-power: its own digits followed by -power zeros, exact
    // however wide the field. Whole numbers, right-aligned on the widest element.
    int32_t widest = 0;
    for (const int32_t v : values) widest = std::max(widest, digitExponent(v));
    const std::string zeros(static_cast<size_t>(-power), '0');
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (const int32_t v : values) {
        int32_t noDecimals = 0;
        std::string text = FormatRealNumber(static_cast<double>(v), 0, widest - digitExponent(v), noDecimals);
        if (v != 0) text += zeros;
        texts.push_back(std::move(text));
    }
    return printedMatrix(elements_.rows(), elements_.cols(), std::move(texts), power, S);
}

}  // namespace matrix
