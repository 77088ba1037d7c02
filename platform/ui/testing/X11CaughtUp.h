#pragma once
// Waiting for the window system in tests of Qt windows on a real X server.
#include <chrono>

#include "runtime/testing/HangGuard.h"

class QWidget;

namespace testkit {

// How long a test waits for a window it shows to be exposed (QTest::qWaitForWindowExposed, in ms):
// a window manager on a busy machine takes longer than QTest's own five seconds.
inline constexpr int kExposed = static_cast<int>(kManagerGuard.count());

// Whether the X server and a window manager have carried out, within `bound`, every request this
// program made so far (Qt's own first sent out): a check that something did not happen comes
// after that, not after a guessed time.
bool windowSystemCaughtUp(std::chrono::milliseconds bound);

// Whether this program has handled, within `bound`, every report that the X server had sent it
// when the call was made, with all that Qt queued on the way (the events it hands on later, the
// calls queued by what handled them): a mark that the server sends `window` then comes to the
// program's event loop after those reports.
bool reportsHandled(const QWidget& window, std::chrono::milliseconds bound);

// Whether this program has read, within `bound`, every report that the X server had sent it when
// the call was made, handling no user input meanwhile, as a blocking pause does: a press that the
// server had sent then waits in the program's queue for the next pass that takes user input.
bool reportsReadInputWaiting(const QWidget& window, std::chrono::milliseconds bound);

}  // namespace testkit
