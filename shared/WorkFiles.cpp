/*
 * Looks the folder up afresh on each call, so a changed environment variable counts from the next
 * call on.
 */
#include "shared/WorkFiles.h"

#include <cstdlib>
#include <filesystem>

namespace shared {

std::string programFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // When the link cannot be read, the current folder stands in.
    if (ec) return std::filesystem::current_path().string();
    return exe.parent_path().string();
}

std::string workFolder() {
    // A variable set to empty text counts as unset.
    if (const char* dir = std::getenv("VELMORA_WORKDIR"); dir && *dir) return dir;
    return programFolder();
}

std::string workFile(std::string_view name) { return (std::filesystem::path(workFolder()) / name).string(); }

}  // namespace shared
