#include "platform/store/SettingsStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

namespace platform {

namespace {
constexpr int kBusyTimeoutMs = 5000;

std::string describe(const std::string& path, const std::string& what) {
    return "settings store " + path + ": " + what;
}
}  // namespace

struct SettingsStore::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    // One connection serves one thread at a time; programs may touch the store from a helper thread.
    mutable std::mutex mutex;

    ~Impl() {
        sqlite3_finalize(select);
        sqlite3_finalize(upsert);
        sqlite3_close(db);
    }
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
    auto exec = [&](const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(impl_->db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            const std::string why = err ? err : sqlite3_errmsg(impl_->db);
            sqlite3_free(err);
            throw StoreError(describe(path, why));
        }
    };
    // WAL lets readers run beside a writer; NORMAL sync still survives a killed process.
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=NORMAL");
    exec("CREATE TABLE IF NOT EXISTS entries ("
         " app TEXT NOT NULL, section TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,"
         " PRIMARY KEY (app, section, key)) WITHOUT ROWID");
    auto prepare = [&](const char* sql, sqlite3_stmt** stmt) {
        if (sqlite3_prepare_v3(impl_->db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) != SQLITE_OK)
            throw StoreError(describe(path, sqlite3_errmsg(impl_->db)));
    };
    prepare("SELECT value FROM entries WHERE app = ?1 AND section = ?2 AND key = ?3", &impl_->select);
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

std::string SettingsStore::read(std::string_view app, std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    std::lock_guard lock(impl_->mutex);
    StatementGuard guard{impl_->select};
    bindKey(impl_->select, app, section, key);
    const int rc = sqlite3_step(impl_->select);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(impl_->select, 0));
        return std::string(text, static_cast<size_t>(sqlite3_column_bytes(impl_->select, 0)));
    }
    if (rc == SQLITE_DONE) return std::string(fallback);
    throw StoreError(describe(path_, std::string("cannot read: ") + sqlite3_errmsg(impl_->db)));
}

void SettingsStore::write(std::string_view app, std::string_view section, std::string_view key,
                          std::string_view value) {
    std::lock_guard lock(impl_->mutex);
    StatementGuard guard{impl_->upsert};
    bindKey(impl_->upsert, app, section, key);
    sqlite3_bind_text(impl_->upsert, 4, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    if (sqlite3_step(impl_->upsert) != SQLITE_DONE)
        throw StoreError(describe(path_, std::string("cannot write: ") + sqlite3_errmsg(impl_->db)));
}

}  // namespace platform
