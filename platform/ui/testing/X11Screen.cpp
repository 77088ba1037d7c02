/*
 * Compares a grab of the screen where the window lies with the window's own rendering.
 */
#include "platform/ui/testing/X11Screen.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include "platform/window/testing/Desktop.h"

namespace testkit {

bool showsItsPicture(QWidget& window) {
    const auto at = screenPlace(window.winId());
    if (!at) return false;
    // Window 0 grabs the screen itself, so whatever covers the window shows up as a difference.
    // Both images get one format because QImage's comparison includes it.
    const QImage shot = QGuiApplication::primaryScreen()
                            ->grabWindow(0, at->x, at->y, window.width(), window.height())
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    return shot == window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace testkit
