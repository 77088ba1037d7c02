#include "platform/ui/NoAttention.h"

#include <xcb/xcb.h>

#include <QWidget>

#include "platform/ui/QtX11.h"
#include "platform/ui/TopLevel.h"
#include "platform/ui/WindowReports.h"

namespace ui {

namespace {

constexpr const char* kAsked = "velmoraNoAttention";
constexpr const char* kDemandsAttention = "_NET_WM_STATE_DEMANDS_ATTENTION";

}  // namespace

void askNoAttention(QWidget& window) {
    if (!onX11() || window.property(kAsked).toBool()) return;
    window.setProperty(kAsked, true);
    WindowReports& reports = WindowReports::of(window);
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t netWmState = internAtom(qtXcbConnection(), "_NET_WM_STATE");
    // Looked at when the states change and at each map: a manager may set the mark as it takes
    // the window, before it maps it.
    reports.read(window, [&reports, id, netWmState](const xcb_generic_event_t& report) {
        const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(report);
        const bool statesChanged =
            (report.response_type & 0x7F) == XCB_PROPERTY_NOTIFY && change.window == id && change.atom == netWmState;
        if (statesChanged || reports.mapChange(report) == true) dropNetWmState(id, kDemandsAttention);
        return false;
    });
}

}  // namespace ui
