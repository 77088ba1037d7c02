#include "platform/ui/WindowPlace.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <optional>

#include "platform/ui/QtX11.h"
#include "platform/ui/TopLevel.h"
#include "platform/ui/WindowReports.h"
#include "platform/window/GivenPlace.h"
#include "platform/window/Trace.h"

namespace ui {

namespace {

using platform::window::GivenPlace;
using platform::window::Place;

// Requests kept unanswered at most: a manager that answers none must not make the list grow.
constexpr size_t kMostAsked = 256;

Place toPlace(QPoint p) { return {p.x(), p.y()}; }
QPoint toPoint(Place p) { return {p.x, p.y}; }
QString text(QPoint p) { return QString("%1,%2").arg(p.x()).arg(p.y()); }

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
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, rootWindow(), 0, 0), nullptr);
    if (!reply) return std::nullopt;
    const QPoint at(reply->dst_x, reply->dst_y);
    std::free(reply);
    return at;
}

// The window's own size as the X server has it now.
std::optional<QSize> serverSize(xcb_window_t window) {
    xcb_connection_t* c = qtXcbConnection();
    if (!c) return std::nullopt;
    xcb_get_geometry_reply_t* reply = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    if (!reply) return std::nullopt;
    const QSize size(reply->width, reply->height);
    std::free(reply);
    return size;
}

// A piece of the window's record. Sees the program's own moves (a move event that the program
// sends as it moves the window, or when a window moved while hidden is shown, right before Qt
// asks the window system for that place), the showing and hiding, and the window system's
// configure and map reports. Places are the window's own top-left corner, inside any frame a
// manager draws around it: the program's offsets are between the windows' contents, whether a
// manager frames them or not. The place the program gives the window is brought about by the
// rule of GivenPlace: looked at once the window is on the screen, and whenever the manager has
// said nothing of the window for a while.
class PlaceKeeper : public QObject {
public:
    PlaceKeeper(QWidget& window, WindowReports& reports)
        : window_(window), onX11_(onX11()), showing_(window.isVisible()), reports_(reports),
          shownSinceShow_(showing_ && reports.mapped()), reported_(window.geometry().topLeft()),
          onRoot_(onRoot(reports.id())) {
        window.installEventFilter(this);
        if (!onX11_) return;
        quiet_.setSingleShot(true);
        connect(&quiet_, &QTimer::timeout, this, [this] { lookWhenQuiet(); });
        hearVisibility(reports.id());
        reports_.read(*this, [this](const xcb_generic_event_t& report) { return read(&report); });
    }

    // Off X, a window stands where it was put at once.
    QPoint place() const {
        if (!onX11_) return window_.geometry().topLeft();
        return asked_.empty() ? reported_ : asked_.back().at;
    }

    QPoint given() const { return given_.place() ? toPoint(*given_.place()) : place(); }

    // Gives the window the place `at`. Under a window manager a place given while Qt has shown the
    // window and the window system has not shown it on the screen since is asked once it has: a
    // manager that maps a window late (fluxbox) may carry out a move asked meanwhile and then map
    // the window where it took it when it was asked to map it, and one still mapping it drops a
    // move asked meanwhile (fvwm, which maps the window in its frame before it maps the frame).
    void give(QPoint at) {
        given_.give(toPlace(at));
        const bool held = onX11_ && showing_ && !shownSinceShow_;
        WINDOW_TRACE << who() << "given " << text(at) << (held ? ", asked once on the screen" : "");
        if (!held) request(at);
    }

    void letUserMove() { given_.letUserMove(); }
    void onMoved(std::function<void(QPoint)> moved) { moved_ = std::move(moved); }

    bool eventFilter(QObject* target, QEvent* event) override {
        if (target != &window_ || event->spontaneous()) return false;
        switch (event->type()) {
            case QEvent::Move:
                if (window_.testAttribute(Qt::WA_Moved)) {
                    // The program's own move; one that asks the given place again gives nothing new.
                    const QPoint at = window_.geometry().topLeft();
                    if (given_.place() != toPlace(at)) given_.give(toPlace(at));
                    WINDOW_TRACE << who() << "Qt asks " << text(at) << (showing_ ? "" : " (hidden)");
                    asked(at);
                }
                break;
            // Qt sends these right before it asks for the map, or after it asked for the unmap.
            case QEvent::Show:
                WINDOW_TRACE << who() << "shown by Qt";
                showing_ = true;
                shownSinceShow_ = viewPending_ = false;
                placed_ = false;
                answeredUnmapped_ = false;
                answeredBefore_.clear();
                given_.shown();
                break;
            case QEvent::Hide:
                WINDOW_TRACE << who() << "hidden by Qt";
                // What is still unanswered was for this showing: the next map settles it.
                showing_ = false;
                quiet_.stop();
                for (Ask& a : asked_) a.beforeShow = true;
                break;
            default: break;
        }
        return false;
    }

private:
    // The window as the trace names it.
    QString who() const {
        return QString("%1 0x%2: ").arg(window_.metaObject()->className()).arg(reports_.id(), 0, 16);
    }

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
                const bool sent = event->response_type & 0x80;
                const QRect reported(configure->x, configure->y, configure->width, configure->height);
                if (sent && toldQt_ == reported) {
                    toldQt_.reset();
                    return false;
                }
                const auto at = sent || onRoot_ ? std::optional(reported.topLeft()) : serverPlace(id);
                if (!at) return false;
                const bool keeps = configured(*at);
                const bool mapping = showing_ && (!shownSinceShow_ || settling_);
                WINDOW_TRACE << who() << "report " << text(*at) << (sent ? " (the manager's)" : " (the server's)")
                        << (keeps ? ": stands there" : ": answers still to come") << ", place " << text(place())
                        << (mapping && !sent ? ", kept from Qt while mapped" : "");
                if (showing_ && given_.place()) heard();
                // Qt asks the server where the window stands as it reads a report of the server's:
                // while a manager maps the window it may have put the window into a new frame
                // that is not yet where it goes (openbox's stands at 0,0 at first), and Qt would
                // take that place. Qt is told the place once the map is settled.
                if (mapping && !sent) return true;
                // Qt hears only of a place the window keeps, and of a new size. While moves are
                // still to be answered Qt has the last one already; an earlier answer would take
                // it back there, and Qt would drop the next move to where it then thinks the
                // window is: a step of a slide lost.
                return !keeps && reported.size() == window_.size();
            }
            case XCB_REPARENT_NOTIFY: {
                const auto* reparent = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
                if (reparent->window == id && reparent->event == id) onRoot_ = reparent->parent == rootWindow();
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
                    WINDOW_TRACE << who() << (*change ? "mapped" : "unmapped") << (onRoot_ ? " on the root" : " in a frame");
                    viewPending_ = *change && !onRoot_;
                    if (*change && onRoot_) shownOnScreen();
                }
                break;
        }
        return false;
    }

    // The window system has shown the window on the screen: the manager is done mapping it. The map
    // is settled after the report, out of Qt's reading of the connection; a report read meanwhile
    // is a part of the map (see elsewhere).
    void shownOnScreen() {
        shownSinceShow_ = showing_;
        if (settling_) return;
        settling_ = true;
        QMetaObject::invokeMethod(this, [this] { settleMap(); }, Qt::QueuedConnection);
    }

    void settleMap() {
        settling_ = false;
        // Where the map put the window, as the server has it now: no report need carry it (a
        // manager may map a window in its frame elsewhere and say nothing of it, and Qt drops a
        // configure report when a later one for the window waits to be read).
        const auto at = serverPlace(window_.internalWinId());
        WINDOW_TRACE << who() << "on the screen at " << (at ? text(*at) : QString("?"));
        mappedAt(at);
        tellQt(at);
        // A manager may map the window elsewhere than its given place (fvwm maps a framed window
        // lower, fluxbox under a title bar that goes), or drop a move asked while it mapped it.
        lookAgain(at);
    }

    // The manager was asked for the window's place, or said something of it, just now: the window
    // is looked at once it has said nothing for a while (GivenPlace's clock).
    void heard() {
        given_.heard(GivenPlace::Clock::now());
        if (!quiet_.isActive()) quiet_.start(platform::window::kQuiet);
    }

    void lookWhenQuiet() {
        using std::chrono::ceil, std::chrono::milliseconds;
        const auto left = given_.untilQuiet(GivenPlace::Clock::now());
        if (left > GivenPlace::Clock::duration::zero()) {
            quiet_.start(ceil<milliseconds>(left));
            return;
        }
        const auto standing = serverPlace(reports_.id());
        // A place that no report has told yet and the program never asked is someone else's move
        // whose report is still on its way (a busy machine): taken as the report will be, before
        // the given place is asked again over it (a window the user may move went back so).
        if (standing && movedUnreported(*standing)) {
            WINDOW_TRACE << who() << "stands at " << text(*standing) << ", not yet reported";
            elsewhere(*standing);
            // A window the user may move has its new place; Qt hears of it with the report.
            if (given_.place() == toPlace(*standing)) return;
        }
        lookAgain(standing);
    }

    // Whether the window, shown on the screen, stands at `at` by a move nobody in the program
    // asked for that no report has told yet.
    bool movedUnreported(QPoint at) const {
        if (!showing_ || !shownSinceShow_ || settling_ || at == reported_) return false;
        const bool asked = std::any_of(asked_.begin(), asked_.end(), [at](const Ask& a) { return a.at == at; });
        return !asked && !answeredBefore(at);
    }

    // Tells Qt where the map put the window, and its size, in a report as a manager's (which Qt
    // takes as it stands): the server's own reports were kept from Qt meanwhile. While moves are
    // still to be answered Qt keeps the last one.
    void tellQt(std::optional<QPoint> at) {
        const auto size = serverSize(reports_.id());
        if (!at || !size || !window_.windowHandle()) return;
        const QRect told(asked_.empty() ? *at : window_.geometry().topLeft(), *size);
        if (told == window_.windowHandle()->geometry()) return;
        WINDOW_TRACE << who() << "Qt told " << text(told.topLeft());
        xcb_configure_notify_event_t report{};
        report.response_type = XCB_CONFIGURE_NOTIFY;
        report.event = report.window = reports_.id();
        report.x = static_cast<int16_t>(told.x());
        report.y = static_cast<int16_t>(told.y());
        report.width = static_cast<uint16_t>(told.width());
        report.height = static_cast<uint16_t>(told.height());
        toldQt_ = told;
        sendReport(reports_.id(), XCB_EVENT_MASK_NO_EVENT, report);
    }

    // The manager is done with the window for now, which stands at `standing`: a window shown on
    // the screen that stands elsewhere than its given place, or that Qt has elsewhere, is asked
    // there again, as the rule of GivenPlace has it.
    void lookAgain(std::optional<QPoint> standing) {
        const auto& given = given_.place();
        if (!given || !standing || !showing_ || !shownSinceShow_) return;
        const QPoint at = toPoint(*given);
        const QPoint seen = *standing != at ? *standing : window_.geometry().topLeft();
        if (seen == at) return;
        if (!given_.askAgain(toPlace(seen))) {
            WINDOW_TRACE << who() << "stays at " << text(seen) << ", not at its place " << text(at);
            return;
        }
        WINDOW_TRACE << who() << "stands at " << text(seen) << ": asked again for " << text(at);
        request(at, true);
    }

    struct Ask {
        QPoint at;
        bool beforeShow;  // asked while hidden: the manager places the window by it when it maps it
    };

    bool mapped() const { return reports_.mapped(); }

    // Asks the window system for the place `at` of the window's own corner (`again`: once more).
    // Qt turns a move of the window into that place by the frame it knows of, and sends nothing
    // where it has the window there already: the server is then asked directly.
    void request(QPoint at, bool again = false) {
        const QPoint content = window_.geometry().topLeft();
        if (content != at || !onX11_) {
            window_.move(window_.pos() + (at - content));
            return;
        }
        if (!window_.isVisible() || !mapped() || (!again && place() == at)) return;
        xcb_connection_t* c = qtXcbConnection();
        const uint32_t xy[] = {static_cast<uint32_t>(at.x()), static_cast<uint32_t>(at.y())};
        xcb_configure_window(c, static_cast<xcb_window_t>(window_.internalWinId()),
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, xy);
        xcb_flush(c);
        WINDOW_TRACE << who() << "asks " << text(at) << " of the server";
        asked(at);
    }

    void asked(QPoint at) {
        if (showing_) heard();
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
        if (answeredBefore(at)) return false;
        // The same place again tells nothing new (a restack, a request refused or that changed
        // nothing).
        if (at != reported_) elsewhere(at);
        return asked_.empty();
    }

    bool answeredBefore(QPoint at) const {
        return std::find(answeredBefore_.begin(), answeredBefore_.end(), at) != answeredBefore_.end();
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
        // Until the window is shown and its map settled, this is where the manager maps it.
        if (!mapped() || settling_) return;
        if (!asked_.empty()) {
            // A manager places a window it maps by rules of its own before it answers the moves
            // asked since it was shown: until it answers one, those answers are still to come.
            if (!placed_) return;
            // Moved by someone else, or a request refused or altered: the window stands here now.
            asked_.clear();
        }
        answeredBefore_.clear();
        placed_ = true;
        WINDOW_TRACE << who() << "moved by others to " << text(at);
        // A window the user may move takes this place as its own; one tied to another keeps the
        // place the program gave it, and is asked back there once the manager is quiet.
        given_.movedByOthers(toPlace(at));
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
    bool settling_ = false;     // shown on the screen, its map still to be settled
    bool placed_ = true;        // since Qt last showed it, a request was answered or it was mapped with none open
    bool answeredUnmapped_ = false;  // since Qt last showed it, a request was answered before the map
    std::deque<Ask> asked_;     // the program's requests not answered yet, oldest first
    std::deque<QPoint> answeredBefore_;  // places asked and answered since the window was shown
    QPoint reported_;           // where the window system last reported the window
    GivenPlace given_;          // the place the program last gave the window, if it gave one
    QTimer quiet_;              // wakes the keeper to look whether the manager has been quiet
    bool onRoot_;               // the window is a child of the root, in no manager's frame
    std::optional<QRect> toldQt_;  // the report sent Qt after a map, until it comes back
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

void letUserMove(QWidget& window) { keeper(window).letUserMove(); }

void onMovedByOthers(QWidget& window, std::function<void(QPoint by)> moved) {
    letUserMove(window);
    keeper(window).onMoved(std::move(moved));
}

}  // namespace ui
