#pragma once
// The tempo and pitch sliders: each move keeps the pitch factor between half and twice the tempo
// factor (dragging the other slider along), labels the speed or pitch heard and writes both factors.
#include <cstdint>
#include <functional>
#include <string>

#include "velmora/app/RunState.h"
#include "velmora/app/Slides.h"

namespace velmora {

// A slider as the handlers see it. Setting a new value raises its change handler at once.
class SliderPort {
public:
    virtual ~SliderPort() = default;
    virtual int32_t value() const = 0;
    virtual void setValue(int32_t v) = 0;
};

class TempoPitch {
public:
    // Receives "QP" then "QT" of each write; the store's writer when not given.
    using FactorWriter = std::function<void(double qp, double qt)>;
    // Receives the new percentage text of a label: the speed or pitch heard, 100 / factor.
    using LabelSetter = std::function<void(const std::string&)>;

    TempoPitch(RunState& state, SliderPort& sldP, SliderPort& sldT, LabelSetter lblP, LabelSetter lblT,
               FactorWriter write = {});

    void SldT_Changed();
    void SldP_Changed();
    // The default-factors button: both sliders to 1.0, and the output marked for a new conversion.
    void ImgDefaultMv_MouseDown();

    // Writes both factors to the store, "QP" first.
    static void writeToStore(double qp, double qt);

private:
    RunState& s_;
    SliderPort& p_;
    SliderPort& t_;
    LabelSetter lblP_, lblT_;
    FactorWriter write_;
};

// Where the scope's window (now at `scope`) lies over the upper part of the tempo-and-pitch panel
// at `panel`: centred on it, its size kept.
PixelRect PlotraPlace(const TwipsRect& panel, const PixelRect& scope);
// Lays the scope's window (published as `handle`) there and shows it; nothing happens while the
// panel is hidden or without a window.
void PlotraShow(const TwipsRect& panel, bool panelVisible, int32_t handle, ForeignWindowPort& scope);

}  // namespace velmora
