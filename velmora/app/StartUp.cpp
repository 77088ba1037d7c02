#include "velmora/app/StartUp.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "platform/fonts/Fonts.h"
#include "platform/store/SettingsStore.h"
#include "runtime/MessageHost.h"

namespace velmora {

InstanceLock::InstanceLock(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ >= 0 && flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

std::string InstanceLock::defaultPath() {
    // Beside the store: one lock per user, and one per store for runs with a store of their own.
    return (std::filesystem::path(platform::SettingsStore::defaultPath()).parent_path() / "velmora.lock").string();
}

StartUpResult startUp(const StartUpPlatform& p) {
    using runtime::Message;
    using runtime::MsgAnswer;
    using runtime::MsgButtons;
    using runtime::MsgIcon;
    if (!platform::fonts::findFile(p.fontsFolder, "Digit.ttf") && !p.faceKnown()) {
        const auto copy = platform::fonts::findFile(p.programFolder, "digit.ttf");
        std::string error;
        if (copy && p.copyFont(*copy, p.fontsFolder, error)) {
            // Nothing restarts here: the font is in place, and a new start of the program uses it.
            const MsgAnswer answer = runtime::showMessage(
                Message{"The display font \"Digital Readout Upright\" was installed. Velmora ends now: start Velmora "
                        "again to use it.",
                        MsgButtons::OkCancel, MsgIcon::Information, "Velmora Must Restart"});
            if (answer != MsgAnswer::Cancel) p.refreshFonts(p.fontsFolder);
            return StartUpResult::End;
        }
        // No copy, or one that cannot be installed: the program runs without the font.
        runtime::showMessage(Message{"You must install the Digit font inorder to use the Bruvella.\r\n"
                                     "The application's visual mode will not be optimized.",
                                     MsgButtons::Ok, MsgIcon::Information, "Missing Font"});
    }
    if (p.anotherInstanceRuns()) {
        runtime::showMessage(
            Message{std::string(kProgramTitle) + " already running", MsgButtons::Ok, MsgIcon::None, kProgramTitle});
        return StartUpResult::End;
    }
    return StartUpResult::ShowMainWindow;
}

}  // namespace velmora
