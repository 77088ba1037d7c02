#pragma once
// Waiting for the window system in tests of Qt windows on a real X server.
#include <chrono>

namespace testkit {

// Whether the X server and a window manager have carried out, within `bound`, every request this
// program made so far (Qt's own first sent out): a check that something did not happen comes
// after that, not after a guessed time.
bool windowSystemCaughtUp(std::chrono::milliseconds bound);

}  // namespace testkit
