#include "engine/render/sprite_frame_cache.h"

#include <filesystem>
#include <vector>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/files/files.h"
#include "engine/files/property_list.h"
#include "engine/render/texture_cache.h"

namespace eng {
namespace {
struct FrameEntry {
    std::string name;
    Rect rect;
};

// Reads one frame's rectangle; false when a field is missing or not a whole number.
bool readRect(const ValueMap& fields, Rect& rect) {
    int values[4];
    const char* keys[4] = {"x", "y", "w", "h"};
    for (int i = 0; i < 4; ++i) {
        auto it = fields.find(keys[i]);
        if (it == fields.end() || it->second.getType() != Value::Type::Integer) return false;
        values[i] = it->second.asInt();
    }
    rect = Rect(static_cast<float>(values[0]), static_cast<float>(values[1]), static_cast<float>(values[2]),
                static_cast<float>(values[3]));
    return values[0] >= 0 && values[1] >= 0 && values[2] > 0 && values[3] > 0;
}
} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    Files* files = Files::getInstance();
    const std::string path = files->fullPathForFilename(plist);
    if (path.empty()) {
        log("SPRITES: cannot find the sheet %s", plist.c_str());
        return false;
    }
    if (_loadedSheets.count(path)) return true;
    const std::vector<std::uint8_t> bytes = files->getDataFromFile(path);
    const PropertyListResult parsed = parsePropertyList(bytes.data(), bytes.size());
    if (!parsed.ok() || parsed.root.getType() != Value::Type::Map) {
        log("SPRITES: the sheet %s is not a property list of frames: %s", plist.c_str(),
            parsed.ok() ? "no dictionary at its root" : parsed.error.c_str());
        return false;
    }
    const ValueMap& root = parsed.root.asValueMap();
    auto textureIt = root.find("texture");
    auto framesIt = root.find("frames");
    if (textureIt == root.end() || textureIt->second.getType() != Value::Type::String ||
        framesIt == root.end() || framesIt->second.getType() != Value::Type::Map) {
        log("SPRITES: the sheet %s lacks its texture or its frames", plist.c_str());
        return false;
    }

    std::vector<FrameEntry> entries;
    for (const auto& [name, value] : framesIt->second.asValueMap()) {
        FrameEntry entry{name, {}};
        if (value.getType() != Value::Type::Map || !readRect(value.asValueMap(), entry.rect)) {
            log("SPRITES: the sheet %s has a bad rectangle for %s", plist.c_str(), name.c_str());
            return false;
        }
        entries.push_back(std::move(entry));
    }

    const std::string texturePath = (std::filesystem::path(path).parent_path() / textureIt->second.asString())
                                        .lexically_normal()
                                        .string();
    if (files->fullPathForFilename(texturePath).empty()) {
        log("SPRITES: cannot find the texture %s of the sheet %s", texturePath.c_str(), plist.c_str());
        return false;
    }
    // A texture that cannot be decoded has been reported by the decoder.
    Texture* texture = Director::getInstance()->getTextureCache()->addImage(texturePath);
    if (!texture) return false;
    const Rect bounds(Vec2(), texture->getContentSize());
    for (const FrameEntry& entry : entries) {
        if (entry.rect.getMaxX() > bounds.getMaxX() || entry.rect.getMaxY() > bounds.getMaxY()) {
            log("SPRITES: the frame %s of the sheet %s leaves its texture", entry.name.c_str(),
                plist.c_str());
            return false;
        }
    }
    for (const FrameEntry& entry : entries)
        _frames[entry.name] = SpriteFrame::create(texture, entry.rect);
    _loadedSheets.insert(path);
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    const std::string path = Files::getInstance()->fullPathForFilename(plist);
    return !path.empty() && _loadedSheets.count(path) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) {
        _frames[name] = frame;
    } else {
        _frames.erase(name);
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = _frames.find(name);
    return it == _frames.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    _frames.erase(name);
}

void SpriteFrameCache::removeAllSpriteFrames() {
    _frames.clear();
    _loadedSheets.clear();
}

} // namespace eng
