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
#include "engine/files/files.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";
// Files SQLite keeps beside a database; they travel with it when it is moved aside.
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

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
    sqlite3_stmt* _statement = nullptr;
    int _rc;
};

// A failure that says nothing about the file itself: try again another time.
bool isTransient(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM ||
           primary == SQLITE_INTERRUPT;
}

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
    if (_open) close();
    _path = dbPath;
    _open = true;
    _values.clear();
    _pending.clear();
    if (!openDatabase()) closeDatabase();
}

void SettingsStore::ensureOpen() {
    if (_open) return;
    open(Files::getInstance()->getWritablePath() + "settings.sqlite");
}

bool SettingsStore::openDatabase() {
    std::error_code ignored;
    const fs::path folder = fs::path(_path).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ignored);

    const bool existed = pathExists(_path);
    std::string problem = headerProblem(_path);
    int rc = problem.empty() ? connect(problem) : SQLITE_NOTADB;
    if (rc == SQLITE_OK) {
        if (sqlite3_db_readonly(_db, "main") != 1) return true;
        log("STORE: %s is read-only; changes will not be saved", _path.c_str());
        return false;
    }
    closeDatabase();
    _values.clear();
    if (isTransient(rc)) {
        log("STORE: cannot open %s now (%s); changes will not be saved", _path.c_str(), problem.c_str());
        return false;
    }
    if (!existed) {
        log("STORE: cannot create %s (%s); changes will not be saved", _path.c_str(), problem.c_str());
        return false;
    }
    if (!setAside(problem)) return false;
    rc = connect(problem);
    if (rc == SQLITE_OK) return true;
    closeDatabase();
    log("STORE: cannot create %s (%s); changes will not be saved", _path.c_str(), problem.c_str());
    return false;
}

int SettingsStore::connect(std::string& problem) {
    int rc = sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(_db, 1);
        sqlite3_busy_timeout(_db, 2000);
        // A rollback journal with full syncs: a commit is on disk when flush() returns,
        // and an interrupted one is rolled back at the next open.
        rc = sqlite3_exec(_db, "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL", nullptr, nullptr,
                          nullptr);
    }
    if (rc != SQLITE_OK) {
        problem = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
        return rc;
    }
    return loadValues(problem);
}

int SettingsStore::loadValues(std::string& problem) {
    const auto failed = [&](int rc) {
        problem = sqlite3_errmsg(_db);
        return rc;
    };
    {
        Statement check(_db, "PRAGMA quick_check");
        if (!check.ok()) return failed(check.prepareResult());
        const int rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) return failed(rc);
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
        if (names != std::vector<std::string>{"key", "value"}) {
            problem = "its settings table has the wrong columns";
            return SQLITE_CORRUPT;
        }
    }
    Statement rows(_db, "SELECT key, value FROM settings");
    if (!rows.ok()) return failed(rows.prepareResult());
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT ||
            sqlite3_column_type(rows.get(), 1) != SQLITE_INTEGER) {
            problem = "its settings table holds a row that is not a key and an integer";
            return SQLITE_CORRUPT;
        }
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0));
        const int length = sqlite3_column_bytes(rows.get(), 0);
        _values[std::string(key, static_cast<std::size_t>(length))] = sqlite3_column_int64(rows.get(), 1);
    }
    return rc == SQLITE_DONE ? SQLITE_OK : failed(rc);
}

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
    return static_cast<int>(std::clamp<long long>(it->second, INT_MIN, INT_MAX));
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) {
    ensureOpen();
    _values[key] = value;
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

bool SettingsStore::flush() {
    ensureOpen();
    if (_pending.empty()) return true;
    if (!_db) return false;
    std::string problem;
    int rc = writePending(problem);
    const int primary = rc & 0xff;
    if (rc != SQLITE_OK && (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)) {
        // The file went bad while open: keep it for inspection and save everything to a new one.
        closeDatabase();
        if (!setAside(problem)) return false;
        rc = connect(problem);
        if (rc != SQLITE_OK) {
            closeDatabase();
            log("STORE: cannot create %s (%s); changes will not be saved", _path.c_str(), problem.c_str());
            return false;
        }
        _pending = _values;
        rc = writePending(problem);
    }
    if (rc == SQLITE_OK) {
        _pending.clear();
        if (_flushListener) _flushListener();
        return true;
    }
    log("STORE: cannot save to %s (%s); the changes stay pending", _path.c_str(), problem.c_str());
    return false;
}

int SettingsStore::writePending(std::string& problem) {
    int rc = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        Statement write(_db, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)");
        rc = write.prepareResult();
        for (auto it = _pending.begin(); rc == SQLITE_OK && it != _pending.end(); ++it) {
            sqlite3_bind_text(write.get(), 1, it->first.data(), static_cast<int>(it->first.size()),
                              SQLITE_STATIC);
            sqlite3_bind_int64(write.get(), 2, it->second);
            rc = sqlite3_step(write.get());
            if (rc == SQLITE_DONE) rc = sqlite3_reset(write.get());
        }
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        problem = sqlite3_errmsg(_db);
        if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return rc;
}

void SettingsStore::close() {
    if (!_open) return;
    flush();
    closeDatabase();
    _open = false;
    _path.clear();
    _values.clear();
    _pending.clear();
}

} // namespace eng
