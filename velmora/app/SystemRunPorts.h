#pragma once
// The run control's system side on this machine: the user's settings store, the work folder,
// programs started from the program folder, and pauses.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "velmora/app/RunPorts.h"

namespace velmora {

class SystemRunPorts : public RunSystem {
public:
    struct Hooks {
        // The run control's pause; a plain sleep when not given.
        std::function<void(int ms)> pause;
        // Sends the close message to a published window; nothing happens when not given.
        std::function<void(int32_t handle)> closeWindow;
    };

    explicit SystemRunPorts(std::string programFolder, Hooks hooks = {});

    std::string read(const shared::StoreEntry& e, std::string_view fallback) override;
    void write(const shared::StoreEntry& e, std::string_view text) override;
    bool workFileExists(std::string_view name) override;
    void removeWorkFile(std::string_view name) override;
    bool start(std::string_view program, platform::ShowStyle style, std::string& error) override;
    void pause(int ms) override;
    void closeWindow(int32_t handle) override;
    // Terminates every program started here that still runs (checked by its executable, so a
    // process id that the system gave to another program since is never touched).
    void endCompanions() override;
    void endProcess() override;

    // How many of the programs started here still run, and their process ids.
    int companionsRunning() const;
    std::vector<pid_t> runningCompanions() const;

private:
    struct Started {
        pid_t pid;
        std::string path;
    };
    bool stillRuns(const Started& s) const;

    std::string folder_;
    Hooks hooks_;
    std::vector<Started> started_;
};

}  // namespace velmora
