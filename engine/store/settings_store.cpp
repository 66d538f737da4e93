/*
 * Keeps integers in memory and saves the changed ones to an SQLite table. Setters fill both
 * _values and _pending, getters read only _values, and flush() passes _pending to writePending().
 * Opening runs headerProblem(), connect() and loadValues() in that order; a damaged file is moved
 * aside, while a busy one sets _waiting. A scheduler timer then calls retry(), which reads the
 * file through readLate() or flushes again. Reading comes before writing, because pending values
 * could otherwise replace stored ones that nobody has seen.
 */
#include "engine/store/settings_store.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <sqlite3.h>
#include <system_error>
#include <vector>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/files/files.h"
#include "engine/time/scheduler.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

// Run only on a database that has no tables. loadValues() compares the column names and their
// order, and writePending() names both columns, so a change here needs the same change there.
constexpr const char* kCreateTable =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";
// How often a busy file is tried again, in seconds of play.
constexpr float kRetryInterval = 0.25f;
// Together with `this` it names the single timer that serves both late reading and repeated
// saving.
constexpr const char* kRetryKey = "STORE retry";
// At close there is no frame left to stall: a busy file may take this long.
constexpr int kClosingPatienceMs = 1000;
// Files SQLite keeps beside a database; they travel with it when it is moved aside.
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

// Owns one prepared statement and finalizes it on every way out of a scope, early returns
// included. After a failed prepare the handle is null, which sqlite3_finalize() accepts.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : _rc(sqlite3_prepare_v2(db, sql, -1, &_statement, nullptr)) {}
    ~Statement() { sqlite3_finalize(_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return _rc == SQLITE_OK; }
    int prepareResult() const { return _rc; }
    sqlite3_stmt* get() const { return _statement; }

private:
    // Must stay declared before _rc: members are initialized in this order, and the prepare call
    // in _rc's initializer stores the handle here. The other way round, the null would overwrite
    // it.
    sqlite3_stmt* _statement = nullptr;
    int _rc;
};

// A failure that says nothing about the file itself: try again another time.
bool isTransient(int rc) {
    // Extended result codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517,
    // and 517 & 0xff gives 5, SQLITE_BUSY.
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM ||
           primary == SQLITE_INTERRUPT;
}

// A column as text (numbers and blobs too), for keys and for quoting in messages.
std::string columnText(sqlite3_stmt* statement, int column) {
    // The text is fetched before its length, because the conversion to text can change the byte
    // count.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int length = sqlite3_column_bytes(statement, column);
    return text ? std::string(text, static_cast<std::size_t>(length)) : std::string();
}

// Stored text quoted in a log line: short, and on one line.
std::string quoted(const std::string& text) {
    constexpr std::size_t kLongest = 40;
    std::string out = "'";
    for (std::size_t i = 0; i < text.size() && i < kLongest; ++i) {
        // As a signed char, a UTF-8 byte above 0x7f would be negative and pass for a control
        // character.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        out += c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c);
    }
    if (text.size() > kLongest) out += "...";
    return out + "'";
}

// Looks at the link itself and not at its target, so a dangling symbolic link also counts as an
// existing path.
bool pathExists(const std::string& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// A name beside the store that nothing uses yet, for itself and its companions.
std::string asideName(const std::string& path) {
    const std::string base = path + ".damaged-" + utcStamp();
    for (int n = 1;; ++n) {
        // Two files set aside within one second share a stamp, so the second gets "-2", the next
        // "-3". The companions' names must be free as well, since setAside() renames onto them.
        const std::string name = n == 1 ? base : base + "-" + std::to_string(n);
        bool taken = pathExists(name);
        for (const char* suffix : kCompanions)
            taken = taken || pathExists(name + suffix);
        if (!taken) return name;
    }
}

// Why the file at `path` cannot be a database, checked before SQLite touches it:
// SQLite would replay a stale journal into whatever file it finds.
std::string headerProblem(const std::string& path) {
    // An empty result lets connect() go ahead: the file is missing, empty, or starts with the
    // right header.
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) return {};
    if (fs::is_directory(status)) return "it is a folder";
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return "it cannot be read";
    char header[16] = {};
    const std::size_t count = std::fread(header, 1, sizeof header, in);
    std::fclose(in);
    if (count == 0) return {}; // an empty file is an empty database
    // The literal has 15 characters and a closing zero, together the 16 bytes of the header, so
    // the comparison covers the zero too. A file of 1 to 15 bytes is refused for its length.
    if (count < sizeof header || std::memcmp(header, "SQLite format 3", sizeof header) != 0)
        return "it is not a SQLite database";
    return {};
}

} // namespace

SettingsStore* SettingsStore::getInstance() {
    static SettingsStore* instance = new SettingsStore();
    return instance;
}

void SettingsStore::open(const std::string& dbPath) {
    // The previous store must be flushed while _path still names its file.
    if (_open) close();
    _path = dbPath;
    _open = true;
    _waiting = false;
    _busyReported = false;
    _busyTimeoutMs = 0;
    _values.clear();
    _pending.clear();
    // A false result may leave a read-only handle open. Closing it makes _db null, which marks the
    // store as memory only, while values already loaded stay readable.
    if (!openDatabase()) closeDatabase();
}

// Called first by the getters, setters and flush(), so using the store after close() opens the
// default file again.
void SettingsStore::ensureOpen() {
    if (_open) return;
    open(Files::getInstance()->getWritablePath() + "settings.sqlite");
}

bool SettingsStore::openDatabase() {
    std::error_code ignored;
    const fs::path folder = fs::path(_path).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ignored);

    // Taken before connect(), which creates a missing file. Afterwards a file that could not be
    // created would look like a damaged one.
    const bool existed = pathExists(_path);
    std::string problem = headerProblem(_path);
    // A bad header is given the code SQLite itself uses for a foreign file, so both take the same
    // path below.
    int rc = problem.empty() ? connect(problem, _values) : SQLITE_NOTADB;
    if (rc == SQLITE_OK) {
        if (sqlite3_db_readonly(_db, "main") != 1) return true;
        log("STORE: %s is read-only; changes will not be saved", _path.c_str());
        return false;
    }
    // sqlite3_open_v2() can leave a handle behind even when it fails, and loadValues() may have
    // stored some rows before its error. Both are dropped before the file is renamed or tried
    // again.
    closeDatabase();
    _values.clear();
    if (isTransient(rc)) {
        log("STORE: %s is busy (%s); reading it once it is free, nothing is written over it until then",
            _path.c_str(), problem.c_str());
        _waiting = true;
        scheduleRetry();
        return false;
    }
    if (!existed) {
        log("STORE: cannot create %s (%s); changes will not be saved", _path.c_str(), problem.c_str());
        return false;
    }
    if (!setAside(problem)) return false;
    _values.clear();
    // The path is free now, so this creates a new file, and loadValues() adds the table to it.
    rc = connect(problem, _values);
    if (rc == SQLITE_OK) return true;
    closeDatabase();
    log("STORE: cannot create %s (%s); changes will not be saved", _path.c_str(), problem.c_str());
    return false;
}

// Loads into a separate map, so the session's values stay readable while the file is still busy.
// Any other outcome, even a read-only or damaged file, ends the wait and returns true.
bool SettingsStore::readLate() {
    Values stored;
    std::string problem = headerProblem(_path);
    int rc = problem.empty() ? connect(problem, stored) : SQLITE_NOTADB;
    if (rc == SQLITE_OK && sqlite3_db_readonly(_db, "main") == 1) {
        closeDatabase();
        log("STORE: %s is read-only; changes will not be saved", _path.c_str());
    } else if (rc == SQLITE_OK) {
        log("STORE: %s is free now and read", _path.c_str());
    } else {
        closeDatabase();
        if (isTransient(rc)) return false;
        stored.clear();
        // When the file cannot be moved, connect() is not tried and _db stays null: the session
        // goes on in memory.
        if (setAside(problem) && connect(problem, stored) != SQLITE_OK) {
            closeDatabase();
            stored.clear();
            log("STORE: cannot create %s (%s); changes will not be saved", _path.c_str(), problem.c_str());
        }
    }
    _waiting = false;
    // Copied and emptied before the listener runs, so that values the listener sets become the new
    // pending ones. _waiting is already false, so a flush() from the listener does not come back
    // here.
    const Values setBeforeRead = _pending;
    _pending.clear();
    _values = std::move(stored);
    if (_lateReadListener) {
        _lateReadListener(setBeforeRead);
        return true;
    }
    // The file's values stand; what only this session knows is kept, to be saved.
    for (const auto& [key, value] : setBeforeRead) {
        // If the file holds a=5 and the session set a=1 and b=2, the result is a=5 and b=2, with
        // only b pending.
        if (_values.count(key)) continue;
        _values[key] = value;
        _pending[key] = value;
    }
    return true;
}

// Opens _path into _db and loads its rows into `into`. On failure the handle may remain open, and
// the caller has to close it; `problem` is changed only then.
int SettingsStore::connect(std::string& problem, Values& into) {
    int rc = sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(_db, 1);
        // With 0 a locked file is reported as busy at once; close() raises the limit to 1000 ms.
        sqlite3_busy_timeout(_db, _busyTimeoutMs);
        // A rollback journal with full syncs: a commit is on disk when flush() returns,
        // and an interrupted one is rolled back at the next open.
        rc = sqlite3_exec(_db, "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL", nullptr, nullptr,
                          nullptr);
    }
    if (rc != SQLITE_OK) {
        // The handle is null only when SQLite had no memory for it, and then the code alone
        // supplies the message.
        problem = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
        return rc;
    }
    return loadValues(problem, into);
}

// Checks integrity, then the table, then its columns, and only then reads rows. Faults of
// structure come back as SQLITE_CORRUPT, which makes the callers move the file aside; SQLite's own
// errors keep their code, so a busy file is still recognized.
int SettingsStore::loadValues(std::string& problem, Values& into) {
    const auto failed = [&](int rc) {
        problem = sqlite3_errmsg(_db);
        return rc;
    };
    {
        Statement check(_db, "PRAGMA quick_check");
        if (!check.ok()) return failed(check.prepareResult());
        const int rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) return failed(rc);
        // quick_check answers with the single row "ok", or with a description of the damage, which
        // then becomes the reason in the log.
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (!verdict || std::string(verdict) != "ok") {
            problem = verdict ? verdict : "failed its integrity check";
            return SQLITE_CORRUPT;
        }
    }
    std::vector<std::string> tables;
    {
        Statement list(_db, "SELECT name FROM sqlite_schema WHERE type = 'table'");
        if (!list.ok()) return failed(list.prepareResult());
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(list.get())) == SQLITE_ROW)
            tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list.get(), 0)));
        // Only SQLITE_DONE proves the list complete. A lock met halfway must not pass for a
        // database without tables.
        if (rc != SQLITE_DONE) return failed(rc);
    }
    if (tables.empty()) {
        const int rc = sqlite3_exec(_db, kCreateTable, nullptr, nullptr, nullptr);
        return rc == SQLITE_OK ? rc : failed(rc);
    }
    if (std::find(tables.begin(), tables.end(), "settings") == tables.end()) {
        problem = "it holds no settings table";
        return SQLITE_CORRUPT;
    }
    {
        Statement columns(_db, "SELECT name FROM pragma_table_info('settings') ORDER BY cid");
        if (!columns.ok()) return failed(columns.prepareResult());
        std::vector<std::string> names;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW)
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0)));
        if (rc != SQLITE_DONE) return failed(rc);
        // Compares the whole list, so a third column or a swapped order is refused too.
        if (names != std::vector<std::string>{"key", "value"}) {
            problem = "its settings table has the wrong columns";
            return SQLITE_CORRUPT;
        }
    }
    Statement rows(_db, "SELECT key, value FROM settings");
    if (!rows.ok()) return failed(rows.prepareResult());
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        // One bad row costs only its own value: the key reads as its default.
        // Types first: reading a column as text converts it.
        const int keyType = sqlite3_column_type(rows.get(), 0);
        const int valueType = sqlite3_column_type(rows.get(), 1);
        const std::string key = columnText(rows.get(), 0);
        if (keyType != SQLITE_TEXT) {
            log("STORE: %s holds a row whose key %s is not text; it is skipped", _path.c_str(),
                quoted(key).c_str());
            continue;
        }
        // SQLite can keep text such as 'abc' even in a column declared INTEGER, so each row's type
        // is tested.
        if (valueType != SQLITE_INTEGER) {
            log("STORE: %s holds %s for %s, not an integer; it reads as its default", _path.c_str(),
                quoted(columnText(rows.get(), 1)).c_str(), quoted(key).c_str());
            continue;
        }
        into[key] = sqlite3_column_int64(rows.get(), 1);
    }
    return rc == SQLITE_DONE ? SQLITE_OK : failed(rc);
}

// The database must be closed before this call. The main file goes first: if that rename fails,
// the companions stay beside the file they belong to.
bool SettingsStore::setAside(const std::string& problem) {
    const std::string aside = asideName(_path);
    std::error_code error;
    fs::rename(_path, aside, error);
    if (error) {
        log("STORE: %s is damaged (%s) and cannot be moved aside (%s); starting from defaults, changes will "
            "not be saved",
            _path.c_str(), problem.c_str(), error.message().c_str());
        return false;
    }
    // A journal left beside the old file must not be replayed into the new one.
    for (const char* suffix : kCompanions) {
        if (pathExists(_path + suffix)) fs::rename(_path + suffix, aside + suffix, error);
    }
    log("STORE: %s is damaged (%s); moved it to %s and starting from defaults", _path.c_str(),
        problem.c_str(), aside.c_str());
    return true;
}

void SettingsStore::closeDatabase() {
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) {
    ensureOpen();
    const auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    // Where int has 32 bits, a stored 3000000000 is returned as 2147483647; the stored value
    // itself is not changed.
    return static_cast<int>(std::clamp<long long>(it->second, INT_MIN, INT_MAX));
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) {
    ensureOpen();
    _values[key] = value;
    // Keyed like _values, so several sets of one key between flushes cost one row, holding the
    // last value.
    _pending[key] = value;
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) {
    ensureOpen();
    const auto it = _values.find(key);
    return it == _values.end() ? defaultValue : it->second != 0;
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) {
    setIntegerForKey(key, value ? 1 : 0);
}

bool SettingsStore::hasKey(const std::string& key) {
    ensureOpen();
    return _values.count(key) != 0;
}

// Settles a late read first, then saves what is pending. With nothing pending it returns true,
// even for a store that lives in memory only.
bool SettingsStore::flush() {
    ensureOpen();
    if (_waiting && !readLate()) {
        scheduleRetry();
        return false;
    }
    if (_pending.empty()) return true;
    if (!_db) return false;
    std::string problem;
    int rc = writePending(problem);
    const int primary = rc & 0xff;
    if (rc != SQLITE_OK && (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)) {
        // The file went bad while open: keep it for inspection and save everything to a new one.
        closeDatabase();
        if (!setAside(problem)) return false;
        Values ignored;
        rc = connect(problem, ignored);
        if (rc != SQLITE_OK) {
            closeDatabase();
            log("STORE: cannot create %s (%s); changes will not be saved", _path.c_str(), problem.c_str());
            return false;
        }
        // The new file has no rows, so every known value must be written and not just the changes:
        // with 10 values and 1 changed, 10 rows go in.
        _pending = _values;
        rc = writePending(problem);
    }
    if (rc == SQLITE_OK) {
        _pending.clear();
        _busyReported = false;
        // Runs after _pending is emptied, so a flush() made inside the listener returns at once
        // instead of recursing.
        if (_flushListener) _flushListener();
        return true;
    }
    if (isTransient(rc)) {
        if (!_busyReported)
            log("STORE: %s is busy (%s); saving on a later frame", _path.c_str(), problem.c_str());
        _busyReported = true;
        scheduleRetry();
        return false;
    }
    log("STORE: cannot save to %s (%s); the changes stay pending", _path.c_str(), problem.c_str());
    // Besides allowing a new busy message later, this tells retry() that the failure was not a
    // busy file and that its timer can stop.
    _busyReported = false;
    return false;
}

void SettingsStore::scheduleRetry() {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // schedule() would replace the timer and start its interval again, so a caller flushing on
    // each frame could put the retry off without end.
    if (scheduler->isScheduled(this, kRetryKey)) return;
    scheduler->schedule(
        this, kRetryKey, [this](float) { retry(); }, kRetryInterval, Scheduler::kRepeatForever, 0.0f, false);
}

void SettingsStore::retry() {
    if (_waiting && !readLate()) return;
    // Only a busy file is worth another try; other failures have been reported.
    if (_pending.empty() || !_db || flush() || !_busyReported)
        Director::getInstance()->getScheduler()->unschedule(this, kRetryKey);
}

int SettingsStore::writePending(std::string& problem) {
    // IMMEDIATE takes the write lock at the start, so a busy file shows up here and not after some
    // rows are written.
    int rc = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        Statement write(_db, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)");
        rc = write.prepareResult();
        for (auto it = _pending.begin(); rc == SQLITE_OK && it != _pending.end(); ++it) {
            // SQLITE_STATIC makes SQLite use the key's bytes in place. The map entry does not
            // change before the step and reset are done.
            sqlite3_bind_text(write.get(), 1, it->first.data(), static_cast<int>(it->first.size()),
                              SQLITE_STATIC);
            sqlite3_bind_int64(write.get(), 2, it->second);
            rc = sqlite3_step(write.get());
            // The loop goes on only with SQLITE_OK, which a finished step does not return; the
            // reset supplies it and readies the statement for the next pair.
            if (rc == SQLITE_DONE) rc = sqlite3_reset(write.get());
        }
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // Copied before the rollback, which would replace the connection's message. Autocommit is
        // on when BEGIN failed or SQLite has already rolled back, and then there is nothing to
        // undo.
        problem = sqlite3_errmsg(_db);
        if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return rc;
}

void SettingsStore::close() {
    if (!_open) return;
    Director::getInstance()->getScheduler()->unschedule(this, kRetryKey);
    _busyTimeoutMs = kClosingPatienceMs;
    // The field reaches only connections opened later, as in readLate(); one already open has to
    // be told directly.
    if (_db) sqlite3_busy_timeout(_db, _busyTimeoutMs);
    _busyReported = true; // no later frame to promise
    flush();
    if (_waiting || (_db && !_pending.empty()))
        log("STORE: %s stayed busy; this session's last changes are not saved", _path.c_str());
    // The flush above may have scheduled the timer again, and left running it would act on a
    // closed store.
    Director::getInstance()->getScheduler()->unschedule(this, kRetryKey);
    closeDatabase();
    _waiting = false;
    _busyTimeoutMs = 0;
    _open = false;
    _path.clear();
    _values.clear();
    _pending.clear();
}

} // namespace eng
