// A file dialog that lists the settings store's folder while another program writes the store and
// closes its connection: no write of either program may be lost.
#include <gtest/gtest.h>

#include <QFileSystemModel>

#include "platform/store/SettingsStore.h"
#include "platform/store/testing/OtherProgram.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/testing/QtTestApp.h"
#include "runtime/testing/HangGuard.h"
#include "runtime/testing/TempDir.h"

namespace {

using namespace std::chrono_literals;

TEST(FileDialog, ListingTheStoresFolderLosesNoWriteOfAnyProgram) {
    const testkit::TempDir dir;
    const std::string file = dir.path("settings.db");
    testkit::WriterAndReader others(file);

    platform::SettingsStore mine(file);
    mine.write("QOR", "Velmora", "Fs", "44100");  // the WAL and its index now exist beside the store

    const auto dialog = ui::makeFileDialog(QFileDialog::AcceptOpen, QFileDialog::ExistingFile, "Open",
                                           "wav files (*.wav)", dir.root().string());
    auto* model = dialog->findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    bool listed = false;
    QObject::connect(model, &QFileSystemModel::directoryLoaded, [&](const QString& folder) {
        listed = listed || folder == QString::fromStdString(dir.root().string());
    });
    dialog->show();
    const auto end = std::chrono::steady_clock::now() + testkit::kHangGuard;
    while (!listed && std::chrono::steady_clock::now() < end) testkit::pumpEvents(10);
    ASSERT_TRUE(listed);

    ASSERT_EQ(others.writer.run(), 0);
    mine.write("QOR", "Velmora", "Ch", "2");
    EXPECT_EQ(others.reader.run(), 0) << "bits: 1 Fs, 2 the other program's Mode, 4 Ch";
}

}  // namespace
