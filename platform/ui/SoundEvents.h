#pragma once
// Delivers the sound layer's notification events on the window thread: each signal asks the
// Qt event loop to dispatch the program's event queue, so DXCallback handlers run between window
// events, never beside them.
namespace ui {

void deliverSoundEventsInEventLoop();

}  // namespace ui
