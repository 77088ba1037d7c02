// clsString: the texts of a complex matrix's elements in plain number form.
#include <cmath>

#include "runtime/NumberText.h"
#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/core/NumberFormat.h"
#include "velmora/matrix/core/clsString.h"

namespace matrix {

namespace {

// "-" or a blank, then |x| with up to 15 significant digits ("0.5", "1E+20").
std::string plainNumber(double x) { return std::string(x < 0 ? "-" : " ").append(runtime::formatReal(std::fabs(x))); }

// The decimals both parts are rounded to: nothing for b = -1 (or b missing); any other b as a whole
// number, halves to even. A b that is no number is error 13; one that rounds below 0 is error 5.
std::optional<int32_t> roundingDecimals(const runtime::Variant& b) {
    if (b.isMissing() || (b.isNumeric() && b.toDouble() == -1.0)) return std::nullopt;
    const int32_t d = b.toLong();
    if (d < 0) throw runtime::Error(runtime::ErrInvalidArgument);
    return d;
}

std::string elementText(double p, double q, std::optional<int32_t> decimals) {
    // The separator follows the sign as read, so -0.001 keeps " - " though it rounds to 0.
    const char* separator = q < 0 ? " - " : " + ";
    if (decimals) {
        p = roundToDecimals(p, *decimals);
        q = roundToDecimals(q, *decimals);
    }
    return plainNumber(p) + separator + plainNumber(std::fabs(q)) + "i";
}

}  // namespace

void clsString::ComplexMatrixToString(const clsComplexMatrix& a, const runtime::Variant& b, const OptText& S) {
    const Store<double>& re = a.realPart();
    // No texts can be made of a matrix without elements; the receiver stays as it was.
    if (!re.filled()) throw runtime::Error(runtime::ErrSubscript);
    const std::optional<int32_t> decimals = roundingDecimals(b);
    const Store<double> im = a.alignedImag();
    std::vector<std::string> texts;
    texts.reserve(re.values().size());
    for (size_t k = 0; k < re.values().size(); ++k) texts.push_back(elementText(re.values()[k], im.values()[k], decimals));
    replace(Store<std::string>::ofValues(re.rows(), re.cols(), std::move(texts)), S);
}

}  // namespace matrix
