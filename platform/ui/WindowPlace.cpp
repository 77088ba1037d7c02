#include "platform/ui/WindowPlace.h"

#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <optional>

#include "platform/ui/QtX11.h"
#include "platform/ui/TopLevel.h"
#include "platform/ui/WindowReports.h"

namespace ui {

namespace {

// Requests kept unanswered at most: a manager that answers none must not make the list grow.
constexpr size_t kMostAsked = 256;

xcb_window_t root() {
    xcb_connection_t* c = qtXcbConnection();
    if (!c) return XCB_WINDOW_NONE;
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// Whether the window is a child of the root, in no manager's frame.
bool onRoot(xcb_window_t window) {
    xcb_connection_t* c = qtXcbConnection();
    if (!c) return true;
    xcb_query_tree_reply_t* reply = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
    const bool top = !reply || reply->parent == reply->root;
    std::free(reply);
    return top;
}

// From now on Qt's connection hears when the window comes into view or goes out of it (Qt asks for
// no such report): a window that a manager maps in its frame is on the screen only once the
// manager has mapped the frame too.
void hearVisibility(xcb_window_t window) {
    xcb_connection_t* c = qtXcbConnection();
    if (!c) return;
    xcb_get_window_attributes_reply_t* reply =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    if (!reply) return;
    const uint32_t mask = reply->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    std::free(reply);
    xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &mask);
}

// Where the window's own top-left corner lies on the screen now, as the X server has it.
std::optional<QPoint> serverPlace(xcb_window_t window) {
    xcb_connection_t* c = qtXcbConnection();
    if (!c) return std::nullopt;
    xcb_translate_coordinates_reply_t* reply =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root(), 0, 0), nullptr);
    if (!reply) return std::nullopt;
    const QPoint at(reply->dst_x, reply->dst_y);
    std::free(reply);
    return at;
}

// A piece of the window's record. Sees the program's own moves (a move event that the program
// sends as it moves the window, or when a window moved while hidden is shown, right before Qt
// asks the window system for that place), the showing and hiding, and the window system's
// configure and map reports. Places are the window's own top-left corner, inside any frame a
// manager draws around it: the program's offsets are between the windows' contents, whether a
// manager frames them or not.
class PlaceKeeper : public QObject {
public:
    PlaceKeeper(QWidget& window, WindowReports& reports)
        : window_(window), onX11_(onX11()), showing_(window.isVisible()), reports_(reports),
          shownSinceShow_(showing_ && reports.mapped()), reported_(window.geometry().topLeft()),
          onRoot_(onRoot(reports.id())) {
        window.installEventFilter(this);
        if (!onX11_) return;
        hearVisibility(reports.id());
        reports_.read(*this, [this](const xcb_generic_event_t& report) { return read(&report); });
    }

    // Off X, a window stands where it was put at once.
    QPoint place() const {
        if (!onX11_) return window_.geometry().topLeft();
        return asked_.empty() ? reported_ : asked_.back().at;
    }

    QPoint given() const { return given_.value_or(place()); }
    // Gives the window the place `at`. Under a window manager a place given while Qt has shown the
    // window and the window system has not shown it on the screen since is asked once it has: a
    // manager that maps a window late (fluxbox) may carry out a move asked meanwhile and then map
    // the window where it took it when it was asked to map it, and one still mapping it drops a
    // move asked meanwhile (fvwm, which maps the window in its frame before it maps the frame).
    void give(QPoint at) {
        given_ = at;
        if (onX11_ && showing_ && !shownSinceShow_) {
            askAtMap_ = true;
            return;
        }
        request(at);
    }

    void onMoved(std::function<void(QPoint)> moved) { moved_ = std::move(moved); }

    bool eventFilter(QObject* target, QEvent* event) override {
        if (target != &window_ || event->spontaneous()) return false;
        switch (event->type()) {
            case QEvent::Move:
                if (window_.testAttribute(Qt::WA_Moved)) {
                    given_ = window_.geometry().topLeft();
                    // A place given while the window is hidden is asked again at its map, where
                    // the manager puts it elsewhere.
                    if (!showing_) givenHidden_ = true;
                    asked(*given_);
                }
                break;
            // Qt sends these right before it asks for the map, or after it asked for the unmap.
            case QEvent::Show:
                showing_ = true;
                shownSinceShow_ = viewPending_ = false;
                placed_ = false;
                answeredUnmapped_ = false;
                answeredBefore_.clear();
                break;
            case QEvent::Hide:
                // What is still unanswered was for this showing: the next map settles it.
                showing_ = false;
                askAtMap_ = givenHidden_ = false;
                for (Ask& a : asked_) a.beforeShow = true;
                break;
            default: break;
        }
        return false;
    }

private:
    bool read(const xcb_generic_event_t* event) {
        const WId id = window_.internalWinId();
        if (id == 0) return false;
        switch (event->response_type & 0x7F) {
            case XCB_CONFIGURE_NOTIFY: {
                const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
                if (configure->window != id || configure->event != id) return false;
                // A manager's report (sent, not made by the server) gives the place on the
                // screen, and so does the server's own for a window on the root; within a
                // manager's frame, the server's gives the place in the frame.
                const bool onScreen = (event->response_type & 0x80) || onRoot_;
                const auto at = onScreen ? std::optional(QPoint(configure->x, configure->y)) : serverPlace(id);
                if (!at) return false;
                const bool keeps = configured(*at);
                // Qt hears only of a place the window keeps, and of a new size. While moves are
                // still to be answered Qt has the last one already; an earlier answer would take
                // it back there, and Qt would drop the next move to where it then thinks the
                // window is: a step of a slide lost.
                return !keeps && QSize(configure->width, configure->height) == window_.size();
            }
            case XCB_REPARENT_NOTIFY: {
                const auto* reparent = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
                if (reparent->window == id && reparent->event == id) onRoot_ = reparent->parent == root();
                break;
            }
            case XCB_VISIBILITY_NOTIFY:
                // A window mapped in a manager's frame is on the screen once the frame is mapped
                // too: the manager is done mapping it.
                if (reinterpret_cast<const xcb_visibility_notify_event_t*>(event)->window == id && viewPending_) {
                    viewPending_ = false;
                    shownOnScreen();
                }
                break;
            default:
                if (const auto change = reports_.mapChange(*event)) {
                    viewPending_ = *change && !onRoot_;
                    if (*change && onRoot_) shownOnScreen();
                }
                break;
        }
        return false;
    }

    // The window system has shown the window on the screen.
    void shownOnScreen() {
        shownSinceShow_ = showing_;
        // Where the map put the window. (Qt drops a configure report when a later one for the
        // window waits to be read, so the last report read need not be the place of the map.)
        const auto at = serverPlace(window_.internalWinId());
        mappedAt(at);
        // A place given for this showing, while hidden or mapping, where the map put the window
        // elsewhere (fvwm maps a framed window lower, fluxbox under a title bar that goes), or
        // where Qt has it elsewhere, is asked again. After the report, out of Qt's reading of the
        // connection.
        const bool givenForShow = showing_ && given_ && (askAtMap_ || givenHidden_);
        askAtMap_ = givenHidden_ = false;
        if (givenForShow && (at != given_ || window_.geometry().topLeft() != *given_))
            QMetaObject::invokeMethod(this, [this] { askGivenAgain(); }, Qt::QueuedConnection);
    }

    struct Ask {
        QPoint at;
        bool beforeShow;  // asked while hidden: the manager places the window by it when it maps it
    };

    bool mapped() const { return reports_.mapped(); }

    // Asks the window system for the place `at` of the window's own corner. Qt turns a move of
    // the window into that place by the frame it knows of, and sends nothing where it has the
    // window there already: the server is then asked directly.
    void request(QPoint at) {
        const QPoint content = window_.geometry().topLeft();
        if (content != at || !onX11_) {
            window_.move(window_.pos() + (at - content));
            return;
        }
        if (!window_.isVisible() || !mapped() || place() == at) return;
        xcb_connection_t* c = qtXcbConnection();
        const uint32_t xy[] = {static_cast<uint32_t>(at.x()), static_cast<uint32_t>(at.y())};
        xcb_configure_window(c, static_cast<xcb_window_t>(window_.internalWinId()),
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, xy);
        xcb_flush(c);
        asked(at);
    }

    // The window is mapped, and the program gave it a place for this showing: asked again where
    // the window does not stand there (a manager that frames it may map it lower, as fvwm does).
    void askGivenAgain() {
        if (!given_ || !showing_) return;
        if (window_.geometry().topLeft() == *given_ && serverPlace(window_.internalWinId()) == *given_) return;
        request(*given_);
    }

    void asked(QPoint at) {
        if (asked_.empty() && at == reported_ && mapped()) return;  // already there: nothing will change
        asked_.push_back({at, !showing_});
        if (asked_.size() > kMostAsked) asked_.pop_front();
    }

    // A report of a place the program asked for answers that request, and those before it: a
    // manager answers requests in order.
    bool answered(QPoint at) {
        const auto it = std::find_if(asked_.begin(), asked_.end(), [at](const Ask& a) { return a.at == at; });
        if (it == asked_.end()) return false;
        for (auto a = asked_.begin(); a != it + 1; ++a) remember(a->at);
        // An answer to a move asked while the window was shown before ends no placement, nor
        // does one that comes before the manager maps the window.
        if (!it->beforeShow) {
            if (mapped())
                placed_ = true;
            else
                answeredUnmapped_ = true;
        }
        asked_.erase(asked_.begin(), it + 1);
        reported_ = at;
        return true;
    }

    // Whether the window keeps the reported place: no move of the program's is still to come.
    bool configured(QPoint at) {
        if (answered(at)) return asked_.empty();
        // A place asked and answered before is a past one: managers may report one twice.
        if (std::find(answeredBefore_.begin(), answeredBefore_.end(), at) != answeredBefore_.end()) return false;
        // The same place again tells nothing new (a restack, a request refused or that changed
        // nothing).
        if (at != reported_) elsewhere(at);
        return asked_.empty();
    }

    void remember(QPoint answeredAt) {
        answeredBefore_.push_back(answeredAt);
        if (answeredBefore_.size() > kMostAsked) answeredBefore_.pop_front();
    }

    void mappedAt(std::optional<QPoint> at) {
        // The places asked before the window was shown were for the map, which is done now.
        std::erase_if(asked_, [](const Ask& a) { return a.beforeShow; });
        // The moves asked since are answered by the manager's own reports, in order. A manager
        // that answered moves before it mapped the window places it by a place it read before
        // them, and reports that first (fluxbox): its placement is still to come.
        if (at && asked_.empty()) {
            reported_ = *at;
            answeredBefore_.clear();
            placed_ = !answeredUnmapped_;
        }
    }

    // The window stands at a place the program has not asked for (or not since).
    void elsewhere(QPoint at) {
        const QPoint was = place();
        reported_ = at;
        // Until the window is shown, this is where the manager maps it.
        if (!mapped()) return;
        if (!asked_.empty()) {
            // A manager places a window it maps by rules of its own before it answers the moves
            // asked since it was shown: until it answers one, those answers are still to come.
            if (!placed_) return;
            // Moved by someone else, or a request refused or altered: the window stands here now.
            asked_.clear();
        }
        answeredBefore_.clear();
        placed_ = true;
        movedBy(at - was);
    }

    void movedBy(QPoint by) {
        if (by.isNull()) return;
        QMetaObject::invokeMethod(
            this, [this, by] { if (moved_) moved_(by); }, Qt::QueuedConnection);
    }

    QWidget& window_;
    const bool onX11_;
    bool showing_;              // Qt has asked for the window to be shown (and not hidden since)
    WindowReports& reports_;    // on X: the window's state as the window system reports it
    // The window system has shown the window on the screen since Qt last showed it: mapped, and in
    // a manager's frame, viewable. (It may report the unmap of a hide only after Qt has shown the
    // window again.)
    bool shownSinceShow_;
    bool viewPending_ = false;  // mapped in a frame that is not yet mapped
    bool placed_ = true;        // since Qt last showed it, a request was answered or it was mapped with none open
    bool answeredUnmapped_ = false;  // since Qt last showed it, a request was answered before the map
    std::deque<Ask> asked_;     // the program's requests not answered yet, oldest first
    std::deque<QPoint> answeredBefore_;  // places asked and answered since the window was shown
    QPoint reported_;           // where the window system last reported the window
    std::optional<QPoint> given_;  // the place the program last gave the window, if it gave one
    bool askAtMap_ = false;        // the given place is to be asked again once the window is mapped
    bool givenHidden_ = false;     // the given place was given while the window was hidden
    bool onRoot_;                  // the window is a child of the root, in no manager's frame
    std::function<void(QPoint)> moved_;
};

PlaceKeeper& keeper(QWidget& window) { return WindowReports::of(window).piece<PlaceKeeper>(); }

// The window's keeper, if its place is kept.
const PlaceKeeper* keptBy(const QWidget& window) {
    const WindowReports* record = WindowReports::find(window);
    return record ? record->existingPiece<PlaceKeeper>() : nullptr;
}

}  // namespace

void keepPlace(QWidget& window) { keeper(window); }

QPoint windowPlace(const QWidget& window) {
    const PlaceKeeper* k = keptBy(window);
    return k ? k->place() : window.geometry().topLeft();
}

QPoint givenPlace(const QWidget& window) {
    const PlaceKeeper* k = keptBy(window);
    return k ? k->given() : window.geometry().topLeft();
}

void placeWindow(QWidget& window, QPoint at) { keeper(window).give(at); }

void onMovedByOthers(QWidget& window, std::function<void(QPoint by)> moved) { keeper(window).onMoved(std::move(moved)); }

}  // namespace ui
