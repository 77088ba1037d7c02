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

// The show style a program was started with (normal when none was given).
ShowStyle startedShowStyle();

struct StartResult {
    bool ok = false;
    pid_t pid = -1;
    std::string error;  // why it failed, naming the program
};

// Starts `fileName` ("Durvik.exe" or "Durvik") from `folder` without arguments. A start that
// fails for a passing reason is tried again, for at most about a second; a missing program fails
// at once. Inherits no descriptor beyond stdin/stdout/stderr; the child is reaped when it ends.
StartResult startProgram(const std::string& folder, const std::string& fileName, ShowStyle style);

}  // namespace platform
