/*
 * Fetches members of a JSON object as typed values, checking shape and range before anything is
 * written to the caller's variable. The readers share one pattern: look the key up, return false
 * quietly when it is absent, report and return false when it does not fit. A caller therefore
 * cannot tell these two cases apart by the result, and can simply keep its default in both. The
 * Report is passed along through the loading of one text and holds the state that limits it to a
 * single log line.
 */
#include "engine/layout/json_fields.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "engine/base/log.h"

namespace eng::layout {
namespace {

// Coordinates, sizes and angles beyond this are nonsense (and would overflow a float).
constexpr double kLargestNumber = 1e7;

} // namespace

// FindMember requires an object, so callers check IsObject before they come here. The pointer
// leads into the document and is valid only as long as that is alive and unchanged.
const rapidjson::Value* findMember(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value::ConstMemberIterator it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

void Report::fail(const char* format, ...) {
    if (_failed) return;
    _failed = true;
    // vsnprintf cuts a longer message to 511 characters and still ends it with a zero.
    char message[512];
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    log("LAYOUT: %s: %s", _file.c_str(), message);
}

bool toFloat(const rapidjson::Value& value, float& out) {
    if (!value.IsNumber()) return false;
    const double v = value.GetDouble();
    // A NaN compares false with the limit and would pass it, so finiteness is tested separately.
    // The limit itself, 10000000, is accepted on both sides of zero.
    if (!std::isfinite(v) || std::abs(v) > kLargestNumber) return false;
    out = static_cast<float>(v);
    return true;
}

bool readString(const rapidjson::Value& object, const char* key, std::string& out, Report& report,
                const std::string& where) {
    const rapidjson::Value* v = findMember(object, key);
    if (!v) return false;
    if (!v->IsString()) {
        report.fail("%s: \"%s\" should be a string", where.c_str(), key);
        return false;
    }
    // The length is passed because a JSON string may hold a zero character, at which a plain C
    // string copy would stop.
    out.assign(v->GetString(), v->GetStringLength());
    return true;
}

bool readBool(const rapidjson::Value& object, const char* key, bool& out, Report& report,
              const std::string& where) {
    const rapidjson::Value* v = findMember(object, key);
    if (!v) return false;
    if (!v->IsBool()) {
        report.fail("%s: \"%s\" should be true or false", where.c_str(), key);
        return false;
    }
    out = v->GetBool();
    return true;
}

bool readInt(const rapidjson::Value& object, const char* key, int& out, int min, int max, Report& report,
             const std::string& where) {
    const rapidjson::Value* v = findMember(object, key);
    if (!v) return false;
    // Both bounds are inclusive. IsInt must come first, since GetInt may only be called on an int;
    // it also refuses 5.0, which the parser stores as a double.
    if (!v->IsInt() || v->GetInt() < min || v->GetInt() > max) {
        report.fail("%s: \"%s\" should be a whole number from %d to %d", where.c_str(), key, min, max);
        return false;
    }
    out = v->GetInt();
    return true;
}

bool readNumber(const rapidjson::Value& object, const char* key, float& out, Report& report,
                const std::string& where) {
    const rapidjson::Value* v = findMember(object, key);
    if (!v) return false;
    if (!toFloat(*v, out)) {
        report.fail("%s: \"%s\" should be a number", where.c_str(), key);
        return false;
    }
    return true;
}

bool readPair(const rapidjson::Value& object, const char* key, Vec2& out, Report& report,
              const std::string& where) {
    const rapidjson::Value* v = findMember(object, key);
    if (!v) return false;
    // Read into a local first, so that [3, "x"] does not leave the caller with a new x and an old
    // y.
    Vec2 pair;
    if (!v->IsArray() || v->Size() != 2 || !toFloat((*v)[0], pair.x) || !toFloat((*v)[1], pair.y)) {
        report.fail("%s: \"%s\" should be a pair of numbers", where.c_str(), key);
        return false;
    }
    out = pair;
    return true;
}

bool readNumberOrPair(const rapidjson::Value& object, const char* key, Vec2& out, Report& report,
                      const std::string& where) {
    const rapidjson::Value* v = findMember(object, key);
    if (!v) return false;
    float single = 0.0f;
    // A plain 2 becomes (2, 2). A number that toFloat refuses, such as 1e9, is not an array either
    // and ends at the report below.
    if (toFloat(*v, single)) {
        out = Vec2(single, single);
        return true;
    }
    if (v->IsArray()) return readPair(object, key, out, report, where);
    report.fail("%s: \"%s\" should be a number or a pair of numbers", where.c_str(), key);
    return false;
}

bool readColor(const rapidjson::Value& object, const char* key, Color3B& out, Report& report,
               const std::string& where) {
    const rapidjson::Value* v = findMember(object, key);
    if (!v) return false;
    // With whole numbers from 0 to 255 the casts to a byte below cannot wrap.
    auto channel = [](const rapidjson::Value& c) {
        return c.IsInt() && c.GetInt() >= 0 && c.GetInt() <= 255;
    };
    // The size is tested before the elements, because indexing past the end of a JSON array is not
    // allowed.
    if (!v->IsArray() || v->Size() != 3 || !channel((*v)[0]) || !channel((*v)[1]) || !channel((*v)[2])) {
        report.fail("%s: \"%s\" should be [r, g, b] from 0 to 255", where.c_str(), key);
        return false;
    }
    out = {static_cast<std::uint8_t>((*v)[0].GetInt()), static_cast<std::uint8_t>((*v)[1].GetInt()),
           static_cast<std::uint8_t>((*v)[2].GetInt())};
    return true;
}

} // namespace eng::layout
