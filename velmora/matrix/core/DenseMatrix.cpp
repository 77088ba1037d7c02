/*
 * Converts a pair of index values into whole-number matrix indices, or reports that they do not
 * fit.
 */
#include "velmora/matrix/core/DenseMatrix.h"

#include "runtime/Rounding.h"

namespace matrix {

std::optional<std::pair<int32_t, int32_t>> indexFromValues(const MatrixObject& owner, const runtime::Variant& i,
                                                           const runtime::Variant& j) {
    if (i.isNumeric() && j.isNumeric()) {
        const double di = i.toDouble();
        const double dj = j.toDouble();
        // Tested before rounding: 0.6 is refused although it would round to 1, and NaN fails as
        // well.
        if (di >= 1 && dj >= 1 && di <= owner.size1 && dj <= owner.size2)
            return std::pair{runtime::toInt32(di), runtime::toInt32(dj)};
    }
    showBox(msg::IndexExceeds);
    return std::nullopt;
}

}  // namespace matrix
