#pragma once
// File-name rules of the sound file services. Only the file-name part counts, so a dot in a
// folder name (common on Linux: ~/.local, ~/.config) never takes the place of an extension.
#include <string>
#include <string_view>

namespace soundio {

// `name` with "." + `extension` appended when its file-name part holds no ".".
std::string withDefaultExtension(const std::string& name, std::string_view extension);

// `name` up to and including the first "." of its file-name part, followed by `extension`; or
// `name` + "." + `extension` when that part holds no ".".
std::string withExtensionAfterFirstDot(const std::string& name, std::string_view extension);

}  // namespace soundio
