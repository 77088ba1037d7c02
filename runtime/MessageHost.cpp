/*
 * Routes messages to the one host held in a process-wide pointer that does not own it. The
 * recording host swaps itself into that pointer while it lives, logging what it is shown.
 */
#include "runtime/MessageHost.h"

#include <atomic>

namespace runtime {

namespace {
std::atomic<MessageHost*> g_host{nullptr};
}

MessageHost* setMessageHost(MessageHost* host) { return g_host.exchange(host); }

MessageHost* messageHost() { return g_host.load(); }

MsgAnswer showMessage(const Message& message) {
    // Loaded once, so the null test and the call use the same pointer even if another thread swaps
    // it; the host must outlive the call.
    MessageHost* host = g_host.load();
    return host ? host->show(message) : MsgAnswer::Ok;
}

MsgAnswer showMessage(std::string text, MsgButtons buttons, MsgIcon icon) {
    return showMessage(Message{std::move(text), buttons, icon, {}});
}

std::string framedText(std::string_view heading, std::string_view detail, int dashes) {
    std::string out(heading);
    out += "\r\n";
    out += std::string(static_cast<size_t>(dashes), '-');
    out += "\r\n";
    out += detail;
    return out;
}

RecordingMessageHost::RecordingMessageHost() : previous_(setMessageHost(this)) {}

// Reinstalls the saved host whatever is current, so nested recorders must be destroyed in reverse
// order of construction.
RecordingMessageHost::~RecordingMessageHost() { setMessageHost(previous_); }

MsgAnswer RecordingMessageHost::show(const Message& message) {
    messages.push_back(message);
    if (answers.empty()) return MsgAnswer::Ok;
    const MsgAnswer a = answers.front();
    answers.pop_front();
    return a;
}

std::vector<std::string> RecordingMessageHost::texts() const {
    std::vector<std::string> out;
    for (const auto& m : messages) out.push_back(m.text);
    return out;
}

}  // namespace runtime
