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

using testkit::OtherProgram;

TEST(FileDialog, ListingTheStoresFolderLosesNoWriteOfAnyProgram) {
    const testkit::TempDir dir;
    const std::string file = dir.path("settings.db");
    const auto has = [](platform::SettingsStore& s, const char* key) { return !s.read("QOR", "Velmora", key, "").empty(); };
    OtherProgram writer([&] {
        platform::SettingsStore store(file);
        store.write("QOR", "Velmora", "Mode", "ON");
        return 0;  // closing the connection here checkpoints when it believes it is the last
    });
    // Exit status: one bit for each entry it cannot find.
    OtherProgram reader([&] {
        platform::SettingsStore store(file);
        return (has(store, "Fs") ? 0 : 1) | (has(store, "Mode") ? 0 : 2) | (has(store, "Ch") ? 0 : 4);
    });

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

    ASSERT_EQ(writer.run(), 0);
    mine.write("QOR", "Velmora", "Ch", "2");
    EXPECT_EQ(reader.run(), 0) << "bits: 1 Fs, 2 the other program's Mode, 4 Ch";
}

}  // namespace
