// Power of the integer matrix.
#include "velmora/matrix/core/Messages.h"
#include "velmora/matrix/core/PowerMap.h"
#include "velmora/matrix/long/clsLong.h"

namespace matrix {

namespace {
// The integer class has no overflow box: a power beyond the double range is error 6.
class OverflowIsError : public CallMessages {
public:
    void show(std::string_view text) override {
        if (text == msg::Overflow) throw runtime::Error(runtime::ErrOverflow);
        CallMessages::show(text);
    }
};
}  // namespace

runtime::Variant clsLong::Power(const runtime::Variant& Arr) const {
    const Shape s = mappedShape(elements());
    const auto w = powerExponent(Arr, size1, size2, s, true, true);
    if (!w) return {};
    const auto& v = elements().values();
    const std::vector<double> x(v.begin(), v.end());
    OverflowIsError messages;
    return realOrComplexMatrix(raiseElements(s, x, {}, *w, w->complex(), messages, [](size_t, Cx base) {
        // No logarithm, hence no power, of an element at or below 0.
        if (base.re <= 0) throw runtime::Error(runtime::ErrInvalidArgument);
    }));
}

}  // namespace matrix
