#include "platform/ui/Workspaces.h"

#include <QEvent>
#include <QPointer>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/ui/QtX11.h"
#include "platform/ui/TopLevel.h"
#include "platform/ui/WindowReports.h"

namespace ui {

namespace {

using platform::window::ForeignWindow;

// Whether two lists name the same workspaces, in whatever order.
bool sameWorkspaces(WorkspaceList a, WorkspaceList b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

// Qt's connection hears property changes of the window from now on, as it does of its own
// windows; another program's window may be gone meanwhile, which is no error of Qt's.
void hearPropertiesOf(uint64_t window) {
    xcb_connection_t* c = qtXcbConnection();
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    std::free(xcb_request_check(
        c, xcb_change_window_attributes_checked(c, static_cast<xcb_window_t>(window), XCB_CW_EVENT_MASK, &mask)));
}

// A piece of the owner's record: hears the manager's changes of the owner's _NET_WM_DESKTOP and of
// its parts', and hands the owner's workspaces on to the parts. One path for every part: the
// program's own windows and another program's.
class WorkspaceWatch : public QObject {
public:
    WorkspaceWatch(QWidget& owner, WindowReports& reports) : owner_(owner) {
        if (xcb_connection_t* c = qtXcbConnection()) {
            desktopAtom_ = internAtom(c, "_NET_WM_DESKTOP");
            reports.read(*this, [this](const xcb_generic_event_t& report) {
                heard(report);
                return false;
            });
        }
    }

    void addPart(QWidget& part) {
        ownParts_.emplace_back(&part);
        part.installEventFilter(this);
    }
    void addPart(ForeignPart part) { foreignParts_.push_back(std::move(part)); }

    // Qt's connection hears the changes of another program's window `part` from now on. Asked at
    // each show: the server hands the id of a window that is gone out again, and the next run's
    // oscilloscope may carry the last one's.
    void hear(uint64_t part) { hearPropertiesOf(part); }

    // A part of the program's own about to be shown carries the owner's workspaces before Qt maps it.
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::Show && !event->spontaneous())
            if (const auto desktops = workspacesOf(owner_); !desktops.empty())
                platform::window::setOwnWorkspaces(static_cast<QWidget*>(target)->winId(), desktops, true);
        return false;
    }

private:
    void heard(const xcb_generic_event_t& report) {
        if ((report.response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return;
        const auto& property = reinterpret_cast<const xcb_property_notify_event_t&>(report);
        if (property.atom != desktopAtom_ || property.state != XCB_PROPERTY_NEW_VALUE) return;
        // Handed on after the report, out of Qt's reading of the connection.
        const uint64_t window = property.window;
        if (window == owner_.internalWinId())
            QMetaObject::invokeMethod(this, [this] { ownerMoved(); }, Qt::QueuedConnection);
        else
            QMetaObject::invokeMethod(this, [this, window] { partMoved(window); }, Qt::QueuedConnection);
    }

    // Each shown part: its window and how it is put onto workspaces.
    template <class Act>
    void forEachShownPart(Act act) {
        for (const QPointer<QWidget>& part : ownParts_)
            if (part && part->isVisible())
                act(part->winId(), [&part](const WorkspaceList& d) { platform::window::setOwnWorkspaces(part->winId(), d); });
        for (const ForeignPart& part : foreignParts_)
            if (auto window = part()) act(window->id(), [&window](const WorkspaceList& d) { window->setWorkspaces(d); });
    }

    void ownerMoved() {
        const auto desktops = workspacesOf(owner_);
        if (desktops.empty() || sameWorkspaces(desktops, last_)) return;
        last_ = desktops;
        forEachShownPart([&](uint64_t, const auto& put) { put(desktops); });
    }

    // A part that the manager reports on other workspaces than the owner's, in any item, is asked
    // onto the owner's: a manager that was still withdrawing a part when it was shown again drops
    // the workspaces the part carried, and maps it on the workspace shown.
    void partMoved(uint64_t window) {
        const auto desktops = workspacesOf(owner_);
        if (desktops.empty()) return;
        forEachShownPart([&](uint64_t part, const auto& put) {
            if (part == window && !sameWorkspaces(platform::window::ownWorkspaces(part), desktops)) put(desktops);
        });
    }

    QWidget& owner_;
    xcb_atom_t desktopAtom_ = XCB_ATOM_NONE;
    std::vector<QPointer<QWidget>> ownParts_;
    std::vector<ForeignPart> foreignParts_;
    WorkspaceList last_;  // the workspaces last handed on
};

WorkspaceWatch& watchOf(QWidget& owner) { return WindowReports::of(owner).piece<WorkspaceWatch>(); }

}  // namespace

WorkspaceList workspacesOf(const QWidget& window) {
    if (!onX11() || !window.internalWinId()) return {};
    return platform::window::ownWorkspaces(window.internalWinId());
}

void keepOnWorkspaceOf(QWidget& part, QWidget& owner) { watchOf(owner).addPart(part); }

void keepOnWorkspaceOf(ForeignPart part, QWidget& owner) { watchOf(owner).addPart(std::move(part)); }

void hearWorkspacesOf(const ForeignWindow& part, QWidget& owner) {
    if (onX11()) watchOf(owner).hear(part.id());
}

}  // namespace ui
