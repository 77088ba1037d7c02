#pragma once
// The file dialogs' window, built one way for every program: Qt's own dialog, whose listing
// decides each file's icon and type from its name and status alone. Reading a listed file would
// open and close it in this process, and closing any descriptor of a file drops every POSIX lock
// the process holds on it: SQLite's locks on the settings store, when the store's folder is
// listed, and with them every later write of this process.
#include <QFileDialog>
#include <memory>
#include <string>

namespace ui {

// The dialog, not yet shown, staying on top of other windows: AcceptOpen with ExistingFile or
// Directory, or AcceptSave with AnyFile (which asks before replacing a file). `filter` as
// "wav files (*.wav)".
std::unique_ptr<QFileDialog> makeFileDialog(QFileDialog::AcceptMode accept, QFileDialog::FileMode mode,
                                            const std::string& title, const std::string& filter,
                                            const std::string& folder);

}  // namespace ui
