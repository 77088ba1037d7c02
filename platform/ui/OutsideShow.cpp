#include "platform/ui/OutsideShow.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <cstdlib>
#include <optional>

#include "platform/ui/QtX11.h"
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
            // seen mapped yet; mapping one that is mapped already changes nothing. It takes the
            // place the other program gave it first: Qt would show it where it last put it.
            if (!window_->isVisible()) {
                if (const auto at = placeOnServer()) window_->move(*at);
                window_->setVisible(true);
            }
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

    // Where the window stands on the screen, as the server has it.
    std::optional<QPoint> placeOnServer() const {
        xcb_connection_t* c = qtXcbConnection();
        if (!c) return std::nullopt;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
            c, xcb_translate_coordinates(c, static_cast<xcb_window_t>(id_), root, 0, 0), nullptr);
        if (!reply) return std::nullopt;
        const QPoint at(reply->dst_x, reply->dst_y);
        std::free(reply);
        return at;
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
