#pragma once
// Integers and booleans by key, saved in one SQLite table. Values set are read back
// at once; they reach the database only at flush(), and every flush is one
// transaction, so after a crash the file holds one flush or the one before, never
// a mix. A store that cannot be opened or read is moved aside under a new name
// (never overwritten), reported in one "STORE: ..." line, and play goes on from
// defaults.

#include <functional>
#include <map>
#include <string>
#include <utility>

struct sqlite3;

namespace eng {

class SettingsStore {
public:
    // Created on first use and never destroyed.
    static SettingsStore* getInstance();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Closes (and flushes) any open store first. Without an explicit open (or after
    // close), the next use opens "settings.sqlite" in the writable folder.
    void open(const std::string& dbPath);
    bool isOpen() const { return _open; }
    const std::string& getPath() const { return _path; }

    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    void setIntegerForKey(const std::string& key, int value);
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    void setBoolForKey(const std::string& key, bool value);
    bool hasKey(const std::string& key);

    // Writes every value set since the last flush in one transaction; false (and
    // one log line) when it could not, in which case the values stay pending.
    bool flush();
    // Flushes and closes.
    void close();

    // Called after each flush that wrote to the file, for a platform whose files
    // live in memory until it copies them to lasting storage (a browser page).
    void setFlushListener(std::function<void()> listener) { _flushListener = std::move(listener); }

private:
    SettingsStore() = default;
    void ensureOpen();
    // False when the store runs from memory only (after one log line).
    bool openDatabase();
    // SQLite result codes; `problem` says what is wrong with the file.
    int connect(std::string& problem);
    int loadValues(std::string& problem);
    bool setAside(const std::string& problem);
    int writePending(std::string& problem); // one transaction
    void closeDatabase();

    std::string _path; // empty while closed
    bool _open = false;
    sqlite3* _db = nullptr; // null while open: the file could not be used, values live in memory only
    std::map<std::string, long long> _values;
    std::map<std::string, long long> _pending; // set since the last flush
    std::function<void()> _flushListener;
};

} // namespace eng
