#include "platform/ui/OutsideShow.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "platform/ui/TopLevel.h"

namespace ui {

namespace {

constexpr const char* kShownFromOutside = "velmoraShownFromOutside";

class MapFollower : public QAbstractNativeEventFilter {
public:
    explicit MapFollower(QWidget& window) : window_(&window), id_(window.winId()) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || !window_) return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const uint8_t kind = event->response_type & 0x7F;
        if (kind == XCB_MAP_NOTIFY && reinterpret_cast<const xcb_map_notify_event_t*>(event)->window == id_) {
            mapped_ = true;
            if (!window_->isVisible()) window_->setProperty(kShownFromOutside, true);
            showOnceQtCaughtUp();
        } else if (kind == XCB_UNMAP_NOTIFY && reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window == id_) {
            mapped_ = false;
        }
        return false;
    }

private:
    // Qt shows the window once it has taken every report that came before the map. Those carry
    // where the other program put the window: shown before Qt knows that place, Qt would put it
    // back at its own last place. Nothing is asked of the server here: under a window manager the
    // place the server has at the map may be the manager's passing one (kwin maps a window in its
    // frame before it places the frame). A window hidden again meanwhile is left hidden.
    void showOnceQtCaughtUp() {
        QMetaObject::invokeMethod(
            window_,
            [this, window = window_] {
                if (window && mapped_ && !window->isVisible()) window->setVisible(true);
            },
            Qt::QueuedConnection);
    }

    QPointer<QWidget> window_;
    WId id_;
    bool mapped_ = false;  // as the server last reported it
};

}  // namespace

bool shownFromOutside(const QWidget& window) { return window.property(kShownFromOutside).toBool(); }

void followOutsideShow(QWidget& window) {
    if (!onX11()) return;
    auto* follower = new MapFollower(window);
    qApp->installNativeEventFilter(follower);
    QObject::connect(&window, &QObject::destroyed, qApp, [follower] {
        qApp->removeNativeEventFilter(follower);
        delete follower;
    });
}

}  // namespace ui
