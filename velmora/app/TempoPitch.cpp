#include "velmora/app/TempoPitch.h"

#include <algorithm>
#include <utility>

#include "runtime/NumberText.h"
#include "runtime/Rounding.h"
#include "shared/StoreEntries.h"
#include "velmora/app/Factors.h"

namespace velmora {

TempoPitch::TempoPitch(RunState& state, SliderPort& sldP, SliderPort& sldT, LabelSetter lblP, LabelSetter lblT,
                       FactorWriter write)
    : s_(state), p_(sldP), t_(sldT), lblP_(std::move(lblP)), lblT_(std::move(lblT)),
      write_(write ? std::move(write) : FactorWriter(&TempoPitch::writeToStore)) {}

void TempoPitch::writeToStore(double qp, double qt) {
    shared::writeText(shared::entry::QP, runtime::formatReal(qp, 15));
    shared::writeText(shared::entry::QT, runtime::formatReal(qt, 15));
}

namespace {

// The factor of `other` held between half and twice `factor`; a slider outside that band is moved
// to its edge, which runs its own handler.
double dragAlong(SliderPort& other, double factor) {
    const double q = FactorFromSlider(other.value());
    const double held = std::clamp(q, factor / 2, 2 * factor);
    if (held != q) other.setValue(SliderFromFactor(held));
    return held;
}

}  // namespace

// The other slider's handler runs inside setValue and writes its own pair first; the pair of the
// slider the user moved is written last.
void TempoPitch::SldT_Changed() {
    const double qt = FactorFromSlider(t_.value());
    const double qp = dragAlong(p_, qt);
    lblT_(HeardPercentText(qt));
    write_(qp, qt);
}

void TempoPitch::SldP_Changed() {
    const double qp = FactorFromSlider(p_.value());
    lblP_(HeardPercentText(qp));
    write_(qp, dragAlong(t_, qp));
}

void TempoPitch::ImgDefaultMv_MouseDown() {
    p_.setValue(100);
    t_.setValue(100);
    s_.g_bOutNotConverted = 1;
    write_(FactorFromSlider(p_.value()), FactorFromSlider(t_.value()));
}

PixelRect PlotraPlace(const TwipsRect& panel, const PixelRect& scope) {
    const int32_t w = scope.right - scope.left, h = scope.bottom - scope.top;
    PixelRect r;
    r.top = runtime::toInt32(panel.top / 15 + 22);
    r.left = runtime::toInt32((panel.width / 15 - w) / 2 + panel.left / 15 + 2);
    r.bottom = r.top + h;
    r.right = r.left + w;
    return r;
}

void PlotraShow(const TwipsRect& panel, bool panelVisible, int32_t handle, ForeignWindowPort& scope) {
    if (!panelVisible || handle == 0) return;
    scope.placeOnTop(handle, PlotraPlace(panel, scope.normalRect(handle)));
}

}  // namespace velmora
