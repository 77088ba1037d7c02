#pragma once
// Message boxes and file dialogs go through one service, so that tests put a recording one in
// place and never meet a real modal window. The program's message boxes of the runtime and the
// libraries reach the same service through DialogsMessageHost.
#include <optional>
#include <string>

#include "runtime/MessageHost.h"

namespace ui {

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A modal message box; an empty caption stands for the program's title.
    virtual runtime::MsgAnswer message(const runtime::Message& message) = 0;
    // File dialogs: `filter` as "wav files (*.wav)"; nothing when the user cancels.
    virtual std::optional<std::string> openFile(const std::string& title, const std::string& filter,
                                                const std::string& folder) = 0;
    // Asks before replacing an existing file.
    virtual std::optional<std::string> saveFile(const std::string& title, const std::string& filter,
                                                const std::string& folder) = 0;
    virtual std::optional<std::string> chooseFolder(const std::string& title, const std::string& folder) = 0;
};

// The service in use: the installed one, else the Qt one.
Dialogs& dialogs();
// Installs a service (nullptr: back to the Qt one); returns the previous one.
Dialogs* setDialogs(Dialogs* service);

// Real dialogs. While one is open, the program's windows that stay on top of others give that up,
// so the dialog is never hidden under them.
class QtDialogs : public Dialogs {
public:
    runtime::MsgAnswer message(const runtime::Message& message) override;
    std::optional<std::string> openFile(const std::string& title, const std::string& filter,
                                        const std::string& folder) override;
    std::optional<std::string> saveFile(const std::string& title, const std::string& filter,
                                        const std::string& folder) override;
    std::optional<std::string> chooseFolder(const std::string& title, const std::string& folder) override;
};

// Shows the runtime's message boxes through dialogs(); installs itself for its lifetime.
class DialogsMessageHost : public runtime::MessageHost {
public:
    DialogsMessageHost();
    ~DialogsMessageHost() override;
    DialogsMessageHost(const DialogsMessageHost&) = delete;
    DialogsMessageHost& operator=(const DialogsMessageHost&) = delete;
    runtime::MsgAnswer show(const runtime::Message& message) override;

private:
    runtime::MessageHost* previous_;
};

// The text as a dialog shows it: CR LF and lone CR become line breaks.
std::string displayText(const std::string& text);

}  // namespace ui
