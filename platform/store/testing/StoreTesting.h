#pragma once
// What tests see of how a store finds out that another connection wrote. Not for programs.
#include "platform/store/SettingsStore.h"

namespace platform {

struct StoreTesting {
    // Stores opened after this call take the SQLite library for release `version` (in
    // sqlite3_libversion_number()'s numbering); 0 restores the library's own.
    static void pretendLibraryVersion(int version);
    // Stores whose first look comes after this call read `header` (the 96 bytes of both copies)
    // in place of their WAL index's header; nullptr restores the index's own.
    static void pretendWalIndexHeader(const volatile void* header);
    // How many looks of `store` have asked SQLite for the store's change count.
    static int looksAskingSqlite(const SettingsStore& store);
};

}  // namespace platform
