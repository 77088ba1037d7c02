/*
 * Shows message boxes and file or folder pickers through one replaceable service. Callers reach it
 * with dialogs(), which gives the service set by setDialogs() or else the Qt one. A
 * DialogsMessageHost routes the runtime's messages to the same place, looking the service up for
 * each message, so a replacement takes effect at once. Each Qt dialog blocks its caller until the
 * user answers.
 */
#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "platform/ui/FileDialog.h"
#include "platform/ui/TopLevel.h"

namespace ui {

namespace {
// Not owned: whoever installs a service keeps it alive until another, or null, replaces it. Null
// selects the Qt dialogs.
Dialogs* g_installed = nullptr;

QString q(const std::string& s) { return QString::fromStdString(s); }

// Shows the dialog and waits for the user's choice.
std::optional<std::string> chosen(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.front().isEmpty()) return std::nullopt;
    return files.front().toStdString();
}
}  // namespace

Dialogs& dialogs() {
    static QtDialogs real;
    return g_installed ? *g_installed : real;
}

// Returns the service replaced, null if there was none, so that a caller can put it back later.
Dialogs* setDialogs(Dialogs* service) {
    Dialogs* previous = g_installed;
    g_installed = service;
    return previous;
}

// Turns CR LF and lone CR into LF: "a\r\nb\rc" becomes "a\nb\nc". A lone LF stays, and the result
// is never longer than the input.
std::string displayText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

runtime::MsgAnswer QtDialogs::message(const runtime::Message& m) {
    KeepAboveSuspended suspended;
    QMessageBox box;
    // A box must be seen: above the windows that stay on top of others, this program's companions'
    // and another start's main window too.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.setWindowTitle(m.caption.empty() ? QCoreApplication::applicationName() : q(m.caption));
    box.setText(q(displayText(m.text)));
    switch (m.icon) {
        case runtime::MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case runtime::MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
        case runtime::MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        case runtime::MsgIcon::None: break;
    }
    if (m.buttons == runtime::MsgButtons::OkCancel) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
    }
    // Only Cancel is told apart; every other result counts as Ok.
    return box.exec() == QMessageBox::Cancel ? runtime::MsgAnswer::Cancel : runtime::MsgAnswer::Ok;
}

std::optional<std::string> QtDialogs::openFile(const std::string& title, const std::string& filter,
                                               const std::string& folder) {
    KeepAboveSuspended suspended;
    // The temporary that makeFileDialog returns lives until the full expression ends, so the
    // dialog outlasts the wait in chosen().
    return chosen(*makeFileDialog(QFileDialog::AcceptOpen, QFileDialog::ExistingFile, title, filter, folder));
}

std::optional<std::string> QtDialogs::saveFile(const std::string& title, const std::string& filter,
                                               const std::string& folder) {
    KeepAboveSuspended suspended;
    return chosen(*makeFileDialog(QFileDialog::AcceptSave, QFileDialog::AnyFile, title, filter, folder));
}

std::optional<std::string> QtDialogs::chooseFolder(const std::string& title, const std::string& folder) {
    KeepAboveSuspended suspended;
    return chosen(*makeFileDialog(QFileDialog::AcceptOpen, QFileDialog::Directory, title, "", folder));
}

// Remembers the host it displaces and restores it on destruction, so nested hosts must end in
// reverse order.
DialogsMessageHost::DialogsMessageHost() : previous_(runtime::setMessageHost(this)) {}

DialogsMessageHost::~DialogsMessageHost() { runtime::setMessageHost(previous_); }

runtime::MsgAnswer DialogsMessageHost::show(const runtime::Message& message) { return dialogs().message(message); }

}  // namespace ui
