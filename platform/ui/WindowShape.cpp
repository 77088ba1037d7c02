/*
 * Builds a window mask from a picture by scanning each row for runs of pixels that differ from one
 * key colour.
 */
#include "platform/ui/WindowShape.h"

#include <QWidget>

namespace ui {

QRegion makeWindowRegion(const QImage& picture, int32_t& transparent) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    // Black (0) is below 1 too, so it also gives way to the corner pixel; a null picture leaves
    // the variable alone.
    if (transparent < 1 && !image.isNull()) transparent = static_cast<int32_t>(image.pixel(0, 0) & 0xFFFFFF);
    const QRgb key = static_cast<QRgb>(transparent) & 0xFFFFFF;
    const int w = image.width(), h = image.height();
    QRegion region;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QRegion line;
        int x = 0;
        while (x < w) {
            while (x < w && (row[x] & 0xFFFFFF) == key) ++x;
            if (x == w) break;
            // With x stopped at 2 and the run ending before 5, the piece added is QRect(2, y, 3,
            // 1).
            const int start = x;
            while (x < w && (row[x] & 0xFFFFFF) != key) ++x;
            line += QRect(start, y, x - start, 1);
        }
        region += line;
    }
    return region;
}

void applyShape(QWidget& window, const QRegion& region) { window.setMask(region); }

}  // namespace ui
