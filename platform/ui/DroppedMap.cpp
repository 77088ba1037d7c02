#include "platform/ui/DroppedMap.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>

#include "platform/ui/TopLevel.h"
#include "platform/ui/WindowReports.h"
#include "platform/window/ForeignWindow.h"

namespace ui {

namespace {

// How often a dropped map of one show is asked again, at most: a manager that drops every map
// is not asked for ever.
constexpr int kAsks = 10;

// A piece of the window's record: looks a second after each show whether the manager dropped the
// map, and asks it again while it does, a few times at most.
class MapRepeat : public QObject {
public:
    MapRepeat(QWidget& window, WindowReports& reports) : window_(window), reports_(reports) {
        look_.setSingleShot(true);
        look_.setInterval(std::chrono::seconds(1));
        connect(&look_, &QTimer::timeout, this, [this] { lookAtMap(); });
        window.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            asksLeft_ = kAsks;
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
    int asksLeft_ = kAsks;
};

}  // namespace

void askMapAgainWhenDropped(QWidget& window) {
    if (onX11()) WindowReports::of(window).piece<MapRepeat>();
}

}  // namespace ui
