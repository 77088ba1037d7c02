#include "platform/ui/NoAttention.h"

#include <xcb/xcb.h>

#include <QWidget>

#include "platform/ui/OutsideShow.h"
#include "platform/ui/QtX11.h"
#include "platform/ui/TopLevel.h"
#include "platform/ui/WindowReports.h"

namespace ui {

namespace {

// A piece of the window's record: looks at the window's states when they change and at each map
// (a manager may set the mark as it takes the window, before it maps it), and asks the manager
// to take the mark away where it is set. Not while Qt is still to show a window that another
// program showed: Qt's show would write back the mark that the manager took away meanwhile. The
// look comes after Qt's show then, at the map report that Qt is sent once it has shown it.
class AttentionMarkDrop : public QObject {
public:
    AttentionMarkDrop(QWidget& window, WindowReports& reports)
        : id_(reports.id()), netWmState_(internAtom(qtXcbConnection(), "_NET_WM_STATE")) {
        reports.read(*this, [this, &window, &reports](const xcb_generic_event_t& report) {
            const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(report);
            const bool statesChanged = (report.response_type & 0x7F) == XCB_PROPERTY_NOTIFY && change.window == id_ &&
                                       change.atom == netWmState_;
            const bool qtToldMapped = report.response_type == (XCB_MAP_NOTIFY | 0x80) &&
                                      reinterpret_cast<const xcb_map_notify_event_t&>(report).window == id_;
            if ((statesChanged || reports.mapChange(report) == true || qtToldMapped) && !qtToShowFromOutside(window))
                dropNetWmState(id_, "_NET_WM_STATE_DEMANDS_ATTENTION");
            return false;
        });
    }

private:
    const xcb_window_t id_;
    const xcb_atom_t netWmState_;
};

}  // namespace

void askNoAttention(QWidget& window) {
    if (onX11()) WindowReports::of(window).piece<AttentionMarkDrop>();
}

}  // namespace ui
