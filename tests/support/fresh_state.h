#pragma once
// A process as on a first launch, for the tests of the game's state and shell:
// an empty settings store, resource root and writable folder of its own, a
// silent audio device whose requests are recorded, and the log captured.

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/audio/audio.h"
#include "engine/audio/null_audio_device.h"
#include "engine/base/log.h"
#include "engine/files/files.h"
#include "engine/store/settings_store.h"
#include "tests/support/headless_engine.h"
#include "tests/support/store_file.h"

namespace testing_support {

class FreshState {
public:
    explicit FreshState(const std::string& name) : _folder(HeadlessEngine::scratchFolder(uniqueName(name))) {
        eng::Files* files = eng::Files::getInstance();
        files->setResourceRoot(_folder + "resources");
        files->setSearchPaths({});
        // Made here: the scratch folder is new, but Files remembers having made it before.
        std::filesystem::create_directories(_folder + "data");
        files->setWritablePath(_folder + "data");
        eng::SettingsStore::getInstance()->open(storePath());
        eng::Audio::getInstance()->setDevice(std::make_unique<eng::NullAudioDevice>());
        eng::Audio::getInstance()->setObserver(
            [this](const eng::AudioEvent& event) { audio.push_back(event); });
        eng::Log::setQuiet(true);
        eng::Log::setSink([this](const std::string& line) { log.push_back(line); });
    }

    ~FreshState() {
        eng::Log::setSink(nullptr);
        eng::Log::setQuiet(false);
        eng::Audio::getInstance()->setObserver(nullptr);
        eng::Audio::getInstance()->end();
        eng::SettingsStore::getInstance()->close();
        eng::Files* files = eng::Files::getInstance();
        files->setSearchPaths({});
        files->setResourceRoot("");
        files->setWritablePath("");
    }

    FreshState(const FreshState&) = delete;
    FreshState& operator=(const FreshState&) = delete;

    const std::string& folder() const { return _folder; }
    std::string storePath() const { return _folder + "settings.sqlite"; }
    std::string writable() const { return _folder + "data/"; }

    // A file under the resource root.
    void addResource(const std::string& relative, const std::string& content = "") const {
        const std::filesystem::path path = std::filesystem::path(_folder) / "resources" / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    bool logged(const std::string& line) const {
        for (const std::string& l : log)
            if (l == line) return true;
        return false;
    }

    // The keys the database file holds, read past the store's own cache.
    std::set<std::string> storedKeys() const {
        std::set<std::string> keys;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(storePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* rows = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT key FROM settings", -1, &rows, nullptr) == SQLITE_OK) {
                while (sqlite3_step(rows) == SQLITE_ROW) {
                    keys.insert(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)));
                }
            }
            sqlite3_finalize(rows);
        }
        sqlite3_close(db);
        return keys;
    }

    // A value as the database file holds it; nullopt when the file lacks the key.
    std::optional<long long> storedInteger(const std::string& key) const {
        return testing_support::storedInteger(storePath(), key);
    }

    std::vector<eng::AudioEvent> audio;
    std::vector<std::string> log;

private:
    // ctest runs tests side by side, each in its own process: a folder per test.
    static std::string uniqueName(const std::string& name) {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        if (!test) return name;
        return name + "-" + test->test_suite_name() + "-" + test->name();
    }

    std::string _folder;
};

} // namespace testing_support
