#include "platform/ui/FileDialog.h"

#include <QFileIconProvider>
#include <QMimeDatabase>

namespace ui {

namespace {

// Icons and type names from the name and the status data only. The default provider asks the
// MIME database with the file's content, which reads the first bytes of every file without a
// telling extension ("settings.db-wal", "settings.db-shm").
class NameOnlyIconProvider : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override { return icon(info.isDir() ? Folder : File); }
    QString type(const QFileInfo& info) const override {
        if (info.isDir()) return QStringLiteral("Folder");
        const QMimeType mime = mimeTypes_.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }

private:
    QMimeDatabase mimeTypes_;
};

// One for the program's lifetime: a dialog's listing thread may still ask it while the dialog
// goes away, and it holds no state of any dialog.
QAbstractFileIconProvider& nameOnlyIcons() {
    static NameOnlyIconProvider provider;
    return provider;
}

}  // namespace

std::unique_ptr<QFileDialog> makeFileDialog(QFileDialog::AcceptMode accept, QFileDialog::FileMode mode,
                                            const std::string& title, const std::string& filter,
                                            const std::string& folder) {
    auto dialog = std::make_unique<QFileDialog>(nullptr, QString::fromStdString(title),
                                                QString::fromStdString(folder), QString::fromStdString(filter));
    // A platform's own dialog would list the folder in this process with its own readers.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // Seen above every window that stays on top of others, as a message box is: a manager that
    // keeps such windows in a layer of their own (icewm) would otherwise leave it under them.
    dialog->setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog->setIconProvider(&nameOnlyIcons());
    dialog->setAcceptMode(accept);
    dialog->setFileMode(mode);
    if (mode == QFileDialog::Directory) dialog->setOption(QFileDialog::ShowDirsOnly);
    return dialog;
}

}  // namespace ui
