#include "platform/ui/WindowPlace.h"

#include <QEvent>
#include <QMoveEvent>
#include <optional>

#include "platform/clock/Clock.h"

namespace ui {

namespace {

// A move that the window system reports this long after the program's last move is no answer to
// it but a move of someone else's (the user through the manager): the window's real place counts.
constexpr int64_t kAnswerMillis = 1000;

// The keeper's name among its window's children, by which it is found.
const QString kKeeperName = QStringLiteral("ui::PlaceKeeper");

// Lives as a child of its window and watches its moves: the program's own (sent with the move,
// or when a window moved while hidden is shown) and those the window system reports.
class PlaceKeeper : public QObject {
public:
    explicit PlaceKeeper(QWidget& window) : QObject(&window), window_(window) {
        setObjectName(kKeeperName);
        window.installEventFilter(this);
    }

    QPoint place() const { return asked_.value_or(window_.pos()); }

    bool eventFilter(QObject* target, QEvent* event) override {
        if (target != &window_ || event->type() != QEvent::Move) return false;
        const QPoint at = static_cast<QMoveEvent*>(event)->pos();
        if (!event->spontaneous()) {
            // A window the program never moved is where the window system put it.
            if (window_.testAttribute(Qt::WA_Moved)) {
                asked_ = at;
                askedAt_ = platform::monotonicMillis();
            }
        } else if (asked_ && (at == *asked_ || platform::monotonicMillis() - askedAt_ > kAnswerMillis)) {
            asked_.reset();
        }
        return false;
    }

private:
    QWidget& window_;
    std::optional<QPoint> asked_;  // the program's last place, until the window stands there
    int64_t askedAt_ = 0;
};

const PlaceKeeper* keeperOf(const QWidget& window) {
    // Only a keeper bears its name; the class has no meta-object of its own to cast by.
    return static_cast<const PlaceKeeper*>(window.findChild<QObject*>(kKeeperName, Qt::FindDirectChildrenOnly));
}

}  // namespace

void keepPlace(QWidget& window) {
    if (!keeperOf(window)) new PlaceKeeper(window);
}

QPoint windowPlace(const QWidget& window) {
    const PlaceKeeper* keeper = keeperOf(window);
    return keeper ? keeper->place() : window.pos();
}

}  // namespace ui
