/*
 * Draws lines and text into a backing image and copies that image to the screen on each paint
 * event, so that drawing outlives repaints. Only a resize creates the image, so drawing before the
 * first one does nothing. A later resize replaces the image, and its pictures are lost. The
 * control widget lays one such surface under two solid-coloured bars, which start hidden.
 */
#include "wavelume/Surface.h"

#include <QPainter>
#include <QPalette>

namespace wavelume {

// Red sits in the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
QColor bgr(int32_t colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

Surface::Surface(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Surface::clear() {
    image_.fill(back_);
    ++wipes_;
    update();
}

void Surface::polyline(std::span<const QPoint> points, int32_t colour) {
    if (points.empty() || image_.isNull()) return;
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(bgr(colour), 0));
    painter.drawPolyline(points.data(), static_cast<int>(points.size()));
    update();
}

void Surface::print(QPoint at, const QString& text, int32_t colour, int pixelSize) {
    if (image_.isNull()) return;
    QPainter painter(&image_);
    QFont font = painter.font();
    font.setPixelSize(pixelSize);
    painter.setFont(font);
    painter.setPen(bgr(colour));
    painter.drawText(QRect(at, QSize(image_.width(), image_.height())), Qt::AlignLeft | Qt::AlignTop, text);
    update();
}

void Surface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
}

void Surface::resizeEvent(QResizeEvent*) {
    // Kept at 1 by 1 or more, because a QImage with a zero side is null and cannot be painted on.
    image_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    clear();
}

ControlWidget::ControlWidget(QWidget* parent)
    : QWidget(parent), picture1_(new Surface(this)), label1_(new QWidget(this)), line2_(new QWidget(this)) {
    for (QWidget* bar : {label1_, line2_}) {
        bar->setAutoFillBackground(true);
        bar->hide();
        bar->raise();
    }
}

void ControlWidget::setBarColor(QWidget* bar, int32_t colour) {
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, bgr(colour));
    bar->setPalette(palette);
}

void ControlWidget::resizeEvent(QResizeEvent*) {
    // The drawing surface always covers the whole control.
    picture1_->setGeometry(contentsRect());
}

}  // namespace wavelume
