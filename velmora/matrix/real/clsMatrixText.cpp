// clsMatrix: the text form.
#include "velmora/matrix/core/MatrixText.h"
#include "velmora/matrix/core/NumberFormat.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix {

std::shared_ptr<clsString> clsMatrix::MatrixToString(const runtime::Variant& Field, const runtime::Variant& Tolerance,
                                                     const OptText& S, const runtime::Variant& NotePad) const {
    // A matrix without elements has no text array to fill.
    if (!elements_.filled()) throw runtime::Error(runtime::ErrSubscript);
    PrintedNumbers numbers(elements_.values());
    const int32_t e = numbers.exponent();
    const int32_t field = fieldArgument(Field).value_or(e <= 0 ? 1 : 2);
    const CommonPower power(field, e);
    int32_t decimals = decimalsArgument(Tolerance);
    const int32_t pad = padArgument(NotePad);
    const size_t count = elements_.values().size();
    if (!numbers.present()) return printedMatrix(elements_.rows(), elements_.cols(), zeroTexts(count), power.power(), S);

    numbers.scale(power);
    // The widest number gets Field integer digits; one that rounds to a further digit widens the
    // column instead of losing its text.
    numbers.widen(field - 1);
    std::vector<std::string> texts;
    texts.reserve(count);
    for (size_t k = 0; k < count; ++k) texts.push_back(FormatRealNumber(numbers.shown(k), pad, numbers.units(k), decimals));
    return printedMatrix(elements_.rows(), elements_.cols(), std::move(texts), power.power(), S);
}

}  // namespace matrix
