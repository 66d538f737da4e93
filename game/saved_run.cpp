/*
 * Turns an interrupted run into JSON text and back, and keeps that text in one file in the
 * writable folder. Storing encodes the run and writes it; loading reads the text and hands it to
 * decode, where a Reader checks types and ranges. Reader records the first problem in a string
 * owned by decode's caller, and any problem rejects the whole run. Keys and ranges in decode have
 * to stay in step with what encode writes, or a stored run is dropped at the next load.
 */
#include "game/saved_run.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/log.h"
#include "engine/files/files.h"
#include "engine/store/document_file.h"
#include "game/data_helper.h"
#include "game/symbols.h"
#include "state/bounded_count.h"
#include "state/player_settings.h"

namespace com::zelbo::glyphfury {
namespace {
constexpr const char* kFile = "savedrun.json";
// Decoding accepts this number alone, so raising it drops runs stored under the earlier one.
constexpr int kVersion = 1;
// Far enough past the screen for anything the scene places; a position beyond it is damage.
constexpr float kFarthest = 100000;
bool keeping = true;

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;
using Json = rapidjson::Value;

void powerUp(Writer& w, const char* key, const SavedPowerUp& p) {
    w.Key(key);
    w.StartObject();
    w.Key("inForce");
    w.Bool(p.inForce);
    w.Key("elapsed");
    w.Double(p.elapsed);
    w.EndObject();
}

// The names come from DataHelper's current lists, so these must be filled before decoding; with
// both empty, no symbol still to draw would pass.
bool isSymbol(const std::string& name) {
    const DataHelper* data = DataHelper::getInstance();
    for (const auto* list : {&data->templateNames, &data->customNames}) {
        for (const std::string& known : *list) {
            if (known == name) return true;
        }
    }
    return false;
}

// Reads one field of a run, noting the first thing wrong.
class Reader {
public:
    explicit Reader(std::string& problem) : _problem(problem) {}
    bool ok() const { return _problem.empty(); }

    // Both bounds are inclusive. A failure records the problem and returns the lowest value, so a
    // caller can read a series of fields and test ok() once at the end.
    int integer(const Json& object, const char* key, int lowest, int highest) {
        const Json* v = field(object, key);
        if (!v) return lowest;
        if (!v->IsInt() || v->GetInt() < lowest || v->GetInt() > highest) return fail(key, lowest);
        return v->GetInt();
    }
    float number(const Json& object, const char* key, float lowest, float highest) {
        const Json* v = field(object, key);
        if (!v) return lowest;
        if (!v->IsNumber()) return fail(key, lowest);
        const double d = v->GetDouble();
        // The range is tested in double, before narrowing: 1e300 is refused here and does not
        // reach the cast to float.
        if (!std::isfinite(d) || d < static_cast<double>(lowest) || d > static_cast<double>(highest)) {
            return fail(key, lowest);
        }
        return static_cast<float>(d);
    }
    bool boolean(const Json& object, const char* key) {
        const Json* v = field(object, key);
        if (!v) return false;
        if (!v->IsBool()) return fail(key, false);
        return v->GetBool();
    }
    const Json* field(const Json& object, const char* key) {
        // Once something is wrong, later lookups find nothing, so the reads that follow return
        // fallbacks and the first message stands.
        if (!ok()) return nullptr;
        const auto it = object.FindMember(key);
        if (it == object.MemberEnd()) {
            _problem = std::string("no ") + key;
            return nullptr;
        }
        return &it->value;
    }
    // The fallback sets the return type, which lets decode leave with a failed std::nullopt in one
    // statement.
    template <class T> T fail(const char* key, T fallback) {
        if (ok()) _problem = std::string("bad ") + key;
        return fallback;
    }
    SavedPowerUp powerUp(const Json& run, const char* key) {
        SavedPowerUp p;
        const Json* v = field(run, key);
        if (!v) return p;
        if (!v->IsObject()) return fail(key, p);
        p.inForce = boolean(*v, "inForce");
        p.elapsed = number(*v, "elapsed", 0, 60);
        return p;
    }

private:
    std::string& _problem;
};
} // namespace

std::string SavedRun::encode() const {
    rapidjson::StringBuffer text;
    Writer w(text);
    w.StartObject();
    auto integer = [&w](const char* key, int value) {
        w.Key(key);
        w.Int(value);
    };
    auto number = [&w](const char* key, float value) {
        w.Key(key);
        w.Double(value);
    };
    integer("version", kVersion);
    integer("score", score);
    integer("hero", hero);
    integer("background", background);
    integer("map", map);
    integer("decoration", decoration);
    integer("speed", speed);
    integer("spawnCount", spawnCount);
    number("spawnTimer", spawnTimer);
    number("spawnInterval", spawnInterval);
    number("energy", energy);
    powerUp(w, "slow", slow);
    powerUp(w, "ice", ice);
    powerUp(w, "fire", fire);
    powerUp(w, "storm", storm);
    w.Key("enemies");
    w.StartArray();
    for (const SavedEnemy& e : enemies) {
        w.StartObject();
        w.Key("names");
        w.StartArray();
        for (const std::string& name : e.names)
            w.String(name.c_str(), static_cast<rapidjson::SizeType>(name.size()));
        w.EndArray();
        integer("index", e.index);
        integer("side", e.side);
        integer("type", e.type);
        integer("state", e.state);
        number("x", e.x);
        number("y", e.y);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    return text.GetString();
}

std::optional<SavedRun> SavedRun::decode(const std::string& text, std::string& problem) {
    // Reader takes an empty string to mean all is well, so text left by the caller has to go
    // first; load passes in "cannot be read".
    problem.clear();
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError() || !document.IsObject()) {
        problem = "not a run";
        return std::nullopt;
    }
    Reader read(problem);
    SavedRun run;
    if (read.integer(document, "version", kVersion, kVersion) != kVersion || !read.ok()) return std::nullopt;
    run.score = read.integer(document, "score", 0, Score::kMax);
    run.hero = read.integer(document, "hero", 1, 7);
    run.background = read.integer(document, "background", 1, 6);
    run.map = read.integer(document, "map", 1, 5);
    run.decoration = read.integer(document, "decoration", 1, 3);
    // Taking the back as lowest and the front as highest relies on kSpeeds running from high to
    // low. The range still admits values between two entries, so the search below demands an exact
    // one.
    run.speed = read.integer(document, "speed", kSpeeds.back(), kSpeeds.front());
    if (std::find(kSpeeds.begin(), kSpeeds.end(), run.speed) == kSpeeds.end()) read.fail("speed", 0);
    run.spawnCount = read.integer(document, "spawnCount", 0, Score::kMax);
    run.spawnTimer = read.number(document, "spawnTimer", 0, 60);
    run.spawnInterval = read.number(document, "spawnInterval", 0.1f, 60);
    run.energy = read.number(document, "energy", 0, 100);
    run.slow = read.powerUp(document, "slow");
    run.ice = read.powerUp(document, "ice");
    run.fire = read.powerUp(document, "fire");
    run.storm = read.powerUp(document, "storm");
    const Json* enemies = read.field(document, "enemies");
    if (enemies && !enemies->IsArray()) read.fail("enemies", 0);
    // Past this point `enemies` is known to be non-null and an array, which the loop depends on.
    if (!read.ok()) return std::nullopt;
    for (const Json& e : enemies->GetArray()) {
        if (!e.IsObject()) return read.fail("enemy", std::nullopt);
        SavedEnemy enemy;
        const Json* names = read.field(e, "names");
        // At least one name is required so that the upper bound for the index, size - 1, is not
        // negative; three names allow an index of 0 to 2.
        if (!names || !names->IsArray() || names->Empty() || names->Size() > 3)
            return read.fail("names", std::nullopt);
        for (const Json& name : names->GetArray()) {
            if (!name.IsString()) return read.fail("names", std::nullopt);
            enemy.names.emplace_back(name.GetString(), name.GetStringLength());
        }
        enemy.index = read.integer(e, "index", 0, static_cast<int>(enemy.names.size()) - 1);
        enemy.side = read.integer(e, "side", 0, 3);
        enemy.type = read.integer(e, "type", 1, 6);
        enemy.state = read.integer(e, "state", 0, 2);
        enemy.x = read.number(e, "x", -kFarthest, kFarthest);
        enemy.y = read.number(e, "y", -kFarthest, kFarthest);
        if (!read.ok()) return std::nullopt;
        // Symbols before the one shown have been slashed; it and those after it are still to draw.
        for (std::size_t k = 0; k < enemy.names.size(); ++k) {
            const bool slashed = k < static_cast<std::size_t>(enemy.index);
            // With index 1, the names "moved", "V" pass if "V" is a known symbol: place 0 is
            // before the index and must be slashed, place 1 must be drawable. "V", "W" with index
            // 1 fails at place 0.
            if (slashed ? enemy.names[k] != kSlashed : !isSymbol(enemy.names[k])) {
                return read.fail("names", std::nullopt);
            }
        }
        run.enemies.push_back(std::move(enemy));
    }
    return run;
}

std::string SavedRun::path() {
    return eng::Files::getInstance()->getWritablePath() + kFile;
}

std::optional<SavedRun> SavedRun::load() {
    const std::string file = path();
    if (!eng::DocumentFile::exists(file)) return std::nullopt;
    // This message stands if the read yields no text; otherwise decode replaces it with its own.
    std::string problem = "cannot be read";
    std::optional<std::string> text = eng::DocumentFile::read(file);
    std::optional<SavedRun> run = text ? decode(*text, problem) : std::nullopt;
    if (!run) {
        eng::log("RUN: the saved run %s is damaged (%s); it is dropped", file.c_str(), problem.c_str());
        eng::DocumentFile::remove(file);
    }
    return run;
}

// False can mean that keeping is off, not only that the write failed; the run is not even encoded
// then.
bool SavedRun::store() const {
    if (!keeping) return false;
    return eng::DocumentFile::write(path(), encode());
}

void SavedRun::clear() {
    if (keeping) eng::DocumentFile::remove(path());
}

// The flag is shared by the whole process and holds until set again, so whoever turns it off must
// turn it back on.
void SavedRun::setKeeping(bool keep) {
    keeping = keep;
}

} // namespace com::zelbo::glyphfury
