#pragma once
// What Qt prints when its view of a window disagrees with the window system's, or a window is
// asked for what it cannot do: an internal error of its platform plugin (a window it counts mapped
// asked for the states of an unmapped one), a warning of that plugin, or an activation asked of a
// window that refuses the focus. A program under test must print none.
#include <array>
#include <sstream>
#include <string>
#include <string_view>

namespace testkit {

inline bool isQtWindowError(std::string_view message) {
    constexpr std::array<std::string_view, 3> kinds = {"internal error", "qt.qpa.xcb", "requestActivate()"};
    for (const std::string_view kind : kinds)
        if (message.find(kind) != std::string_view::npos) return true;
    return false;
}

// The lines of a program's error output that report one; empty when there is none.
inline std::string qtWindowErrors(const std::string& errorOutput) {
    std::istringstream lines(errorOutput);
    std::string found;
    for (std::string line; std::getline(lines, line);)
        if (isQtWindowError(line)) found += line + '\n';
    return found;
}

}  // namespace testkit
