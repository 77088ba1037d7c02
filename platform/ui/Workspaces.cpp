#include "platform/ui/Workspaces.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <vector>

#include "platform/ui/QtX11.h"
#include "platform/ui/TopLevel.h"
#include "platform/window/ForeignWindow.h"

namespace ui {

namespace {

// The watch's name among its window's children, by which it is found.
const QString kWatchName = QStringLiteral("ui::WorkspaceWatch");

// Lives as a child of the owner: hears the manager's changes of the owner's _NET_WM_DESKTOP
// (Qt's connection selects property changes on its windows) and hands them on to the parts shown
// and to those who asked.
class WorkspaceWatch : public QObject, public QAbstractNativeEventFilter {
public:
    explicit WorkspaceWatch(QWidget& owner) : QObject(&owner), owner_(owner) {
        setObjectName(kWatchName);
        if (xcb_connection_t* c = qtXcbConnection()) {
            desktopAtom_ = internAtom(c, "_NET_WM_DESKTOP");
            qApp->installNativeEventFilter(this);
        }
    }
    ~WorkspaceWatch() override { qApp->removeNativeEventFilter(this); }

    void addPart(QWidget& part) {
        parts_.emplace_back(&part);
        part.installEventFilter(this);
    }
    void onChanged(std::function<void(uint32_t)> changed) { changed_ = std::move(changed); }

    // A part about to be shown takes the owner's workspace before Qt maps it.
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::Show && !event->spontaneous())
            if (const auto desktop = workspaceOf(owner_))
                platform::window::setOwnWorkspace(static_cast<QWidget*>(target)->winId(), *desktop, true);
        return false;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
        const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (property->atom != desktopAtom_ || property->state != XCB_PROPERTY_NEW_VALUE) return false;
        // Handed on after the report, out of Qt's reading of the connection.
        if (property->window == owner_.internalWinId()) {
            QMetaObject::invokeMethod(this, [this] { changed(); }, Qt::QueuedConnection);
        } else {
            for (const QPointer<QWidget>& part : parts_)
                if (part && property->window == part->internalWinId())
                    QMetaObject::invokeMethod(this, [this, part] { partPlaced(part); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    // A manager that was still withdrawing a part when it was shown again drops the workspace the
    // part carried, and maps it on the workspace shown: it is asked to move it to the owner's.
    void partPlaced(const QPointer<QWidget>& part) {
        if (!part || !part->isVisible()) return;
        const auto desktop = workspaceOf(owner_);
        if (desktop && workspaceOf(*part) != desktop) platform::window::setOwnWorkspace(part->winId(), *desktop);
    }

    void changed() {
        const auto desktop = workspaceOf(owner_);
        if (!desktop || desktop == last_) return;
        last_ = desktop;
        for (const QPointer<QWidget>& part : parts_)
            if (part && part->isVisible()) platform::window::setOwnWorkspace(part->winId(), *desktop);
        if (changed_) changed_(*desktop);
    }

    QWidget& owner_;
    xcb_atom_t desktopAtom_ = XCB_ATOM_NONE;
    std::vector<QPointer<QWidget>> parts_;
    std::function<void(uint32_t)> changed_;
    std::optional<uint32_t> last_;  // the workspace last handed on
};

WorkspaceWatch& watchOf(QWidget& owner) {
    auto* watch = owner.findChild<QObject*>(kWatchName, Qt::FindDirectChildrenOnly);
    // Only a watch bears its name; the class has no meta-object of its own to cast by.
    return watch ? *static_cast<WorkspaceWatch*>(watch) : *new WorkspaceWatch(owner);
}

}  // namespace

std::optional<uint32_t> workspaceOf(const QWidget& window) {
    if (!onX11() || !window.internalWinId()) return std::nullopt;
    return platform::window::ownWorkspace(window.internalWinId());
}

void keepOnWorkspaceOf(QWidget& part, QWidget& owner) { watchOf(owner).addPart(part); }

void onWorkspaceChanged(QWidget& window, std::function<void(uint32_t)> changed) {
    watchOf(window).onChanged(std::move(changed));
}

}  // namespace ui
