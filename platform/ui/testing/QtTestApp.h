#pragma once
// The application object of a widget test program. Link velmora_ui_offscreen_main (windows on
// Qt's offscreen platform) or velmora_ui_x11_main (a private Xvfb, windows on xcb); either makes
// the application before the first test and removes it after the last.
#include <QApplication>
#include <chrono>
#include <functional>
#include <memory>

namespace testkit {

QApplication& testApp();

// Removes the application object, then waits (within the hang guard) until the threads of Qt's
// pool have ended: the application stops them but they are not joined, so they are still ending
// when it is gone, and the leak check at the process's end, which stops every thread to read its
// stack, fails on a thread half gone.
void endTestApp(std::unique_ptr<QApplication>& app);

// Lets queued window events run for `ms` milliseconds.
void pumpEvents(int ms = 0);

// Lets window events run until `done` holds or `bound` has passed; true when it held. Under a
// window manager what a window asks for comes later: tests of places and stacking wait for it.
bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds bound);

// Lets window events run until `done` has held without a break for `stay`, or `bound` has passed;
// true when it held so long. A window that passes a place during a slide does not stay there.
bool pumpUntilStays(const std::function<bool()>& done, std::chrono::milliseconds stay, std::chrono::milliseconds bound);

}  // namespace testkit
