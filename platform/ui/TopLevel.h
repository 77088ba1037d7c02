#pragma once
// Services for a program's own top-level windows: the id to publish in the store, keeping a
// window above the others (and taking that away while a dialog is open), showing a window as
// the program was started (VELMORA_SHOW), and dragging a borderless window.
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ui/PointerArrival.h"

namespace ui {

// Before the application object exists: windows on X (xcb) unless QT_QPA_PLATFORM says
// otherwise, and no high-DPI scaling, so that twips / 15 is an X pixel in every program.
void prepareGuiEnvironment();

// Whether the windows live on an X server (and so can be shaped, placed and published).
bool onX11();

// The window's X id as published in the store ("hw"); 0 when the windows are not on X.
int64_t publishedId(QWidget& window);

// Keeps the (shown) window above others or takes that away, without re-creating it; on X only.
void setKeepAbove(QWidget& window, bool above);

// While it lives, the program's shown windows that stay on top give that up (so a dialog is not
// buried under them), and their activation does not lift them (see backOnTop); they get it back
// when it goes.
class KeepAboveSuspended {
public:
    KeepAboveSuspended();
    ~KeepAboveSuspended();
    KeepAboveSuspended(const KeepAboveSuspended&) = delete;
    KeepAboveSuspended& operator=(const KeepAboveSuspended&) = delete;

private:
    std::vector<QPointer<QWidget>> suspended_;
};

// What a window that stays on top does when it is activated: above every other window again,
// without moving or activating it. Nothing while a dialog keeps the windows down: a press on the
// window that opened the dialog activates that window too, and must not bury the dialog.
void backOnTop(QWidget& window);

// Runs backOnTop at each show of `window` and for every activation of it from now on (its
// Form_Activate), in the order the user acted: a press on the window when it is not active is what activates it, and what the
// press goes on to do (a button that shows another window over this one) comes after it. The
// window system reports that activation later, maybe after the click; so the window comes on top
// at that press, and the report that follows does not lift it again.
void backOnTopWhenActivated(QWidget& window);

// Whether a window can be minimised: on X only a window manager does it (a bare server has none);
// Qt's other platforms do it themselves.
bool minimisable();

// Keeps the window off the taskbar and the pager: to the user it is a part of another window
// (a panel of the main window), not a window of its own. On X only.
void keepOffTaskbar(QWidget& window);

// From now on `window` is mapped as Qt has it. A show that comes right after its hide (a panel
// closed and opened again) is not lost: a window manager still withdrawing the window may take the
// show as a part of the withdrawal and drop it (icewm on a busy machine leaves it unmapped); the
// window is then mapped again when the manager reports that it let go of it. Nor is a hide lost: a
// manager that maps the window after Qt hid it (it read the show late) has it withdrawn again,
// unless another program shows the window (followOutsideShow). Nothing waits. On X only.
void keepMappedAsQtHasIt(QWidget& window);

// Keeps `window`, which refuses the focus (Qt::WindowDoesNotAcceptFocus), from being made the active
// window when it is shown: it no longer offers to take the focus either (WM_TAKE_FOCUS), which a
// manager that does not read the refusal takes for a window that takes it (wmaker made such a
// window the active one). On X only.
void neverActive(QWidget& window);

// Shows the window, or leaves it hidden when the program was started hidden; a window that takes
// the focus is activated too.
void showAsStarted(QWidget& window);

// A blocking pause: no user input is handled for `ms` milliseconds, but the windows repaint.
void pauseRepainting(int ms);

// Lets pending window messages run once: repaints, the window system's reports, timers, and user
// input unless a UserInputWaits lives.
void letMessagesRun();

// While one lives, letMessagesRun hands on no user input (the pointer, keys, a close request) and
// no change under the pointer is reported, as in a blocking pause: what came waits.
class UserInputWaits {
public:
    UserInputWaits();
    ~UserInputWaits();
    UserInputWaits(const UserInputWaits&) = delete;
    UserInputWaits& operator=(const UserInputWaits&) = delete;

private:
    PointerArrivalsHeld arrivals_;
};

// Hands on the user input that waited, before it returns.
void handOnWaitingInput();

// Moves `window` with the pointer from the press at `globalPress` until the button is released,
// then runs `finished`. The mouse moves of a drag go to no control.
void dragWindow(QWidget& window, QPoint globalPress, std::function<void()> finished = {});
bool dragging();

}  // namespace ui
