/*
 * Both classes answer the window ports from a stored rectangle, and each accepted call changes it
 * and raises a counter, so a test can read back the last position and the number of calls.
 */
#pragma once
// Windows that only record where they are put: our panels in twips, another program's window
// by its handle in pixels.
#include "velmora/app/Slides.h"

namespace velmora {

class FakePanel : public PanelPort {
public:
    FakePanel(double w, double h) : r_{0, 0, w, h} {}
    TwipsRect rect() const override { return r_; }
    void moveTo(double left, double top) override {
        r_.left = left;
        r_.top = top;
        ++moves;
    }
    void show() override { shown = true; }
    // Sets a starting position without raising moves, so the counter holds just the calls made
    // through moveTo.
    void place(double left, double top) {
        r_.left = left;
        r_.top = top;
    }
    int moves = 0;
    bool shown = false;

private:
    TwipsRect r_;
};

class FakeForeign : public ForeignWindowPort {
public:
    PixelRect normalRect(int32_t handle) override { return handle == live ? rect : PixelRect{}; }
    // A handle other than live changes nothing here and isn't counted, as if that window were
    // gone.
    void place(int32_t handle, const PixelRect& r, bool shown) override {
        if (handle != live) return;
        rect = r;
        visible = shown;
        ++placements;
    }
    void placeOnTop(int32_t handle, const PixelRect& r) override {
        place(handle, r, true);
        onTop = true;
    }
    int32_t live = 77;
    bool onTop = false;
    PixelRect rect;
    bool visible = true;
    int placements = 0;
};

}  // namespace velmora
