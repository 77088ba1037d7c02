/*
 * Checks how entries turn into text and back: defaults, rounding to a number of digits, and
 * numbers that cannot be read. The tests share one store and leave their values in it, so the test
 * of the empty store must run before those that write.
 */
#include "shared/StoreEntries.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <tuple>

#include "platform/store/SettingsStore.h"

namespace fs = std::filesystem;
using namespace shared;

namespace {
// Every test of this program shares one store file, chosen before the store is first opened.
class StoreEnv : public ::testing::Environment {
public:
    void SetUp() override {
        // The process id keeps runs at the same time from sharing a file.
        path_ = fs::temp_directory_path() / ("velmora-entries-" + std::to_string(getpid()) + ".db");
        setenv("VELMORA_STORE", path_.c_str(), 1);
    }
    void TearDown() override {
        // SQLite may leave these two companions beside its database; removing a file that is not
        // there is no error.
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path_.string() + suffix);
    }

private:
    fs::path path_;
};
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new StoreEnv);
}  // namespace

TEST(StoreEntries, EmptyStoreGivesEachReadersDefault) {
    EXPECT_EQ(readText(entry::Mode), "OFF");
    EXPECT_EQ(readText(entry::Mode, "ON"), "ON");  // live mode reads with its own default
    EXPECT_EQ(readText(entry::Status), "");
    EXPECT_EQ(readInt32(entry::Fs), 22050);
    EXPECT_EQ(readInt16(entry::Ch), 2);
    EXPECT_EQ(readReal(entry::QT), 1.0);
    EXPECT_EQ(readInt32(entry::PlotraLeft), -8000);
}

TEST(StoreEntries, TypedRoundTrip) {
    // As a double the sum is 0.30000000000000004; writing 15 significant digits makes it 0.3.
    writeReal(entry::QP, 0.1 + 0.2);
    EXPECT_EQ(readText(entry::QP), "0.3");
    writeReal(entry::QT, 1.0 / 3);
    // The digits beyond the fifteenth are lost, so a third does not come back exactly.
    EXPECT_EQ(readReal(entry::QT), 0.333333333333333);
    writeInt(entry::Fs, 44100);
    EXPECT_EQ(readInt32(entry::Fs), 44100);
    // Seven significant digits: four before the point leave three behind it.
    writeReal(entry::MainLeft, 1234.5678, 7);
    EXPECT_EQ(readText(entry::MainLeft), "1234.568");
}

TEST(StoreEntries, ANumberThatDoesNotParseOrFitGivesTheDefault) {
    writeText(entry::Ch, "two");
    EXPECT_EQ(readInt16(entry::Ch), 2);
    // 70000 is above 32767, the largest 16-bit value, so the default comes back and not a wrapped
    // number.
    writeText(entry::Bt, "70000");
    EXPECT_EQ(readInt16(entry::Bt), 16);
    writeText(entry::SonbraNotifySize, "2.5");
    EXPECT_EQ(readInt32(entry::SonbraNotifySize), 2);  // halves to even
    // A comma is no decimal point here; the text is refused as a whole and not read as 1.
    writeText(entry::QP, "1,5");
    EXPECT_EQ(readReal(entry::QP), 1.0);
}

TEST(StoreEntries, WordsAreCaseSensitive) {
    writeText(entry::Mode, "on");
    EXPECT_NE(readText(entry::Mode), kOn);
}

TEST(StoreEntries, TableHasNoDuplicateNames) {
    std::set<std::tuple<std::string_view, std::string_view, std::string_view>> seen;
    for (const auto& e : allEntries()) EXPECT_TRUE(seen.emplace(e.app, e.section, e.key).second) << e.key;
}
