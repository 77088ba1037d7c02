#pragma once
// Modal message boxes behind a hook: GUI programs install a Qt host, tests a recording one;
// without a host (windowless programs) a message is dropped and answered with OK.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

enum class MsgButtons { Ok, OkCancel };
enum class MsgIcon { None, Exclamation, Critical, Information };
enum class MsgAnswer { Ok, Cancel };

struct Message {
    std::string text;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    std::string caption;  // empty: the program's title
};

class MessageHost {
public:
    virtual ~MessageHost() = default;
    virtual MsgAnswer show(const Message& message) = 0;
};

// Installs a host (nullptr removes it); returns the previous one.
MessageHost* setMessageHost(MessageHost* host);
MessageHost* messageHost();

MsgAnswer showMessage(const Message& message);
MsgAnswer showMessage(std::string text, MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None);

// The three-line error text: heading, CR LF, `dashes` dashes, CR LF, detail.
std::string framedText(std::string_view heading, std::string_view detail, int dashes);

// Records every message and answers from a queue (OK when it runs dry). Installs itself for its
// lifetime and puts the previous host back afterwards.
class RecordingMessageHost : public MessageHost {
public:
    RecordingMessageHost();
    ~RecordingMessageHost() override;
    RecordingMessageHost(const RecordingMessageHost&) = delete;
    RecordingMessageHost& operator=(const RecordingMessageHost&) = delete;

    MsgAnswer show(const Message& message) override;

    std::vector<Message> messages;
    std::deque<MsgAnswer> answers;

    std::vector<std::string> texts() const;
    void clear() { messages.clear(); }

private:
    MessageHost* previous_;
};

}  // namespace runtime
