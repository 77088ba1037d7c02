#include "platform/store/SettingsStore.h"
#include "platform/store/testing/StoreTesting.h"

#include <sqlite3.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>
#include <utility>

namespace platform {

namespace {
constexpr int kBusyTimeoutMs = 5000;

std::string describe(const std::string& path, const std::string& what) {
    return "settings store " + path + ": " + what;
}

// SQLite releases whose WAL index this code was tested against, as sqlite3_libversion_number()
// numbers them: the 3.40 series (Debian 12 has 3.40.1). Under any other release the index is not
// read and every look asks SQLite for the change count.
constexpr std::pair<int, int> kTestedLibraries{3040000, 3040999};

// A release that tests have the store take the library for; 0 for none.
std::atomic<int> pretendedLibrary{0};
// A WAL index header that tests have stores read in place of their index's own; null for none.
std::atomic<const volatile void*> pretendedHeader{nullptr};

bool testedLibrary() {
    const int pretended = pretendedLibrary.load(std::memory_order_relaxed);
    const int version = pretended ? pretended : sqlite3_libversion_number();
    return version >= kTestedLibraries.first && version <= kTestedLibraries.second;
}

// The header of the store's WAL index (the "-shm" file beside it): two copies of 48 bytes that
// every commit of every connection rewrites, its change counter moving with each one. While the
// header stands as it stood before a look, no commit has come since that look.
class WalIndexHeader {
public:
    static constexpr std::size_t kBytes = 96;
    using Bytes = std::array<unsigned char, kBytes>;

    // Borrows the connection's own mapping of the index, once its first look has made it. The
    // index file is never opened here: closing a descriptor of it would drop every lock this
    // process holds on it, SQLite's included.
    void attach(sqlite3* db) {
        if (map_) return;
        if (const volatile void* pretended = pretendedHeader.load(std::memory_order_relaxed)) {
            map_ = pretended;
            return;
        }
        sqlite3_file* file = nullptr;
        if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file) return;
        const sqlite3_io_methods* io = file->pMethods;
        if (!io || io->iVersion < 2 || !io->xShmMap) return;
        volatile void* region = nullptr;
        // Region 0 in SQLite's own region size; without extending, so nothing is created here. A
        // region given is mapped whole, so it holds the header.
        if (io->xShmMap(file, 0, kRegionBytes, 0, &region) == SQLITE_OK) map_ = region;
    }

    // The header as it stands, or nothing when no index is attached or either copy is not in the
    // format this code knows.
    std::optional<Bytes> now() const {
        if (!map_) return std::nullopt;
        Bytes bytes;
        for (std::size_t i = 0; i < kBytes; ++i) bytes[i] = static_cast<const volatile unsigned char*>(map_)[i];
        std::atomic_thread_fence(std::memory_order_acquire);
        for (std::size_t copy = 0; copy < kBytes; copy += kBytes / 2) {
            std::uint32_t version;  // in the machine's own byte order, as the whole index
            std::memcpy(&version, bytes.data() + copy, sizeof version);
            if (version != kKnownFormat) return std::nullopt;
        }
        return bytes;
    }

private:
    static constexpr int kRegionBytes = 32768;
    static_assert(kBytes <= kRegionBytes, "the header lies within the mapped region");
    // The format version each copy of the header begins with.
    static constexpr std::uint32_t kKnownFormat = 3007000;
    // Owned by the connection, which unmaps it when it closes.
    const volatile void* map_ = nullptr;
};
}  // namespace

struct SettingsStore::Impl {
    using Name = std::tuple<std::string, std::string, std::string>;
    using NameView = std::tuple<std::string_view, std::string_view, std::string_view>;
    // Orders names held and names looked up alike, so a lookup builds no strings.
    struct NameOrder {
        using is_transparent = void;
        static NameView view(const Name& n) { return {std::get<0>(n), std::get<1>(n), std::get<2>(n)}; }
        static NameView view(const NameView& n) { return n; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return view(a) < view(b);
        }
    };

    sqlite3* db = nullptr;
    sqlite3_stmt* dataVersion = nullptr;
    sqlite3_stmt* selectAll = nullptr;
    sqlite3_stmt* upsert = nullptr;
    // One connection serves one thread at a time; programs may touch the store from a helper thread.
    mutable std::mutex mutex;

    // Every entry as this connection last saw the store, and the store's change count then. The
    // count moves with every commit of another connection; this connection's own writes go into
    // the copy as they commit.
    std::map<Name, std::string, NameOrder> entries;
    sqlite3_int64 version = 0;
    bool loaded = false;
    // The WAL index's header as it stood before the last look that asked SQLite: while it stands
    // so, a look needs no transaction at all. Read only where the store keeps a WAL index (the
    // file system allows it) and the library is a tested release.
    bool readsWalIndex = false;
    WalIndexHeader walIndex;
    std::optional<WalIndexHeader::Bytes> headerAtLook;

    ~Impl() {
        sqlite3_finalize(dataVersion);
        sqlite3_finalize(selectAll);
        sqlite3_finalize(upsert);
        sqlite3_close(db);
    }

    // Brings the copy up to date: a look at the change count, and only when it moved (or on the
    // first read) a reload of the table. The count is read before the table, so a commit in
    // between makes the next look reload again rather than keep an old copy.
    void refresh(const std::string& path);
};

SettingsStore::SettingsStore(const std::string& path) : path_(path), impl_(std::make_unique<Impl>()) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty() && !fs::exists(parent, ec)) {
        fs::create_directories(parent, ec);
        if (ec) throw StoreError(describe(path, "cannot create folder " + parent.string() + ": " + ec.message()));
    }
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &impl_->db, flags, nullptr) != SQLITE_OK) {
        const std::string why = impl_->db ? sqlite3_errmsg(impl_->db) : "out of memory";
        throw StoreError(describe(path, "cannot open: " + why));
    }
    sqlite3_busy_timeout(impl_->db, kBusyTimeoutMs);
    // Runs `sql`; `row` (when given) receives the first column of each row the statement gives.
    auto exec = [&](const char* sql, std::string* row = nullptr) {
        const auto keep = [](void* into, int, char** values, char**) {
            *static_cast<std::string*>(into) = values[0] ? values[0] : "";
            return 0;
        };
        char* err = nullptr;
        if (sqlite3_exec(impl_->db, sql, row ? +keep : nullptr, row, &err) != SQLITE_OK) {
            const std::string why = err ? err : sqlite3_errmsg(impl_->db);
            sqlite3_free(err);
            throw StoreError(describe(path, why));
        }
    };
    // WAL lets readers run beside a writer; NORMAL sync still survives a killed process.
    std::string journal;
    exec("PRAGMA journal_mode=WAL", &journal);
    impl_->readsWalIndex = journal == "wal" && testedLibrary();
    exec("PRAGMA synchronous=NORMAL");
    exec("CREATE TABLE IF NOT EXISTS entries ("
         " app TEXT NOT NULL, section TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,"
         " PRIMARY KEY (app, section, key)) WITHOUT ROWID");
    auto prepare = [&](const char* sql, sqlite3_stmt** stmt) {
        if (sqlite3_prepare_v3(impl_->db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) != SQLITE_OK)
            throw StoreError(describe(path, sqlite3_errmsg(impl_->db)));
    };
    prepare("PRAGMA data_version", &impl_->dataVersion);
    prepare("SELECT app, section, key, value FROM entries", &impl_->selectAll);
    prepare("INSERT INTO entries (app, section, key, value) VALUES (?1, ?2, ?3, ?4)"
            " ON CONFLICT (app, section, key) DO UPDATE SET value = excluded.value",
            &impl_->upsert);
}

SettingsStore::~SettingsStore() = default;

std::string SettingsStore::defaultPath() {
    if (const char* store = std::getenv("VELMORA_STORE"); store && *store) return store;
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::filesystem::path(home && *home ? home : ".") / ".config";
    }
    return (base / "velmora" / "settings.db").string();
}

SettingsStore& SettingsStore::user() {
    static SettingsStore store(defaultPath());
    return store;
}

namespace {
void bindKey(sqlite3_stmt* stmt, std::string_view app, std::string_view section, std::string_view key) {
    sqlite3_bind_text(stmt, 1, app.data(), static_cast<int>(app.size()), SQLITE_STATIC);
    sqlite3_bind_text(stmt, 2, section.data(), static_cast<int>(section.size()), SQLITE_STATIC);
    sqlite3_bind_text(stmt, 3, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

// Resets a statement on every exit path so the next call finds it ready.
struct StatementGuard {
    sqlite3_stmt* stmt;
    ~StatementGuard() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};
}  // namespace

namespace {
std::string columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}
}  // namespace

void SettingsStore::Impl::refresh(const std::string& path) {
    const std::optional<WalIndexHeader::Bytes> header = walIndex.now();
    if (loaded && header && header == headerAtLook) return;
    const auto fail = [&] { throw StoreError(describe(path, std::string("cannot read: ") + sqlite3_errmsg(db))); };
    sqlite3_int64 now = 0;
    {
        StatementGuard guard{dataVersion};
        if (sqlite3_step(dataVersion) != SQLITE_ROW) fail();
        now = sqlite3_column_int64(dataVersion, 0);
    }
    headerAtLook = header;
    if (readsWalIndex) walIndex.attach(db);
    if (loaded && now == version) return;
    loaded = false;
    entries.clear();
    StatementGuard guard{selectAll};
    int rc;
    while ((rc = sqlite3_step(selectAll)) == SQLITE_ROW) {
        entries.insert_or_assign(Name(columnText(selectAll, 0), columnText(selectAll, 1), columnText(selectAll, 2)),
                                 columnText(selectAll, 3));
    }
    if (rc != SQLITE_DONE) fail();
    version = now;
    loaded = true;
}

std::string SettingsStore::read(std::string_view app, std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    std::string text;
    const Key keys[] = {{app, section, key, fallback}};
    read(keys, std::span(&text, 1));
    return text;
}

void SettingsStore::read(std::span<const Key> keys, std::span<std::string> into) const {
    std::lock_guard lock(impl_->mutex);
    impl_->refresh(path_);
    for (std::size_t i = 0; i < keys.size() && i < into.size(); ++i) {
        const Key& k = keys[i];
        const auto found = impl_->entries.find(Impl::NameView(k.app, k.section, k.key));
        into[i] = found != impl_->entries.end() ? found->second : std::string(k.fallback);
    }
}

void SettingsStore::write(std::string_view app, std::string_view section, std::string_view key,
                          std::string_view value) {
    std::lock_guard lock(impl_->mutex);
    StatementGuard guard{impl_->upsert};
    bindKey(impl_->upsert, app, section, key);
    sqlite3_bind_text(impl_->upsert, 4, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    if (sqlite3_step(impl_->upsert) != SQLITE_DONE)
        throw StoreError(describe(path_, std::string("cannot write: ") + sqlite3_errmsg(impl_->db)));
    if (impl_->loaded) impl_->entries.insert_or_assign(Impl::Name(app, section, key), std::string(value));
}

void StoreTesting::pretendLibraryVersion(int version) { pretendedLibrary.store(version, std::memory_order_relaxed); }

void StoreTesting::pretendWalIndexHeader(const volatile void* header) {
    pretendedHeader.store(header, std::memory_order_relaxed);
}

int StoreTesting::looksAskingSqlite(const SettingsStore& store) {
    std::lock_guard lock(store.impl_->mutex);
    return sqlite3_stmt_status(store.impl_->dataVersion, SQLITE_STMTSTATUS_RUN, 0);
}

}  // namespace platform
