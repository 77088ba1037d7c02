#include "platform/ui/OutsideShow.h"

#include <xcb/xcb.h>

#include <QPointer>
#include <QWidget>

#include "platform/ui/QtX11.h"
#include "platform/ui/TopLevel.h"
#include "platform/ui/WindowReports.h"

namespace ui {

namespace {

constexpr const char* kShownFromOutside = "velmoraShownFromOutside";

// A piece of the window's record. Qt is told of a map only once it has shown the window itself.
// Its show sets the window's states as for a window still to be mapped, and complains when it has
// read a map already; the show's own map changes nothing on a mapped window, so Qt is then sent
// the report it was kept from.
class MapFollower : public QObject {
public:
    MapFollower(QWidget& window, WindowReports& reports) : window_(window), id_(reports.id()), reports_(reports) {
        reports_.read(*this, [this](const xcb_generic_event_t& report) { return read(report); });
    }

private:
    bool read(const xcb_generic_event_t& report) {
        if ((report.response_type & 0x7F) == XCB_MAP_NOTIFY &&
            reinterpret_cast<const xcb_map_notify_event_t&>(report).window == id_ && (report.response_type & 0x80))
            return !reports_.mapped();  // the report sent below: passed on while the window stays mapped
        const auto change = reports_.mapChange(report);
        if (!change) return false;
        if (!*change) {
            qtUnaware_ = false;  // Qt reads the unmap, and has the window unmapped
            return false;
        }
        if (window_.isVisible()) return false;
        window_.setProperty(kShownFromOutside, true);
        qtUnaware_ = true;
        showOnceQtCaughtUp();
        return true;
    }

    // Qt shows the window once it has taken every report that came before the map. Those carry
    // where the other program put the window: shown before Qt knows that place, Qt would put it
    // back at its own last place. Nothing is asked of the server here: under a window manager the
    // place the server has at the map may be the manager's passing one (kwin maps a window in its
    // frame before it places the frame). A window hidden again meanwhile is left hidden: the server
    // is asked, as the report of that hide may not have come in yet (Qt's show would map the window
    // again).
    void showOnceQtCaughtUp() {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!qtUnaware_ || !reports_.mapped() || !mappedNow(id_)) return;
                if (!window_.isVisible()) window_.setVisible(true);
                tellQtMapped();
            },
            Qt::QueuedConnection);
    }

    // The map report, sent to the window's own connection only (no event mask: to the client that
    // made the window). Qt reads it after everything the show asked.
    void tellQtMapped() {
        qtUnaware_ = false;
        xcb_map_notify_event_t map{};
        map.response_type = XCB_MAP_NOTIFY;
        map.event = id_;
        map.window = id_;
        sendReport(id_, XCB_EVENT_MASK_NO_EVENT, map);
    }

    QWidget& window_;
    const xcb_window_t id_;
    WindowReports& reports_;
    bool qtUnaware_ = false;  // the server mapped the window, and Qt has not been told
};

}  // namespace

bool qtToShowFromOutside(const QWidget& window) {
    const WindowReports* record = WindowReports::find(window);
    return followsOutsideShows(window) && record->mapped() && !window.isVisible();
}

bool followsOutsideShows(const QWidget& window) {
    const WindowReports* record = WindowReports::find(window);
    return record && record->existingPiece<MapFollower>();
}

bool everShownFromOutside(const QWidget& window) { return window.property(kShownFromOutside).toBool(); }

void followOutsideShow(QWidget& window) {
    if (onX11()) WindowReports::of(window).piece<MapFollower>();
}

}  // namespace ui
