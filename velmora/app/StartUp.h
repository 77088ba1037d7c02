#pragma once
// Before the main window: the display font must be installed, and only one Velmora may run.
#include <functional>
#include <memory>
#include <string>

namespace velmora {

inline constexpr const char* kProgramTitle = "Velmora";

// Holds the per-user instance lock while it lives. The lock file is opened close-on-exec, so a
// program that Velmora starts never keeps it.
class InstanceLock {
public:
    // Takes the lock at `path` (the default: "velmora.lock" beside the user's settings store);
    // held() tells whether it was free.
    explicit InstanceLock(const std::string& path = defaultPath());
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    bool held() const { return fd_ >= 0; }
    static std::string defaultPath();

private:
    int fd_ = -1;
};

// What the start-up check uses of the machine; the program passes the real ones.
struct StartUpPlatform {
    std::string fontsFolder;
    std::string programFolder;
    // Whether the font system knows the display face already (installed elsewhere).
    std::function<bool()> faceKnown;
    std::function<bool()> anotherInstanceRuns;
    std::function<bool(const std::string& source, const std::string& folder, std::string& error)> copyFont;
    // Asked after the copy, when the box that says so is answered with OK: makes the font known.
    std::function<void(const std::string& folder)> refreshFonts;
};

enum class StartUpResult { ShowMainWindow, End };

// The font check, then the single-instance check. Messages go through the runtime's host.
StartUpResult startUp(const StartUpPlatform& platform);

}  // namespace velmora
