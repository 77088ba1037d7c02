#include "platform/ui/DroppedMap.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "platform/ui/TopLevel.h"
#include "platform/ui/WindowReports.h"
#include "platform/window/Asking.h"
#include "platform/window/ManagerLink.h"

namespace ui {

namespace {

// A piece of the window's record: looks a second after each show whether the manager dropped the
// map, and asks it again while it does, a few times at most.
class MapRepeat : public QObject {
public:
    MapRepeat(QWidget& window, WindowReports& reports) : window_(window), reports_(reports) {
        look_.setSingleShot(true);
        look_.setInterval(platform::window::kQuiet);
        connect(&look_, &QTimer::timeout, this, [this] { lookAtMap(); });
        window.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            asksLeft_ = platform::window::kAsksAgain;
            look_.start();
        }
        return false;
    }

private:
    void lookAtMap() {
        if (!window_.isVisible() || reports_.mapped() || asksLeft_ == 0) return;
        if (platform::window::askOwnMapAgainIfDropped(reports_.id())) {
            --asksLeft_;
            look_.start();
        }
    }

    QWidget& window_;
    WindowReports& reports_;
    QTimer look_;
    int asksLeft_ = platform::window::kAsksAgain;
};

}  // namespace

void askMapAgainWhenDropped(QWidget& window) {
    if (onX11()) WindowReports::of(window).piece<MapRepeat>();
}

}  // namespace ui
