/*
 * Reads a timeline description from parsed JSON and builds a timeline from it. Problems go to the
 * report and reading carries on where it can: a bad key is dropped from its track, a bad track
 * from the timeline, and the caller still gets a timeline. The tracks are read before the timeline
 * is created, because their last key supplies its default length.
 */
#include "engine/layout/timeline_builder.h"

#include <algorithm>
#include <string>

#include "engine/layout/timeline.h"

namespace eng::layout {
namespace {

constexpr int kMaxFrame = 1000000;

// The match is exact, including case; `out` is left alone when nothing matches.
bool parseProperty(const std::string& name, Timeline::Property& out) {
    static const std::pair<const char*, Timeline::Property> names[] = {
        {"position", Timeline::Property::Position}, {"scale", Timeline::Property::Scale},
        {"rotation", Timeline::Property::Rotation}, {"opacity", Timeline::Property::Opacity},
        {"visible", Timeline::Property::Visible},
    };
    for (const auto& [text, property] : names) {
        if (name == text) {
            out = property;
            return true;
        }
    }
    return false;
}

// The key's value in the shape its property needs.
bool readKeyValue(const rapidjson::Value& key, Timeline::Property property, Timeline::Key& out,
                  Report& report, const std::string& where) {
    // A successful read returns from inside the switch, while a failed one breaks out to the
    // shared report at the end. `out` is written only after a success.
    Vec2 pair;
    float number = 0.0f;
    bool flag = false;
    switch (property) {
    case Timeline::Property::Position:
        if (!readPair(key, "value", pair, report, where)) break;
        out.x = pair.x;
        out.y = pair.y;
        return true;
    case Timeline::Property::Scale:
        if (!readNumberOrPair(key, "value", pair, report, where)) break;
        out.x = pair.x;
        out.y = pair.y;
        return true;
    case Timeline::Property::Rotation:
    case Timeline::Property::Opacity:
        if (!readNumber(key, "value", number, report, where)) break;
        // y keeps its default of 0, since Timeline::applyTrack() uses only x for these two
        // properties.
        out.x = number;
        return true;
    case Timeline::Property::Visible:
        if (!readBool(key, "value", flag, report, where)) break;
        out.x = flag ? 1.0f : 0.0f;
        return true;
    }
    report.fail("%s: a key needs a fitting \"value\"", where.c_str());
    return false;
}

// False means the track as a whole is unusable. Bad keys are only skipped, so a track may succeed
// with no keys left; Timeline::addTrack() then ignores it.
bool readTrack(const rapidjson::Value& json, Timeline::Track& track, Report& report) {
    if (!json.IsObject()) {
        report.fail("timeline: a track should be an object");
        return false;
    }
    // The result is not checked because an empty name is valid: it stands for the root.
    readString(json, "node", track.node, report, "timeline track");
    const std::string where = "timeline track of \"" + track.node + "\"";
    std::string property;
    if (!readString(json, "property", property, report, where) || !parseProperty(property, track.property)) {
        report.fail("%s: \"property\" should be position, scale, rotation, opacity or visible",
                    where.c_str());
        return false;
    }
    const rapidjson::Value* keys = findMember(json, "keys");
    if (!keys || !keys->IsArray()) {
        report.fail("%s: \"keys\" should be an array", where.c_str());
        return false;
    }
    for (const rapidjson::Value& keyJson : keys->GetArray()) {
        Timeline::Key key;
        if (!keyJson.IsObject() || !readInt(keyJson, "frame", key.frame, 0, kMaxFrame, report, where)) {
            report.fail("%s: a key needs a \"frame\"", where.c_str());
            continue;
        }
        // Keys may come in any order here, as Timeline::addTrack() sorts them.
        if (readKeyValue(keyJson, track.property, key, report, where)) track.keys.push_back(key);
    }
    return true;
}

} // namespace

Timeline* buildTimeline(const rapidjson::Value& json, Report& report) {
    if (!json.IsObject()) {
        report.fail("\"timeline\" should be an object");
        // An empty timeline instead of null spares the caller a special case.
        return Timeline::create(0);
    }
    std::vector<Timeline::Track> tracks;
    if (const rapidjson::Value* tracksJson = findMember(json, "tracks")) {
        if (tracksJson->IsArray()) {
            for (const rapidjson::Value& trackJson : tracksJson->GetArray()) {
                Timeline::Track track;
                if (readTrack(trackJson, track, report)) tracks.push_back(std::move(track));
            }
        } else {
            report.fail("timeline: \"tracks\" should be an array");
        }
    }
    // Without a length the timeline runs to its last key.
    int frames = 0;
    // Every key is looked at because they are not sorted yet. Tracks ending at frames 30 and 45
    // give a length of 45.
    for (const auto& track : tracks) {
        for (const auto& key : track.keys)
            frames = std::max(frames, key.frame);
    }
    // A given length may be shorter than the keys. With 30 frames and keys at 20 and 40, play ends
    // halfway between the two values.
    readInt(json, "frames", frames, 0, kMaxFrame, report, "timeline");
    float fps = 60.0f;
    if (readNumber(json, "fps", fps, report, "timeline") && fps <= 0.0f) {
        report.fail("timeline: \"fps\" should be above 0");
        fps = 60.0f;
    }
    Timeline* timeline = Timeline::create(frames, fps);
    // Moving empties the local tracks, so this has to follow the length calculation above.
    for (auto& track : tracks)
        timeline->addTrack(std::move(track));
    return timeline;
}

} // namespace eng::layout
