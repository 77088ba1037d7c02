// A file dialog that lists the settings store's folder while another program writes the store and
// closes its connection: no write of either program may be lost.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFileSystemModel>
#include <functional>
#include <thread>

#include "platform/store/SettingsStore.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/testing/QtTestApp.h"
#include "runtime/testing/HangGuard.h"
#include "runtime/testing/TempDir.h"

namespace {

using namespace std::chrono_literals;

// Another program with its own connection to the store: a child process that runs `job` when
// told to and ends with the job's result. It is forked before any dialog starts its listing
// thread.
class OtherProgram {
public:
    explicit OtherProgram(const std::function<int()>& job) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[1]);
            char go = 0;
            int rc = 2;
            try {
                if (::read(fds[0], &go, 1) == 1) rc = job();
            } catch (...) {
                rc = 3;
            }
            ::_exit(rc);
        }
        ::close(fds[0]);
        go_ = fds[1];
    }
    ~OtherProgram() {
        if (go_ >= 0) ::close(go_);
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Runs the job and waits for its end: its exit status, or -1 when it does not end in time.
    int run() {
        if (pid_ <= 0 || ::write(go_, "g", 1) != 1) return -1;
        const auto end = std::chrono::steady_clock::now() + testkit::kHangGuard;
        int status = 0;
        while (::waitpid(pid_, &status, WNOHANG) != pid_) {
            if (std::chrono::steady_clock::now() > end) return -1;
            std::this_thread::sleep_for(2ms);
        }
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int go_ = -1;
};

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
