#pragma once
// Another connection holding a lock on a store's file, as another process would.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

namespace testing_support {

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

} // namespace testing_support
