#pragma once
// A Dialogs service for tests: records every call and answers from queues (OK, or "cancelled"
// for file dialogs, when a queue runs dry). Installs itself for its lifetime.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Dialogs.h"

namespace testkit {

class RecordingDialogs : public ui::Dialogs {
public:
    enum class Kind { Message, Open, Save, Folder };
    struct Call {
        Kind kind;
        runtime::Message message;  // Message calls
        std::string title, filter, folder;  // file and folder calls
    };

    RecordingDialogs();
    ~RecordingDialogs() override;
    RecordingDialogs(const RecordingDialogs&) = delete;
    RecordingDialogs& operator=(const RecordingDialogs&) = delete;

    runtime::MsgAnswer message(const runtime::Message& message) override;
    std::optional<std::string> openFile(const std::string& title, const std::string& filter,
                                        const std::string& folder) override;
    std::optional<std::string> saveFile(const std::string& title, const std::string& filter,
                                        const std::string& folder) override;
    std::optional<std::string> chooseFolder(const std::string& title, const std::string& folder) override;

    std::vector<Call> calls;
    std::deque<runtime::MsgAnswer> answers;
    std::deque<std::optional<std::string>> paths;

    // The message calls only.
    std::vector<runtime::Message> messages() const;

private:
    std::optional<std::string> path(Kind kind, const std::string& title, const std::string& filter,
                                    const std::string& folder);
    ui::Dialogs* previous_;
};

}  // namespace testkit
