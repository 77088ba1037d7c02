#include "platform/ui/DroppedMap.h"

#include <QEvent>
#include <QWidget>

#include "platform/ui/ManagerLinkWatch.h"
#include "platform/ui/TopLevel.h"
#include "platform/ui/WindowReports.h"
#include "platform/window/ManagerLink.h"

namespace ui {

namespace {

// A piece of the window's record: hands each show of the window to the link to follow, and ends
// that as Qt hides it.
class MapRepeat : public QObject {
public:
    MapRepeat(QWidget& window, WindowReports& reports) : reports_(reports) { window.installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) platform::window::watchOwnShow(reports_.id());
        if (event->type() == QEvent::Hide) platform::window::forgetOwnShow(reports_.id());
        return false;
    }

private:
    WindowReports& reports_;
};

}  // namespace

void askMapAgainWhenDropped(QWidget& window) {
    if (!onX11()) return;
    // The link looks at the shows it follows from the program's event loop.
    watchManagerLink();
    WindowReports::of(window).piece<MapRepeat>();
}

}  // namespace ui
