#pragma once
// Integers and booleans by key, saved in one SQLite table. Values set are read back
// at once; they reach the database only at flush(), and every flush is one
// transaction, so after a crash the file holds one flush or the one before, never
// a mix. A store that cannot be opened or read is moved aside under a new name
// (never overwritten), reported in one "STORE: ..." line, and play goes on from
// defaults. A row that is not a text key and an integer costs only itself.
//
// The store never waits for a lock inside a frame. A file another process holds
// at open is read on a later frame, once it is free; until then values live in
// memory and nothing is written over the unread file. A flush that finds the
// file busy keeps its values pending and tries again on a later frame.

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

    // Writes every value set since the last flush in one transaction; false when it
    // could not, in which case the values stay pending (a busy file is tried again
    // on later frames; other failures are logged).
    bool flush();
    // Flushes and closes. Here, with no frame to stall, it waits a moment for a busy file.
    void close();

    using Values = std::map<std::string, long long>;
    // Called when a file that was busy at open has been read at last, with the values
    // set before then; the store holds the file's values and the listener sets what
    // it wants kept (adds what was earned, say). Without a listener the file's values
    // stand and the session's are kept only for keys the file lacked.
    void setLateReadListener(std::function<void(const Values& setBeforeRead)> listener) {
        _lateReadListener = std::move(listener);
    }
    // The file was busy at open and has not been read yet.
    bool isWaitingToRead() const { return _waiting; }
    // Called after each flush that wrote to the file, for a platform whose files
    // live in memory until it copies them to lasting storage (a browser page).
    void setFlushListener(std::function<void()> listener) { _flushListener = std::move(listener); }

private:
    SettingsStore() = default;
    void ensureOpen();
    // False when the store runs from memory only (after one log line).
    bool openDatabase();
    // SQLite result codes; `problem` says what is wrong with the file.
    int connect(std::string& problem, Values& into);
    int loadValues(std::string& problem, Values& into);
    // Reads a file that was busy at open; false while it is still busy.
    bool readLate();
    bool setAside(const std::string& problem);
    int writePending(std::string& problem); // one transaction
    void closeDatabase();
    // Tries again on later frames: reading a busy file, or writing pending values.
    void scheduleRetry();
    void retry();

    std::string _path; // empty while closed
    bool _open = false;
    sqlite3* _db = nullptr; // null while open: the file could not be used, values live in memory only
    bool _waiting = false;  // the file was busy at open and is not read yet
    bool _busyReported = false;
    int _busyTimeoutMs = 0; // how long SQLite may wait for a lock: never, but at close
    Values _values;
    Values _pending; // set since the last flush
    std::function<void(const Values&)> _lateReadListener;
    std::function<void()> _flushListener;
};

} // namespace eng
