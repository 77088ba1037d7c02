/*
 * Turns design coordinates into whole pixels, rounding each number by itself.
 */
#include "platform/ui/Twips.h"

#include "runtime/Rounding.h"

namespace ui {

int toPixels(double twips) { return static_cast<int>(runtime::roundHalfEven(twips / kTwipsPerPixel)); }

// Left 20 and width 20 end at 1 + 1 = 2, though 40 twips round to 3.
QRect pixelRect(double left, double top, double width, double height) {
    return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)};
}

QPoint pixelPoint(double left, double top) { return {toPixels(left), toPixels(top)}; }

}  // namespace ui
