#pragma once
// Where one of the program's own top-level windows stands, and moves of it that others make.
//
// Under a window manager a move is a request that the manager answers later (each answer a
// configure event with the window's place), often after the program has asked for further moves:
// a window moved step by step and read back between the steps loses steps. So the program keeps
// the places it asked for, as a form's Left and Top read back the value set, and moves from the
// last of them. The window system's reports decide, no clock does:
// - a report of a place the program asked for answers that request and those before it, however
//   late it comes;
// - while a manager maps a window it reports the place its own rules give before it answers the
//   moves asked since the window was shown: those answers are still to come;
// - any other report of a new place, once the window is shown, is a move made by someone else
//   (the user through the manager, a pager, a tool), or a move the manager refused or altered:
//   from then on the window's real place counts; so is a place where the program finds the window
//   standing that no report has told yet and the program never asked (its report is on the way);
// - a request that a manager never answers stays the program's place until the window system
//   reports the window elsewhere;
// - the last place the program gave the window is where it ends: once the window is on the
//   screen, and whenever the manager has said nothing of it for a while, a window that stands
//   elsewhere is asked there again, a bounded number of times (platform/window/GivenPlace.h): the
//   place it brings back is one the manager lost. A window the user may move (letUserMove) takes
//   a move that nobody in the program asked for as its new place.
// A place is that of the window's own top-left corner, inside any frame that a manager draws
// around it: the program's windows stand at the same offsets from each other under a manager
// that frames them as under one that does not.
#include <QPoint>
#include <QWidget>
#include <functional>

namespace ui {

// From now on, keeps the places the program gives `window` (QWidget::move and the like) until
// the window system reports the window there.
void keepPlace(QWidget& window);

// The place the program last gave `window` (pixels) while that request is not answered, else
// where the window system last reported it; without a kept place, where Qt has it.
QPoint windowPlace(const QWidget& window);

// The place the program itself last gave `window`, whatever the window system did with it since:
// a manager that keeps a window on the screen reports it elsewhere, and a move of the window
// then starts from the program's place, not the manager's. windowPlace until the program gives one.
QPoint givenPlace(const QWidget& window);

// Gives `window` the place `at`, and keeps it as the program's own place also where Qt has the
// window there already (QWidget::move then does nothing at all). A window shown but not yet
// mapped is moved once the window system reports it mapped: a manager that maps a window late may
// carry out a move asked before the map, and then map the window at the place it took when it was
// asked to map it (fluxbox). The window is brought to that place as the rule above has it.
void placeWindow(QWidget& window, QPoint at);

// From now on the user may move `window` (a title bar's drag, a pager, a tool): a move that nobody
// in the program asked for is its new place, never brought back. Without this a window is tied to
// the program's places (a panel), and asked back to the place it was given. Keeps its place too.
void letUserMove(QWidget& window);

// Runs `moved` with the distance whenever the window system reports `window` at a new place that
// the program did not ask for (after the report, on the window's thread); the user may move the
// window (letUserMove).
void onMovedByOthers(QWidget& window, std::function<void(QPoint by)> moved);

}  // namespace ui
