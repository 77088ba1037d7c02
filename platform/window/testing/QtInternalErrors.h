#pragma once
// Qt's internal errors: its platform plugin reporting that its view of a window disagrees with
// the window system's (a window it counts mapped asked for the states of an unmapped one). A
// program under test must print none.
#include <sstream>
#include <string>
#include <string_view>

namespace testkit {

inline bool isQtInternalError(std::string_view message) { return message.find("internal error") != std::string_view::npos; }

// The lines of a program's error output that report one; empty when there is none.
inline std::string qtInternalErrors(const std::string& errorOutput) {
    std::istringstream lines(errorOutput);
    std::string found;
    for (std::string line; std::getline(lines, line);)
        if (isQtInternalError(line)) found += line + '\n';
    return found;
}

}  // namespace testkit
