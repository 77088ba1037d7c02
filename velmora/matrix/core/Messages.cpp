/*
 * Shows a text in a plain OK box; ending the program is a thrown exception.
 */
#include "velmora/matrix/core/Messages.h"

#include <string>

#include "runtime/MessageHost.h"

namespace matrix {

void showBox(std::string_view text) {
    runtime::showMessage(std::string(text), runtime::MsgButtons::Ok, runtime::MsgIcon::None);
}

void endProgram() { throw ProgramEnd(); }

}  // namespace matrix
