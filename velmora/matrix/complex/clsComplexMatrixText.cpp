// clsComplexMatrix: the text form.
#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/core/MatrixText.h"
#include "velmora/matrix/core/NumberFormat.h"

namespace matrix {

std::shared_ptr<clsString> clsComplexMatrix::MatrixToString(const runtime::Variant& Field,
                                                            const runtime::Variant& Tolerance, const OptText& S,
                                                            const runtime::Variant& NotePad) const {
    // A matrix that was never filled has no text, and the caller gets null.
    if (!re_.filled()) return nullptr;
    const Store<double> im = alignedImag();
    // Each part scales on its own widest number; a part that is zero throughout is left out of the
    // texts and counts as exponent 1.
    PrintedNumbers real(re_.values());
    PrintedNumbers imag(im.values());
    // The larger exponent serves both parts, so one common power can be printed for the whole
    // matrix.
    const int32_t e = std::max(real.exponent(), imag.exponent());
    // Without a Field argument the width is 2 when the exponent is at least 1, otherwise 1. The
    // outer max raises a given 0 or negative value to 1.
    const int32_t field = std::max(fieldArgument(Field).value_or(e >= 1 ? 2 : 1), 1);
    const CommonPower power(field, e);
    int32_t decimals = decimalsArgument(Tolerance);
    const int32_t pad = padArgument(NotePad);
    const size_t count = re_.values().size();
    // With both parts zero there is nothing to scale, so ready-made zero texts are printed.
    if (!real.present() && !imag.present())
        return printedMatrix(re_.rows(), re_.cols(), zeroTexts(count), power.power(), S);

    // Both parts are scaled by the same power, before the loop reads them.
    if (real.present()) real.scale(power);
    if (imag.present()) imag.scale(power);
    // Passed as the unit count of an absent part; the 0.0 passed beside it is only a filler.
    constexpr int32_t kLeftOut = -1;
    std::vector<std::string> texts;
    texts.reserve(count);
    for (size_t k = 0; k < count; ++k) {
        texts.push_back(FormatComplexNumber(real.present() ? real.shown(k) : 0.0, imag.present() ? imag.shown(k) : 0.0,
                                            pad, real.present() ? real.units(k) : kLeftOut,
                                            imag.present() ? imag.units(k) : kLeftOut, decimals));
    }
    return printedMatrix(re_.rows(), re_.cols(), std::move(texts), power.power(), S);
}

}  // namespace matrix
