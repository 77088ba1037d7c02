/*
 * Finds, copies and registers font files in a per-user folder through std::filesystem, the
 * fontconfig library and the fc-cache program. An install takes the folder from userFontsFolder,
 * puts the file there with copyInto and then runs refreshCache on it. The functions share no
 * state, and faceKnown loads its own configuration on each call, so it can be asked before and
 * after an install.
 */
#include "platform/fonts/Fonts.h"

#include <fontconfig/fontconfig.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <thread>

extern char** environ;

namespace fs = std::filesystem;

namespace platform::fonts {

namespace {
bool sameName(std::string_view a, std::string_view b) {
    // The sizes are compared first because this form of std::equal reads as many characters from b
    // as a has. The casts are needed since tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

std::string userFontsFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset.
    if (data && *data) return (fs::path(data) / "fonts").string();
    const char* home = std::getenv("HOME");
    return (fs::path(home ? home : "") / ".local" / "share" / "fonts").string();
}

std::optional<std::string> findFile(const std::string& folder, std::string_view name) {
    std::error_code ec;
    // The error_code overloads make a missing folder end the loop at once, giving nullopt instead
    // of an exception.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (sameName(it->path().filename().string(), name) && it->is_regular_file(ec)) return it->path().string();
    return std::nullopt;
}

bool faceKnown(std::string_view family) {
    // A configuration of its own, read afresh: it sees fonts installed since the process began,
    // and it leaves the one that the windows use alone.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return false;
    FcPattern* pattern = FcPatternCreate();
    // A string_view need not end in a null character, which fontconfig expects, hence the copy.
    const std::string name(family);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* found = FcFontList(config, pattern, objects);
    const bool known = found && found->nfont > 0;
    if (found) FcFontSetDestroy(found);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return known;
}

bool copyInto(const std::string& source, const std::string& folder, std::string_view name, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The copy is tried only when the folder is in place, so ec still holds the first failure when
    // the message is built.
    if (!ec) fs::copy_file(source, fs::path(folder) / name, fs::copy_options::overwrite_existing, ec);
    if (ec) error = "Cannot copy " + source + " to " + folder + ": " + ec.message();
    return !ec;
}

bool refreshCache(const std::string& folder) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>("fc-cache"), const_cast<char*>(folder.c_str()), nullptr};
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, "fc-cache", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int status = 0;
    // With WNOHANG, waitpid returns 0 as long as the child is still running.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            kill(pid, SIGKILL);
            // Collects the killed child, which would otherwise stay behind as a zombie process.
            waitpid(pid, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // An end by signal counts as failure, as does a non-zero exit code.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace platform::fonts
