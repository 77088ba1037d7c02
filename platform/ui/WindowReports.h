#pragma once
// The X server's reports about one of the program's own top-level windows, read in one native
// event filter before Qt reads them: the window's state as the server last reported it, which
// every piece that follows the window asks (its place, its taskbar states, shows by another
// program), and each report handed to those pieces in the order they asked for them.
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace ui {

class WindowReports : public QObject, public QAbstractNativeEventFilter {
public:
    // The reports of `window` (made at the first call, living as long as the window); on X only.
    static WindowReports& of(QWidget& window);

    // Whether the server last reported the window mapped; before any report, whether the server
    // had it mapped when the record was made.
    bool mapped() const { return mapped_; }

    // A map (true) or unmap (false) that the server itself reports of the window; nothing for any
    // other report, and for one that a program sent.
    std::optional<bool> mapChange(const xcb_generic_event_t& report) const;

    // From now on `reader` gets each report that reaches the program while `owner` lives (after
    // the record has taken it). A report that any reader returns true for is kept from Qt; every
    // reader gets it all the same.
    void read(QObject& owner, std::function<bool(const xcb_generic_event_t&)> reader);

    ~WindowReports() override;
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override;

private:
    explicit WindowReports(QWidget& window);

    struct Reader {
        QPointer<QObject> owner;
        std::function<bool(const xcb_generic_event_t&)> read;
    };
    const xcb_window_t id_;
    bool mapped_;
    std::vector<Reader> readers_;
};

}  // namespace ui
