#pragma once
// Starting another program of the program folder by its file name, with a show style.
#include <string>
#include <sys/types.h>

namespace platform {

enum class ShowStyle { Hidden, NormalFocus };

// The environment variable through which a started program learns its show style, and its values.
inline constexpr const char* kShowVariable = "VELMORA_SHOW";
inline constexpr const char* kShowHidden = "hidden";
inline constexpr const char* kShowNormal = "normal";

// The environment variable through which a started program learns the process that started it.
inline constexpr const char* kStarterVariable = "VELMORA_STARTER";

// The show style a program was started with (normal when none was given).
ShowStyle startedShowStyle();

// For a program started by startProgram: asks the kernel to send `signal` to this process when
// its starter ends, however it ends (its own end, a crash, SIGKILL, a lost display), and sends it
// at once when the starter has ended already. Nothing for a program started otherwise.
void endWithStarter(int signal);

struct StartResult {
    bool ok = false;
    pid_t pid = -1;
    std::string error;  // why it failed, naming the program
};

// Starts `fileName` ("Durvik.exe" or "Durvik") from `folder` without arguments. A start that
// fails for a passing reason is tried again, for at most about a second; a missing program fails
// at once. Inherits no descriptor beyond stdin/stdout/stderr; the child is reaped when it ends.
// The kernel ties endWithStarter to the thread that started the child: start programs from a
// thread that lives as long as the process (the main thread).
StartResult startProgram(const std::string& folder, const std::string& fileName, ShowStyle style);

}  // namespace platform
