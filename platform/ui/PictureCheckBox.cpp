/*
 * Paints a two-state picture box and flips it on a mouse release inside it. Clicks and program
 * calls both go through setValue, which stores the value, asks for a repaint and runs onClick
 * last, so the handler reads the new value.
 */
#include "platform/ui/PictureCheckBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace ui {

PictureCheckBox::PictureCheckBox(QWidget* parent, const QRect& place, const QPixmap& picture)
    : QWidget(parent), picture_(picture) {
    setGeometry(place);
    setMouseTracking(true);
}

void PictureCheckBox::setPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void PictureCheckBox::setPointer(PointerKind kind) { ui::setPointer(*this, kind); }

void PictureCheckBox::setValue(int value) {
    // Anything but 0 counts as 1: setValue(5) on a checked box ends here, without a repaint or
    // onClick.
    value = value ? 1 : 0;
    if (value == value_) return;
    value_ = value;
    update();
    if (onClick) onClick();
}

void PictureCheckBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!isEnabled()) p.setOpacity(0.5);
    const QPoint shift = value_ ? QPoint(1, 1) : QPoint(0, 0);
    // A picture 20 wide in a box 30 wide starts at x 5, or at 6 when checked.
    if (!picture_.isNull())
        p.drawPixmap((width() - picture_.width()) / 2 + shift.x(), (height() - picture_.height()) / 2 + shift.y(), picture_);
    if (value_) {
        // Sunken: shade over the picture, dark upper-left and light lower-right edges.
        p.fillRect(rect(), QColor(0, 0, 0, 70));
        p.setPen(QColor(0, 0, 0, 160));
        p.drawLine(0, 0, width() - 1, 0);
        p.drawLine(0, 0, 0, height() - 1);
        p.setPen(QColor(255, 255, 255, 160));
        p.drawLine(0, height() - 1, width() - 1, height() - 1);
        p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    }
}

void PictureCheckBox::mouseMoveEvent(QMouseEvent* e) {
    if (onMouseMove) onMouseMove(e->position().toPoint());
}

void PictureCheckBox::mouseReleaseEvent(QMouseEvent* e) {
    // A press dragged off the box and released there leaves the value alone.
    if (rect().contains(e->position().toPoint())) setValue(value_ ? 0 : 1);
}

}  // namespace ui
