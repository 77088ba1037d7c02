#pragma once
// The trace of what the program asks of a window manager and what it hears back (each ask, each
// report and how it was read), for finding where a window's place or state is lost. Off by
// default; on with QT_LOGGING_RULES="velmora.window.debug=true" (QT_MESSAGE_PATTERN can add times).
#include <QLoggingCategory>
#include <QString>
#include <cstdint>

namespace platform::window {

const QLoggingCategory& windowTrace();

// How the trace names a window: by its id.
inline QString traceName(uint64_t id) { return "0x" + QString::number(id, 16) + ": "; }

}  // namespace platform::window

// One line of the trace: WINDOW_TRACE << "asks " << x << "," << y;
#define WINDOW_TRACE qCDebug(platform::window::windowTrace).noquote().nospace()
