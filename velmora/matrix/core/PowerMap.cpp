/*
 * Reads a Power call's exponent and can refuse one that does not cover the receiver.
 */
#include "velmora/matrix/core/PowerMap.h"

#include "velmora/matrix/core/Messages.h"

namespace matrix {

std::optional<ElementOperand> powerExponent(const runtime::Variant& Arr, int32_t size1, int32_t size2, Shape shape,
                                            bool boxForOtherArray, bool indexErrorAtElement) {
    auto w = ElementOperand::of(Arr, size1, size2, shape, OperandRules{true, boxForOtherArray, false});
    // An empty w means ElementOperand::of already refused, so no second box is shown.
    if (w && !indexErrorAtElement && !w->coversReceiver()) {
        showBox(msg::DimensionsMustAgree);
        return std::nullopt;
    }
    return w;
}

}  // namespace matrix
