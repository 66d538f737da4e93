/*
 * Fills a table of named sprite frames from sheets, in two passes. The first reads and checks each
 * property list into a temporary sheet without changing the cache; the textures are then requested
 * in one batch, and the second pass checks the frames against their texture and publishes them.
 * Sheets are remembered by resolved path, so one that is already loaded is counted without being
 * parsed again. A sheet that fails in either pass adds no frames, and the others carry on.
 */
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
    // An origin of 0 is allowed but an empty size is not: 0, 0, 16, 16 passes and 0, 0, 16, 0
    // fails. The rectangle has been written by now even on failure, so callers must heed the
    // result.
    return values[0] >= 0 && values[1] >= 0 && values[2] > 0 && values[3] > 0;
}
} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    // Created on first use and never deleted, so the frames are not released by static destruction
    // at exit.
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return addSpriteFramesWithFiles({plist}) == 1;
}

// Reads a sheet's frame list; false and one log line when it is not a sheet.
bool SpriteFrameCache::readSheet(const std::string& plist, Sheet& sheet) const {
    Files* files = Files::getInstance();
    const std::string path = files->fullPathForFilename(plist);
    if (path.empty()) {
        log("SPRITES: cannot find the sheet %s", plist.c_str());
        return false;
    }
    sheet.path = path;
    // Here only the path has been filled in, not the texture or frames, so the caller must check
    // for a loaded sheet before using them.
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

    // Frames gather in the sheet rather than in the cache, so a bad rectangle halfway through
    // leaves nothing to undo.
    for (const auto& [name, value] : framesIt->second.asValueMap()) {
        Sheet::Frame frame{name, {}};
        if (value.getType() != Value::Type::Map || !readRect(value.asValueMap(), frame.rect)) {
            log("SPRITES: the sheet %s has a bad rectangle for %s", plist.c_str(), name.c_str());
            return false;
        }
        sheet.frames.push_back(std::move(frame));
    }

    // The texture is named relative to the sheet's own folder: for /game/ui/menu.plist,
    // "../img/menu.png" becomes /game/img/menu.png.
    sheet.texture = (std::filesystem::path(path).parent_path() / textureIt->second.asString())
                        .lexically_normal()
                        .string();
    if (files->fullPathForFilename(sheet.texture).empty()) {
        log("SPRITES: cannot find the texture %s of the sheet %s", sheet.texture.c_str(), plist.c_str());
        return false;
    }
    return true;
}

int SpriteFrameCache::addSpriteFramesWithFiles(const std::vector<std::string>& plists) {
    std::vector<Sheet> sheets;
    std::vector<std::string> textureFiles;
    int added = 0;
    for (const std::string& plist : plists) {
        Sheet sheet;
        sheet.plist = plist;
        if (!readSheet(plist, sheet)) continue;
        if (_loadedSheets.count(sheet.path)) {
            ++added;
            continue;
        }
        // The two lists must grow together, because the loop below pairs them by index. Skipped
        // sheets enter neither.
        textureFiles.push_back(sheet.texture);
        sheets.push_back(std::move(sheet));
    }
    // A texture that cannot be decoded has been reported by the decoder.
    const std::vector<Texture*> textures =
        Director::getInstance()->getTextureCache()->addImages(textureFiles);
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        if (textures[i] && addFrames(sheets[i], textures[i])) ++added;
    }
    return added;
}

bool SpriteFrameCache::addFrames(const Sheet& sheet, Texture* texture) {
    const Rect bounds(Vec2(), texture->getContentSize());
    // Every frame is checked before the first is stored, so a sheet goes in whole or not at all.
    // Only the far edges need checking, as readRect has refused negative origins. On a texture 256
    // wide, x 240 with width 16 ends at 256 and fits; width 17 does not.
    for (const Sheet::Frame& frame : sheet.frames) {
        if (frame.rect.getMaxX() > bounds.getMaxX() || frame.rect.getMaxY() > bounds.getMaxY()) {
            log("SPRITES: the frame %s of the sheet %s leaves its texture", frame.name.c_str(),
                sheet.plist.c_str());
            return false;
        }
    }
    for (const Sheet::Frame& frame : sheet.frames)
        _frames[frame.name] = SpriteFrame::create(texture, frame.rect);
    // Marked only after success, so a sheet that failed is read afresh on the next request.
    _loadedSheets.insert(sheet.path);
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    const std::string path = Files::getInstance()->fullPathForFilename(plist);
    return !path.empty() && _loadedSheets.count(path) != 0;
}

// A null frame removes the name instead of storing null.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) {
        _frames[name] = frame;
    } else {
        _frames.erase(name);
    }
}

// The cache keeps its reference; a caller that needs the frame after its removal or replacement
// must hold one too.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = _frames.find(name);
    return it == _frames.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    _frames.erase(name);
}

void SpriteFrameCache::removeAllSpriteFrames() {
    _frames.clear();
    // The marks must go with the frames, or adding a sheet again would count it as loaded and
    // bring no frames back.
    _loadedSheets.clear();
}

} // namespace eng
