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

// Qt's connection hears property changes of the window from now on, as it does of its own
// windows; another program's window may be gone meanwhile, which is no error of Qt's.
void hearPropertiesOf(uint64_t window) {
    xcb_connection_t* c = qtXcbConnection();
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    std::free(xcb_request_check(
        c, xcb_change_window_attributes_checked(c, static_cast<xcb_window_t>(window), XCB_CW_EVENT_MASK, &mask)));
}

// A piece of the owner's record: hears the manager's changes of the owner's _NET_WM_DESKTOP and of
// its parts', and hands the owner's workspace on to the parts. One path for every part: the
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

    // The owner's workspace, for a part about to be shown; the part's own workspace is heard from
    // then on.
    std::optional<uint32_t> carried(uint64_t part, bool ownWindow) {
        if (!ownWindow && std::find(heardForeign_.begin(), heardForeign_.end(), part) == heardForeign_.end()) {
            hearPropertiesOf(part);
            heardForeign_.push_back(part);
        }
        return workspaceOf(owner_);
    }

    // A part of the program's own about to be shown takes the owner's workspace before Qt maps it.
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            const uint64_t part = static_cast<QWidget*>(target)->winId();
            if (const auto desktop = carried(part, true)) platform::window::setOwnWorkspace(part, *desktop, true);
        }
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

    // Each shown part: its window and how it is put onto a workspace.
    template <class Act>
    void forEachShownPart(Act act) {
        for (const QPointer<QWidget>& part : ownParts_)
            if (part && part->isVisible())
                act(part->winId(), [&part](uint32_t d) { platform::window::setOwnWorkspace(part->winId(), d); });
        for (const ForeignPart& part : foreignParts_)
            if (auto window = part()) act(window->id(), [&window](uint32_t d) { window->setWorkspace(d); });
    }

    void ownerMoved() {
        const auto desktop = workspaceOf(owner_);
        if (!desktop || desktop == last_) return;
        last_ = desktop;
        forEachShownPart([&](uint64_t, const auto& put) { put(*desktop); });
    }

    // A manager that was still withdrawing a part when it was shown again drops the workspace the
    // part carried, and maps it on the workspace shown: it is asked to put it on the owner's.
    void partMoved(uint64_t window) {
        const auto desktop = workspaceOf(owner_);
        if (!desktop) return;
        forEachShownPart([&](uint64_t part, const auto& put) {
            if (part == window && platform::window::ownWorkspace(part) != desktop) put(*desktop);
        });
    }

    QWidget& owner_;
    xcb_atom_t desktopAtom_ = XCB_ATOM_NONE;
    std::vector<QPointer<QWidget>> ownParts_;
    std::vector<ForeignPart> foreignParts_;
    std::vector<uint64_t> heardForeign_;  // another program's windows whose properties Qt hears
    std::optional<uint32_t> last_;        // the workspace last handed on
};

WorkspaceWatch& watchOf(QWidget& owner) { return WindowReports::of(owner).piece<WorkspaceWatch>(); }

}  // namespace

std::optional<uint32_t> workspaceOf(const QWidget& window) {
    if (!onX11() || !window.internalWinId()) return std::nullopt;
    return platform::window::ownWorkspace(window.internalWinId());
}

void keepOnWorkspaceOf(QWidget& part, QWidget& owner) { watchOf(owner).addPart(part); }

void keepOnWorkspaceOf(ForeignPart part, QWidget& owner) { watchOf(owner).addPart(std::move(part)); }

std::optional<uint32_t> workspaceForPart(QWidget& owner, const ForeignWindow& part) {
    if (!onX11()) return std::nullopt;
    return watchOf(owner).carried(part.id(), false);
}

}  // namespace ui
