/*
 * Defines the logging category; its QtWarningMsg threshold drops debug and info messages by
 * default.
 */
#include "platform/window/Trace.h"

namespace platform::window {

Q_LOGGING_CATEGORY(windowTraceCategory, "velmora.window", QtWarningMsg)

const QLoggingCategory& windowTrace() { return windowTraceCategory(); }

}  // namespace platform::window
