#pragma once
// A window's outline from its picture: every pixel of the transparent colour is cut out, every
// run of other pixels in a row stays. Colours are compared exactly.
#include <QImage>
#include <QRegion>
#include <cstdint>

class QWidget;

namespace ui {

// The outline of `picture` (in its own pixels). `transparent` is an RGB colour (0xRRGGBB); below
// 1 it is replaced, here and in the caller's variable, by the colour of the top-left pixel.
QRegion makeWindowRegion(const QImage& picture, int32_t& transparent);

// Shapes `window` by `region` (on X a real shape; elsewhere it is only kept).
void applyShape(QWidget& window, const QRegion& region);

}  // namespace ui
