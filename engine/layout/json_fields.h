#pragma once
// Typed reading of layout-file JSON with one report per file: the first problem is
// logged (tagged "LAYOUT", with the file and where in it), later ones are dropped,
// so a bad file gives one clear line while the loader keeps what it can.

#include <string>

#include <rapidjson/document.h>

#include "engine/base/color.h"
#include "engine/base/geometry.h"

namespace eng::layout {

class Report {
public:
    explicit Report(std::string file) : _file(std::move(file)) {}
    void fail(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool failed() const { return _failed; }
    const std::string& file() const { return _file; }

private:
    std::string _file;
    bool _failed = false;
};

// The value under `key` of an object, or null.
const rapidjson::Value* findMember(const rapidjson::Value& object, const char* key);

// Each reader leaves `out` alone and returns false when the key is absent; a value
// of the wrong shape is reported (with `where`, e.g. the node's name) as well.
bool readString(const rapidjson::Value& object, const char* key, std::string& out, Report& report,
                const std::string& where);
bool readBool(const rapidjson::Value& object, const char* key, bool& out, Report& report,
              const std::string& where);
bool readInt(const rapidjson::Value& object, const char* key, int& out, int min, int max, Report& report,
             const std::string& where);
bool readNumber(const rapidjson::Value& object, const char* key, float& out, Report& report,
                const std::string& where);
bool readPair(const rapidjson::Value& object, const char* key, Vec2& out, Report& report,
              const std::string& where);
// A number (both halves the same) or a pair.
bool readNumberOrPair(const rapidjson::Value& object, const char* key, Vec2& out, Report& report,
                      const std::string& where);
bool readColor(const rapidjson::Value& object, const char* key, Color3B& out, Report& report,
               const std::string& where);

// A JSON number as a float, false for one beyond what a layout can mean.
bool toFloat(const rapidjson::Value& value, float& out);

} // namespace eng::layout
