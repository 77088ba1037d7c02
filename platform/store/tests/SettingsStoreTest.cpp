#include "platform/store/SettingsStore.h"
#include "platform/store/testing/OtherProgram.h"
#include "platform/store/testing/StoreTesting.h"
#include "runtime/testing/TempDir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using platform::SettingsStore;
using platform::StoreError;
using platform::StoreTesting;

using testkit::TempDir;

TEST(SettingsStore, MissingEntryGivesTheReadersDefault) {
    TempDir dir;
    SettingsStore store((dir.root() / "s.db").string());
    EXPECT_EQ(store.read("QOR", "Velmora", "Mode", "OFF"), "OFF");
    EXPECT_EQ(store.read("QOR", "Velmora", "Status", ""), "");
}

TEST(SettingsStore, RoundTripLastWriteWinsAndNamesAreExact) {
    TempDir dir;
    const auto file = (dir.root() / "sub" / "s.db").string();
    {
        SettingsStore store(file);
        store.write("QOR", "Velmora", "QT", "1.5");
        store.write("QOR", "Velmora", "QT", "0.75");
        store.write("QOR", "Velmora", "mode", "on");
        store.write("Velmorex", "MainTop", "hw", "");
    }
    SettingsStore again(file);  // persists across opens
    EXPECT_EQ(again.read("QOR", "Velmora", "QT", "1"), "0.75");
    EXPECT_EQ(again.read("QOR", "Velmora", "Mode", "OFF"), "OFF");
    EXPECT_EQ(again.read("Velmorex", "MainTop", "hw", "0"), "");
}

TEST(SettingsStore, TwoConnectionsSeeEachOthersWrites) {
    TempDir dir;
    const auto file = (dir.root() / "s.db").string();
    SettingsStore a(file), b(file);
    a.write("QOR", "Velmora", "Mode", "ON");
    EXPECT_EQ(b.read("QOR", "Velmora", "Mode", "OFF"), "ON");
    b.write("QOR", "Velmora", "Mode", "OFF");
    EXPECT_EQ(a.read("QOR", "Velmora", "Mode", "ON"), "OFF");
}

// A look finds other connections' writes by reading the WAL index's header where the SQLite
// library is a release this code was tested with and the header is in the format it knows, and by
// asking SQLite at every look where not; either way no write is missed.
struct LookCase {
    const char* name;
    int library;                   // the release the store takes the library for; 0 for the library here
    const volatile void* header;   // the WAL index header the store reads; null for the index's own
    int asksPerIdleLook;
    friend void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }
};

// A header in another format (both copies begin with another format number) that no commit
// changes: were its bytes taken for a header of the known format, no later write would be seen.
// Given to the store directly: written into the "-shm" file, SQLite 3.40 rebuilds it at the next
// transaction.
const auto kForeignHeader = [] {
    std::array<std::uint32_t, 24> words{};
    words[0] = words[12] = 3007001;
    return words;
}();

class StoreLooks : public testing::TestWithParam<LookCase> {
protected:
    void SetUp() override {
        StoreTesting::pretendLibraryVersion(GetParam().library);
        StoreTesting::pretendWalIndexHeader(GetParam().header);
    }
    void TearDown() override {
        StoreTesting::pretendLibraryVersion(0);
        StoreTesting::pretendWalIndexHeader(nullptr);
    }
};

INSTANTIATE_TEST_SUITE_P(, StoreLooks,
                         testing::Values(LookCase{"ReadingTheWalIndex", 0, nullptr, 0},
                                         LookCase{"AskingSqliteUnderAnUntestedLibrary", 3045000, nullptr, 1},
                                         LookCase{"AskingSqliteForAnIndexOfAnotherFormat", 0,
                                                  kForeignHeader.data(), 1}),
                         [](const testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

// While nobody writes, a look with the library here takes no transaction; the next write of
// another connection is still seen.
TEST_P(StoreLooks, IdleLooksAskSqliteOnlyWithoutTheWalIndex) {
    TempDir dir;
    const auto file = (dir.root() / "s.db").string();
    SettingsStore a(file), b(file);
    b.write("QOR", "Velmora", "QP", "1");
    for (int i = 0; i < 2; ++i) ASSERT_EQ(a.read("QOR", "Velmora", "QP", ""), "1");  // maps and notes the index
    const int before = StoreTesting::looksAskingSqlite(a);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(a.read("QOR", "Velmora", "QP", ""), "1");
    EXPECT_EQ(StoreTesting::looksAskingSqlite(a) - before, 3 * GetParam().asksPerIdleLook)
        << "SQLite here: " << sqlite3_libversion();
    b.write("QOR", "Velmora", "QP", "2");
    EXPECT_EQ(a.read("QOR", "Velmora", "QP", ""), "2");
}

// A connection keeps what it has read: every later write, its own or another connection's, is
// still seen by the next read, and a read of several entries gives each its own default.
TEST_P(StoreLooks, KeptEntriesFollowEveryWrite) {
    TempDir dir;
    const auto file = (dir.root() / "s.db").string();
    SettingsStore a(file), b(file);
    b.write("QOR", "Velmora", "QP", "1");
    const SettingsStore::Key keys[] = {{"QOR", "Velmora", "Mode", "OFF"}, {"QOR", "Velmora", "QP", "1"},
                                       {"QOR", "Velmora", "QT", "1"}};
    std::string texts[3];
    for (const char* qp : {"1.25", "0.5", "0.5", "2"}) {
        b.write("QOR", "Velmora", "QP", qp);
        a.read(keys, texts);
        EXPECT_EQ(texts[0], "OFF");
        EXPECT_EQ(texts[1], qp);
        EXPECT_EQ(texts[2], "1");
    }
    a.write("QOR", "Velmora", "QT", "1.5");
    EXPECT_EQ(a.read("QOR", "Velmora", "QT", "1"), "1.5");
    EXPECT_EQ(b.read("QOR", "Velmora", "QT", "1"), "1.5");
    b.write("QOR", "Velmora", "Mode", "ON");
    EXPECT_EQ(a.read("QOR", "Velmora", "Mode", "OFF"), "ON");
}

// Another connection's writes are seen also after the log of writes was checkpointed and
// emptied in between, so that each write of the same size lands where the one before it lay.
TEST_P(StoreLooks, WritesAreSeenAfterTheLogIsEmptied) {
    TempDir dir;
    const auto file = (dir.root() / "s.db").string();
    SettingsStore a(file), b(file);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    for (const char* qp : {"1.25", "2.50", "1.25", "0.75"}) {
        b.write("QOR", "Velmora", "QP", qp);
        EXPECT_EQ(a.read("QOR", "Velmora", "QP", "1"), qp);
        ASSERT_EQ(sqlite3_exec(other, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    sqlite3_close(other);
}

// A connection that reads the store keeps its hold on the store's files (another process finds
// them locked), so when another program's connection closes, it does not take itself for the last
// one and empty the log under us.
TEST_P(StoreLooks, AReadingConnectionKeepsItsHoldAndLosesNoWrite) {
    TempDir dir;
    const auto file = (dir.root() / "s.db").string();
    const auto has = [](SettingsStore& s, const char* key) { return !s.read("QOR", "Velmora", key, "").empty(); };
    // Exit status: one bit for each of the store's files that no other process holds a lock on.
    testkit::OtherProgram prober([&] {
        const auto unlocked = [](const std::string& path) {
            const int fd = ::open(path.c_str(), O_RDWR);
            struct flock probe {};
            probe.l_type = F_WRLCK;
            probe.l_whence = SEEK_SET;  // the whole file
            const bool free = fd < 0 || ::fcntl(fd, F_GETLK, &probe) != 0 || probe.l_type == F_UNLCK;
            if (fd >= 0) ::close(fd);  // this process holds nothing there to lose
            return free;
        };
        return (unlocked(file) ? 1 : 0) | (unlocked(file + "-shm") ? 2 : 0);
    });
    testkit::WriterAndReader others(file);

    SettingsStore mine(file);
    mine.write("QOR", "Velmora", "Fs", "44100");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(has(mine, "Fs"));
    EXPECT_EQ(prober.run(), 0) << "bits: 1 the store, 2 its WAL index";
    ASSERT_EQ(others.writer.run(), 0);
    EXPECT_TRUE(has(mine, "Mode"));
    mine.write("QOR", "Velmora", "Ch", "2");
    EXPECT_EQ(others.reader.run(), 0) << "bits: 1 Fs, 2 the other program's Mode, 4 Ch";
}

TEST(SettingsStore, AFileThatIsNotADatabaseIsRefusedAndKept) {
    TempDir dir;
    const auto file = (dir.root() / "s.db").string();
    const std::string content(4096, 'x');
    std::ofstream(file) << content;
    try {
        SettingsStore store(file);
        FAIL() << "opened a file that is not a database";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
    }
    EXPECT_EQ(fs::file_size(file), content.size());
}

TEST(SettingsStore, AFolderThatCannotBeWrittenNamesThePath) {
    if (geteuid() == 0) {
        // Root writes anywhere; a path under a regular file fails for everyone.
        TempDir dir;
        std::ofstream(dir.root() / "plain") << "x";
        const auto file = (dir.root() / "plain" / "s.db").string();
        try {
            SettingsStore store(file);
            FAIL();
        } catch (const StoreError& e) {
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
        }
        return;
    }
    TempDir dir;
    fs::permissions(dir.root(), fs::perms::owner_read | fs::perms::owner_exec);
    const auto file = (dir.root() / "s.db").string();
    EXPECT_THROW(SettingsStore store(file), StoreError);
}

TEST(SettingsStore, DefaultPathFollowsTheEnvironment) {
    setenv("VELMORA_STORE", "/tmp/x/store.db", 1);
    EXPECT_EQ(SettingsStore::defaultPath(), "/tmp/x/store.db");
    unsetenv("VELMORA_STORE");
    setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(SettingsStore::defaultPath(), "/tmp/cfg/velmora/settings.db");
    unsetenv("XDG_CONFIG_HOME");
}
