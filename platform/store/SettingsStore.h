#pragma once
// The per-user settings store: (application, section, key) -> text, shared by every program of
// the system. An SQLite database in WAL mode; each write is one transaction, so a reader sees the
// old or the new text, never a mixture, and a process killed mid-write loses nothing else.
// A connection keeps the entries it has read and looks at the store's change count before each
// read: while no other connection has written, a read costs no query, and while no connection
// has written at all, not even a transaction (under the SQLite releases it was tested with; under
// others, one small query).
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// A store that cannot be opened, read or written; the text names the file.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SettingsStore {
public:
    // Opens (creating when missing) the database at `path`; StoreError when it cannot.
    explicit SettingsStore(const std::string& path);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The store of this user: $VELMORA_STORE, else $XDG_CONFIG_HOME/velmora/settings.db, else
    // ~/.config/velmora/settings.db. Opened on first use, once per process.
    static SettingsStore& user();
    static std::string defaultPath();

    struct Key {
        std::string_view app;
        std::string_view section;
        std::string_view key;
        std::string_view fallback;
    };

    // The stored text, or `fallback` when there is no such entry.
    std::string read(std::string_view app, std::string_view section, std::string_view key,
                     std::string_view fallback) const;
    // Several entries as they stood at one moment, into.size() == keys.size().
    void read(std::span<const Key> keys, std::span<std::string> into) const;
    // Creates or replaces the entry; the last write wins.
    void write(std::string_view app, std::string_view section, std::string_view key, std::string_view value);

    const std::string& path() const { return path_; }

private:
    friend struct StoreTesting;
    struct Impl;
    std::string path_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
