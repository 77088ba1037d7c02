/*
 * Supplies or replaces extensions by looking for the first dot after the last slash.
 */
#include "velmora/soundio/wavfile/FileNames.h"

namespace soundio {

namespace {

// Offset of the first "." of the file-name part, or npos.
size_t firstDotOfFileName(const std::string& name) {
    const size_t slash = name.find_last_of('/');
    const size_t from = slash == std::string::npos ? 0 : slash + 1;
    return name.find('.', from);
}

}  // namespace

std::string withDefaultExtension(const std::string& name, std::string_view extension) {
    // A name such as "take.1" already counts as having an extension and stays unchanged.
    if (firstDotOfFileName(name) != std::string::npos) return name;
    return name + "." + std::string(extension);
}

std::string withExtensionAfterFirstDot(const std::string& name, std::string_view extension) {
    const size_t dot = firstDotOfFileName(name);
    if (dot == std::string::npos) return name + "." + std::string(extension);
    // Everything after the first dot goes: "a.b.wav" with "dat" becomes "a.dat".
    return name.substr(0, dot + 1) + std::string(extension);
}

}  // namespace soundio
