#pragma once
// The one record of each of the program's own top-level windows: the X server's reports about the
// window, read by one native event filter of the program before Qt reads them, and the pieces that
// follow the window on those reports (its place, its workspace, its taskbar states, shows by
// another program), each reached by its type. The record also keeps Qt's idea of the window's
// state true: a manager may mark a window that is only on a workspace not shown iconic (fvwm does),
// which Qt would take for a minimise; a minimise proper also carries the hidden state of the desktop
// rules, and only that reaches Qt as one.
#include <xcb/xcb.h>

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace ui {

class WindowReports : public QObject {
public:
    // The record of `window`, made at the first call and living as long as the window.
    static WindowReports& of(QWidget& window);
    // The record of `window`, if one was made.
    static WindowReports* find(const QWidget& window);

    // A piece of the record that follows the window: one of each type, made at the first call as
    // Piece(window, record), living as long as the record. Off X a piece gets no reports.
    template <class Piece>
    Piece& piece() {
        if (Piece* found = existingPiece<Piece>()) return *found;
        auto* made = new Piece(window_, *this);
        made->setParent(this);
        return *made;
    }
    // The piece of that type, if one was made.
    template <class Piece>
    Piece* existingPiece() const {
        return childOfType<Piece>(*this);
    }

    xcb_window_t id() const { return id_; }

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

private:
    class Filter;
    // The first child of `parent` that is a T, if any.
    template <class T>
    static T* childOfType(const QObject& parent) {
        for (QObject* child : parent.children())
            if (auto* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    }
    explicit WindowReports(QWidget& window);
    // Takes one report of the program's connection; true to keep it from Qt.
    bool take(const xcb_generic_event_t& report);
    // Whether a change of the window's WM_STATE is kept from Qt: the window is iconic without
    // being minimised (it is only on a workspace not shown). Once the hidden state comes to an
    // iconic window whose change was kept, Qt is sent a report of the change to look again; a
    // change to a state that is not iconic reaches Qt as it comes.
    bool keepsStateChange(const xcb_generic_event_t& report);

    struct Reader {
        QPointer<QObject> owner;
        std::function<bool(const xcb_generic_event_t&)> read;
    };
    QWidget& window_;
    const xcb_window_t id_;
    bool mapped_;
    bool iconicKept_ = false;  // Qt was kept from an iconic WM_STATE of the window
    // The atoms of the window's states (none off X).
    xcb_atom_t wmState_ = XCB_ATOM_NONE, netWmState_ = XCB_ATOM_NONE;
    std::vector<Reader> readers_;
};

}  // namespace ui
