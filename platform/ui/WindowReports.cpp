#include "platform/ui/WindowReports.h"

#include <QApplication>
#include <QWidget>
#include <cstdlib>

#include "platform/ui/QtX11.h"

namespace ui {

namespace {

// The record's name among its window's children, by which it is found.
const QString kRecordName = QStringLiteral("ui::WindowReports");

// Whether the server has `window` mapped now.
bool mappedNow(xcb_window_t window) {
    xcb_connection_t* c = qtXcbConnection();
    xcb_get_window_attributes_reply_t* reply =
        c ? xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr) : nullptr;
    const bool mapped = reply && reply->map_state != XCB_MAP_STATE_UNMAPPED;
    std::free(reply);
    return mapped;
}

}  // namespace

WindowReports& WindowReports::of(QWidget& window) {
    // Only a record bears its name; the class has no meta-object of its own to cast by.
    auto* found = window.findChild<QObject*>(kRecordName, Qt::FindDirectChildrenOnly);
    return found ? *static_cast<WindowReports*>(found) : *new WindowReports(window);
}

WindowReports::WindowReports(QWidget& window)
    : QObject(&window), id_(static_cast<xcb_window_t>(window.winId())), mapped_(mappedNow(id_)) {
    setObjectName(kRecordName);
    qApp->installNativeEventFilter(this);
}

WindowReports::~WindowReports() { qApp->removeNativeEventFilter(this); }

std::optional<bool> WindowReports::mapChange(const xcb_generic_event_t& report) const {
    if (report.response_type & 0x80) return std::nullopt;  // sent by a program
    switch (report.response_type) {
        case XCB_MAP_NOTIFY: {
            const auto& map = reinterpret_cast<const xcb_map_notify_event_t&>(report);
            if (map.window == id_ && map.event == id_) return true;
            break;
        }
        case XCB_UNMAP_NOTIFY: {
            const auto& unmap = reinterpret_cast<const xcb_unmap_notify_event_t&>(report);
            if (unmap.window == id_ && unmap.event == id_) return false;
            break;
        }
        default: break;
    }
    return std::nullopt;
}

void WindowReports::read(QObject& owner, std::function<bool(const xcb_generic_event_t&)> reader) {
    readers_.push_back({&owner, std::move(reader)});
}

bool WindowReports::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t") return false;
    const auto& report = *static_cast<const xcb_generic_event_t*>(message);
    if (const auto change = mapChange(report)) mapped_ = *change;
    bool keep = false;
    // By index, on a copy: a reader may add another.
    for (size_t i = 0; i < readers_.size(); ++i) {
        if (!readers_[i].owner) continue;
        const auto read = readers_[i].read;
        keep = read(report) || keep;
    }
    return keep;
}

}  // namespace ui
