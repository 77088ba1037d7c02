#include "platform/ui/WindowReports.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/ui/QtX11.h"
#include "platform/ui/TopLevel.h"

namespace ui {

namespace {

bool contains(const std::vector<uint32_t>& list, uint32_t item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

constexpr uint32_t kIconicState = 3;  // WM_STATE's iconic state

}  // namespace

// The program's one native event filter for its windows' records: each report goes to every
// record, which takes what concerns its window. It also keeps what the window manager tells all
// the records alike: whether it lists the hidden state among those it keeps, read once and again
// when the root's list changes (another manager took over).
class WindowReports::Filter : public QAbstractNativeEventFilter {
public:
    static Filter& instance() {
        static Filter* filter = [] {
            auto* f = new Filter;
            QCoreApplication::instance()->installNativeEventFilter(f);
            return f;
        }();
        return *filter;
    }
    void add(WindowReports& record) { records_.emplace_back(&record); }
    void remove(WindowReports& record) { std::erase(records_, &record); }

    bool managerListsHidden() {
        if (!listsHidden_) {
            xcb_connection_t* c = qtXcbConnection();
            listsHidden_ = contains(propertyItems(c, rootWindow(), supported_), hiddenState_);
        }
        return *listsHidden_;
    }
    xcb_atom_t hiddenState() const { return hiddenState_; }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto& report = *static_cast<const xcb_generic_event_t*>(message);
        if ((report.response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
            const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(report);
            if (change.window == rootWindow() && change.atom == supported_) listsHidden_.reset();
        }
        bool keep = false;
        // On a copy: a reader may make or end a window.
        const std::vector<QPointer<WindowReports>> records(records_.begin(), records_.end());
        for (const QPointer<WindowReports>& record : records)
            if (record) keep = record->take(report) || keep;
        return keep;
    }

private:
    Filter()
        : supported_(internAtom(qtXcbConnection(), "_NET_SUPPORTED")),
          hiddenState_(internAtom(qtXcbConnection(), "_NET_WM_STATE_HIDDEN")) {}

    std::vector<WindowReports*> records_;
    const xcb_atom_t supported_, hiddenState_;
    std::optional<bool> listsHidden_;  // nothing until read, or since the list changed
};

WindowReports* WindowReports::find(const QWidget& window) { return childOfType<WindowReports>(window); }

WindowReports& WindowReports::of(QWidget& window) {
    WindowReports* record = find(window);
    return record ? *record : *new WindowReports(window);
}

WindowReports::WindowReports(QWidget& window)
    : QObject(&window), window_(window), id_(static_cast<xcb_window_t>(window.winId())), mapped_(mappedNow(id_)) {
    if (!onX11()) return;
    xcb_connection_t* c = qtXcbConnection();
    wmState_ = internAtom(c, "WM_STATE");
    netWmState_ = internAtom(c, "_NET_WM_STATE");
    Filter::instance().add(*this);
}

WindowReports::~WindowReports() {
    if (onX11()) Filter::instance().remove(*this);
}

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

bool WindowReports::take(const xcb_generic_event_t& report) {
    if (const auto change = mapChange(report)) mapped_ = *change;
    bool keep = keepsStateChange(report);
    // By index, on a copy: a reader may add another.
    for (size_t i = 0; i < readers_.size(); ++i) {
        if (!readers_[i].owner) continue;
        const auto read = readers_[i].read;
        keep = read(report) || keep;
    }
    return keep;
}

bool WindowReports::keepsStateChange(const xcb_generic_event_t& report) {
    if ((report.response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
    const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(report);
    xcb_connection_t* c = qtXcbConnection();
    if (change.window != id_ || !c) return false;
    // WM_STATE is read at its own changes; between them, an iconic one kept from Qt stays so.
    if (change.atom != wmState_ && (change.atom != netWmState_ || !iconicKept_)) return false;
    // Under a manager that sets the hidden state at a minimise, the states that tell one are read
    // at a change of WM_STATE too, in the same round trip.
    Filter& filter = Filter::instance();
    const bool hiddenTells = filter.managerListsHidden();
    std::vector<uint32_t> wmState{kIconicState}, netWmState;
    if (change.atom == wmState_ && hiddenTells) {
        auto both = propertyItems(c, id_, {wmState_, netWmState_});
        wmState = std::move(both[0]);
        netWmState = std::move(both[1]);
    } else if (change.atom == wmState_) {
        wmState = propertyItems(c, id_, wmState_);
    } else {
        netWmState = propertyItems(c, id_, netWmState_);
    }
    const bool iconic = !wmState.empty() && wmState[0] == kIconicState;
    // Iconic and not hidden, under a manager that sets the hidden state at a minimise.
    const bool onWorkspaceNotShown = iconic && hiddenTells && !contains(netWmState, filter.hiddenState());
    if (change.atom == wmState_) {
        iconicKept_ = onWorkspaceNotShown;
        return onWorkspaceNotShown;
    }
    // The hidden state came to an iconic window whose change was kept: Qt reads WM_STATE again at a
    // report of its change, sent to the window's own connection only.
    if (onWorkspaceNotShown) return false;
    iconicKept_ = false;
    xcb_property_notify_event_t again{};
    again.response_type = XCB_PROPERTY_NOTIFY;
    again.window = id_;
    again.atom = wmState_;
    again.state = XCB_PROPERTY_NEW_VALUE;
    sendReport(id_, XCB_EVENT_MASK_NO_EVENT, again);
    return false;
}

}  // namespace ui
