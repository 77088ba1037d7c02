#include "platform/ui/TopLevel.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <vector>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWindow>

#include "platform/process/Process.h"
#include "platform/ui/ManagerLinkWatch.h"
#include "platform/ui/OutsideShow.h"
#include "platform/ui/PointerArrival.h"
#include "platform/ui/QtX11.h"
#include "platform/ui/WindowPlace.h"
#include "platform/ui/WindowReports.h"
#include "platform/window/ManagerLink.h"

namespace ui {

void prepareGuiEnvironment() {
    // A write on a display connection that the server has closed would end the process by SIGPIPE
    // before Qt sees the display lost and exits through its own path, where the program ends its
    // run and removes its work files: the write fails instead, and Qt's path follows.
    std::signal(SIGPIPE, SIG_IGN);
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
}

bool onX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

int64_t publishedId(QWidget& window) { return onX11() ? static_cast<int64_t>(window.winId()) : 0; }

bool minimisable() { return !onX11() || platform::window::windowManagerRuns(); }

void setKeepAbove(QWidget& window, bool above) {
    if (!onX11() || !window.isVisible()) return;
    // Under a manager that refuses the state the link raises the window again when another
    // program's window covers it, as it reads the manager's reports.
    if (above) watchManagerLink();
    // Qt asks for the map after the show event: until then the window carries the state itself,
    // which Qt writes as it maps a window that stays on top.
    using platform::window::OwnShow;
    const bool beforeMap = !window.windowHandle() || !window.windowHandle()->isVisible();
    const bool byQt = above && window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    const OwnShow show = !beforeMap ? OwnShow::Shown : byQt ? OwnShow::BeforeMapStateByToolkit : OwnShow::BeforeMap;
    platform::window::setOwnKeepAbove(window.winId(), above, show);
}

namespace {
int g_suspensions = 0;  // KeepAboveSuspended objects alive (dialogs open, nested ones too)
}  // namespace

KeepAboveSuspended::KeepAboveSuspended() {
    ++g_suspensions;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && (w->windowFlags() & Qt::WindowStaysOnTopHint)) {
            setKeepAbove(*w, false);
            suspended_.emplace_back(w);
        }
    }
}

KeepAboveSuspended::~KeepAboveSuspended() {
    --g_suspensions;
    for (const auto& w : suspended_)
        if (w) setKeepAbove(*w, true);
}

void backOnTop(QWidget& window) {
    if (g_suspensions > 0) return;
    // On X the state and the raise go out at once, over the link's own connection: a raise
    // left in Qt's queue would reach the server after what the program does next (a window placed
    // over this one), and undo it.
    if (onX11())
        setKeepAbove(window, true);
    else
        window.raise();
}

namespace {

class ActivationLift : public QObject {
public:
    explicit ActivationLift(QWidget& window) : QObject(&window), window_(window) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress && target->isWindowType() &&
            target == window_.windowHandle()) {
            // Qt delivers the press to the window before it learns of the activation it asked for.
            if (QGuiApplication::focusWindow() != window_.windowHandle()) {
                backOnTop(window_);
                liftedAtPress_ = true;
            }
        } else if (event->type() == QEvent::WindowActivate && target == &window_) {
            if (!liftedAtPress_) backOnTop(window_);
            liftedAtPress_ = false;
        } else if (event->type() == QEvent::Show && target == &window_ && !event->spontaneous()) {
            // Kept above from its show on, also under a manager that refuses the state.
            backOnTop(window_);
        }
        return false;
    }

private:
    QWidget& window_;
    bool liftedAtPress_ = false;  // the press did what the activation reported next would do
};

// A piece of the window's record that gives its window the states that keep it off the taskbar:
// at once, as another program may show it first, at each show by Qt, and again whenever they went
// while it is hidden (a manager drops them from a window that is hidden, and another program may
// show it again without Qt).
class OffTaskbar : public QObject {
public:
    OffTaskbar(QWidget& window, WindowReports& reports)
        : window_(window), id_(reports.id()), netWmState_(internAtom(qtXcbConnection(), "_NET_WM_STATE")),
          reports_(reports) {
        window.installEventFilter(this);
        reports_.read(*this, [this](const xcb_generic_event_t& report) { return read(report); });
        keepOff();
    }
    bool eventFilter(QObject* target, QEvent* event) override {
        // Qt sends the show event before it maps the window, and keeps the states it finds.
        if (target == &window_ && event->type() == QEvent::Show && !event->spontaneous()) keepOff();
        return false;
    }

private:
    // The states changed while the window is hidden: the manager dropped them as it was hidden,
    // and reads them again when another program shows the window (or asks them of the manager,
    // if it has taken the window again meanwhile). A shown window's states are the manager's to
    // keep, and so are those of a window whose map Qt asked: changes of them are left alone.
    bool read(const xcb_generic_event_t& report) {
        if ((report.response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
        const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(report);
        if (change.window == id_ && change.atom == netWmState_ && !reports_.mapped() && !window_.isVisible()) keepOff();
        return false;
    }
    void keepOff() { addNetWmStates(id_, {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}); }

    QWidget& window_;
    const xcb_window_t id_;
    const xcb_atom_t netWmState_;
    WindowReports& reports_;
};

// A piece of the window's record that keeps the window mapped as Qt has it, whatever the window
// manager makes of Qt's maps. A show by Qt while the manager is still withdrawing the window after
// a hide is not lost (see showOwnAfterWithdrawal). The other way round too: a manager that reads
// Qt's show only after Qt has hidden the window again maps it all the same (the unmap of the hide
// came first and changed nothing), and the window is withdrawn again; Qt, which has it hidden,
// hears nothing of that map (it would count the window mapped, and take its next show for an
// error). Not a window that another program shows (followOutsideShow): a map while Qt has it
// hidden is that program's show, which Qt follows. Qt sends the hide event after it asked for the
// unmap, and the show event before it asks for the map.
class MappedAsQtHasIt : public QObject {
public:
    MappedAsQtHasIt(QWidget& window, WindowReports& reports) : window_(window), reports_(reports) {
        window.installEventFilter(this);
        reports.read(*this, [this](const xcb_generic_event_t& report) { return read(report); });
    }
    bool eventFilter(QObject* target, QEvent* event) override {
        if (target != &window_ || event->spontaneous()) return false;
        if (event->type() == QEvent::Hide) {
            // The link looks at the window over a connection of its own: the server has Qt's
            // unmap before it answers that look.
            serverHasQtRequests();
            platform::window::watchOwnWithdrawal(reports_.id());
        } else if (event->type() == QEvent::Show) {
            platform::window::showOwnAfterWithdrawal(reports_.id());
        }
        return false;
    }

private:
    bool read(const xcb_generic_event_t& report) {
        if (reports_.mapChange(report) != true || window_.isVisible() || followsOutsideShows(window_)) return false;
        withdraw();
        return true;
    }

    // Withdraws the window as Qt's hide does: the unmap, and the report of it that the desktop
    // rules have a program send the root for its manager.
    void withdraw() {
        const xcb_window_t id = reports_.id();
        xcb_unmap_window(qtXcbConnection(), id);
        xcb_unmap_notify_event_t unmap{};
        unmap.response_type = XCB_UNMAP_NOTIFY;
        unmap.event = rootWindow();
        unmap.window = id;
        sendReport(unmap.event, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT, unmap);
        serverHasQtRequests();
        platform::window::watchOwnWithdrawal(id);
    }

    QWidget& window_;
    WindowReports& reports_;
};

}  // namespace

void backOnTopWhenActivated(QWidget& window) { new ActivationLift(window); }

void keepMappedAsQtHasIt(QWidget& window) {
    if (!onX11()) return;
    // The link makes a dropped map again when it reads the manager's report.
    watchManagerLink();
    WindowReports::of(window).piece<MappedAsQtHasIt>();
}

void keepOffTaskbar(QWidget& window) {
    if (onX11()) WindowReports::of(window).piece<OffTaskbar>();
}

void neverActive(QWidget& window) {
    if (!onX11()) return;
    xcb_connection_t* c = qtXcbConnection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t protocols = internAtom(c, "WM_PROTOCOLS");
    std::vector<uint32_t> offered = propertyItems(c, id, protocols);
    std::erase(offered, internAtom(c, "WM_TAKE_FOCUS"));
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, protocols, XCB_ATOM_ATOM, 32, static_cast<uint32_t>(offered.size()),
                        offered.data());
    xcb_flush(c);
}

void showAsStarted(QWidget& window) {
    if (platform::startedShowStyle() == platform::ShowStyle::Hidden) return;
    window.show();
    // A window that refuses the focus is not asked to take it (Qt would only warn).
    if (!window.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus)) window.activateWindow();
}

void pauseRepainting(int ms) {
    const PointerArrivalsHeld noInput;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(10, std::max<qint64>(0, ms - clock.elapsed()))));
    }
}

namespace {
int g_inputWaits = 0;  // UserInputWaits alive
}  // namespace

void letMessagesRun() {
    QCoreApplication::processEvents(g_inputWaits > 0 ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
}

UserInputWaits::UserInputWaits() { ++g_inputWaits; }

UserInputWaits::~UserInputWaits() { --g_inputWaits; }

void handOnWaitingInput() {
    // Qt reads the window system's queue, where it keeps the input it held back, only in a pass
    // that its event dispatcher was woken for.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
    QCoreApplication::processEvents();
}

namespace {

class Drag : public QObject {
public:
    Drag(QWidget& window, QPoint globalPress, std::function<void()> finished)
        : window_(&window), press_(globalPress), start_(windowPlace(window)), finished_(std::move(finished)) {
        qApp->installEventFilter(this);
    }
    static inline Drag* current = nullptr;

    bool eventFilter(QObject* target, QEvent* event) override {
        if (!target->isWindowType()) return false;
        if (event->type() == QEvent::MouseMove) {
            const auto* e = static_cast<QMouseEvent*>(event);
            if (window_) placeWindow(*window_, start_ + (e->globalPosition().toPoint() - press_));
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            qApp->removeEventFilter(this);
            current = nullptr;
            auto finished = std::move(finished_);
            deleteLater();
            if (finished) finished();
        }
        return false;
    }

private:
    QPointer<QWidget> window_;
    QPoint press_, start_;
    std::function<void()> finished_;
};

}  // namespace

void dragWindow(QWidget& window, QPoint globalPress, std::function<void()> finished) {
    if (Drag::current) return;
    Drag::current = new Drag(window, globalPress, std::move(finished));
}

bool dragging() { return Drag::current != nullptr; }

}  // namespace ui
