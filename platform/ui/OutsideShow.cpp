#include "platform/ui/OutsideShow.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "platform/ui/TopLevel.h"

namespace ui {

namespace {

class MapFollower : public QAbstractNativeEventFilter {
public:
    explicit MapFollower(QWidget& window) : window_(&window), id_(window.winId()) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || !window_) return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const uint8_t kind = event->response_type & 0x7F;
        if (kind == XCB_MAP_NOTIFY && reinterpret_cast<const xcb_map_notify_event_t*>(event)->window == id_) {
            // Shown to Qt before Qt sees the map: Qt shows (and maps) only a window it has not
            // seen mapped yet; mapping one that is mapped already changes nothing.
            if (!window_->isVisible()) window_->setVisible(true);
        } else if (kind == XCB_UNMAP_NOTIFY && reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window == id_) {
            hideAfterQt();
        }
        return false;
    }

private:
    // After the event, so Qt has seen the unmap itself first.
    void hideAfterQt() {
        QMetaObject::invokeMethod(
            window_,
            [window = window_] {
                if (window && window->isVisible()) window->setVisible(false);
            },
            Qt::QueuedConnection);
    }

    QPointer<QWidget> window_;
    WId id_;
};

}  // namespace

void followOutsideShowHide(QWidget& window) {
    if (!onX11()) return;
    auto* follower = new MapFollower(window);
    qApp->installNativeEventFilter(follower);
    QObject::connect(&window, &QObject::destroyed, qApp, [follower] {
        qApp->removeNativeEventFilter(follower);
        delete follower;
    });
}

}  // namespace ui
