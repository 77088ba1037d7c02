#include "platform/ui/Picture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWindow>

#include "platform/ui/PointerArrival.h"

namespace ui {

namespace {

// The picture that took the last press and has not had its release yet.
QPointer<Picture> g_pressed;

// Watches releases at the windows: when the picture that took the press is hidden by now, the
// release goes to it instead of getting lost.
class ReleaseKeeper : public QObject {
public:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonRelease || !target->isWindowType() || !g_pressed) return false;
        Picture* picture = g_pressed;
        if (picture->isVisible()) return false;  // it gets the release the usual way
        g_pressed = nullptr;
        const auto* e = static_cast<QMouseEvent*>(event);
        picture->releaseAfterHide(picture->mapFromGlobal(e->globalPosition().toPoint()));
        return true;
    }
};

void keepReleases() {
    static ReleaseKeeper* keeper = nullptr;
    if (!keeper) {
        keeper = new ReleaseKeeper;
        keeper->setParent(qApp);
        qApp->installEventFilter(keeper);
    }
}

}  // namespace

Picture::Picture(QWidget* parent, const QRect& place, const QPixmap& picture) : QWidget(parent), picture_(picture) {
    setGeometry(place);
    setMouseTracking(true);
    keepReleases();
    reportPointerArrivals();
}

void Picture::setPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
    if (onPictureChanged) onPictureChanged();
}

void Picture::setPointer(PointerKind kind) { ui::setPointer(*this, kind); }

void Picture::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter p(this);
    p.drawPixmap(0, 0, picture_);
}

void Picture::mouseMoveEvent(QMouseEvent* e) {
    if (onMouseMove) onMouseMove(e->position().toPoint());
}

void Picture::mousePressEvent(QMouseEvent* e) {
    g_pressed = this;
    if (onMouseDown) onMouseDown(e->position().toPoint());
}

void Picture::mouseReleaseEvent(QMouseEvent* e) {
    if (g_pressed == this) g_pressed = nullptr;
    const QPoint pos = e->position().toPoint();
    if (onMouseUp) onMouseUp(pos);
    if (onClick && rect().contains(pos)) onClick();
}

void Picture::releaseAfterHide(QPoint pos) {
    if (onMouseUp) onMouseUp(pos);
    if (onClick && rect().contains(pos)) onClick();
}

}  // namespace ui
