#pragma once
// Twips, the unit of every place and size in the window designs: 15 to a pixel, with high-DPI
// scaling off. One rounding rule turns them into pixels: nearest, halves to the even neighbour.
#include <QPoint>
#include <QRect>

namespace ui {

inline constexpr int kTwipsPerPixel = 15;

int toPixels(double twips);
inline double toTwips(int pixels) { return static_cast<double>(pixels) * kTwipsPerPixel; }

// A design rectangle (left, top, width, height in twips) in pixels.
QRect pixelRect(double left, double top, double width, double height);
QPoint pixelPoint(double left, double top);

}  // namespace ui
