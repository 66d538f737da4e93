#pragma once
// A store's file as another process sees it: a lock held on it, a value read past the store.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>

namespace testing_support {

// Another connection holding a lock on the file, as another process would.

class StoreLock {
public:
    explicit StoreLock(const std::string& path, const char* begin = "BEGIN EXCLUSIVE") {
        EXPECT_EQ(sqlite3_open(path.c_str(), &_db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(_db, begin, nullptr, nullptr, nullptr), SQLITE_OK) << begin;
    }
    ~StoreLock() { release(); }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    void release() {
        if (!_db) return;
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(_db);
        _db = nullptr;
    }

private:
    sqlite3* _db = nullptr;
};

// A value as the file at `path` holds it; nullopt when the file lacks the key.
inline std::optional<long long> storedInteger(const std::string& path, const std::string& key) {
    std::optional<long long> value;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* row = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &row, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(row, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(row) == SQLITE_ROW) value = sqlite3_column_int64(row, 0);
        }
        sqlite3_finalize(row);
    }
    sqlite3_close(db);
    return value;
}

} // namespace testing_support
