/*
 * Takes the place of the program's dialogs: a call is recorded, then answered from the front of a
 * queue. The file and folder dialogs all go through path() and share one queue, so tests must fill
 * it in the order of the calls, whatever their kind. Recorders that overlap must be destroyed in
 * reverse order, as each puts back the service it found.
 */
#include "platform/ui/testing/RecordingDialogs.h"

namespace testkit {

RecordingDialogs::RecordingDialogs() : previous_(ui::setDialogs(this)) {}

RecordingDialogs::~RecordingDialogs() { ui::setDialogs(previous_); }

runtime::MsgAnswer RecordingDialogs::message(const runtime::Message& message) {
    calls.push_back({Kind::Message, message, {}, {}, {}});
    if (answers.empty()) return runtime::MsgAnswer::Ok;
    // Copied first, because pop_front destroys the element.
    const auto a = answers.front();
    answers.pop_front();
    return a;
}

std::optional<std::string> RecordingDialogs::path(Kind kind, const std::string& title, const std::string& filter,
                                                  const std::string& folder) {
    calls.push_back({kind, {}, title, filter, folder});
    // A queued nullopt also means cancelled, which lets a test cancel one dialog and answer the
    // next.
    if (paths.empty()) return std::nullopt;
    auto p = paths.front();
    paths.pop_front();
    return p;
}

std::optional<std::string> RecordingDialogs::openFile(const std::string& title, const std::string& filter,
                                                      const std::string& folder) {
    return path(Kind::Open, title, filter, folder);
}

std::optional<std::string> RecordingDialogs::saveFile(const std::string& title, const std::string& filter,
                                                      const std::string& folder) {
    return path(Kind::Save, title, filter, folder);
}

std::optional<std::string> RecordingDialogs::chooseFolder(const std::string& title, const std::string& folder) {
    return path(Kind::Folder, title, {}, folder);
}

std::vector<runtime::Message> RecordingDialogs::messages() const {
    std::vector<runtime::Message> out;
    for (const auto& c : calls)
        if (c.kind == Kind::Message) out.push_back(c.message);
    return out;
}

}  // namespace testkit
