#pragma once
// Sprite frames by name, filled from sheets: a PNG and a property list beside it
// (see engine/README.md, "Sprite sheets").

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"

namespace eng {

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Adds every frame of the sheet. A missing, truncated or malformed sheet (or
    // one whose texture cannot be loaded or whose frames leave the texture) logs
    // one line and adds nothing. Loading a sheet twice is harmless.
    bool addSpriteFramesWithFile(const std::string& plist);
    // addSpriteFramesWithFile for every sheet, their pictures decoded side by side;
    // gives how many sheets are loaded now.
    int addSpriteFramesWithFiles(const std::vector<std::string>& plists);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    // Replaces any frame of the same name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when there is no such frame.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeAllSpriteFrames();

private:
    struct Sheet {
        struct Frame {
            std::string name;
            Rect rect;
        };
        std::string plist;   // as asked for, for the log
        std::string path;    // resolved
        std::string texture; // its picture's path
        std::vector<Frame> frames;
    };
    SpriteFrameCache() = default;
    bool readSheet(const std::string& plist, Sheet& sheet) const;
    bool addFrames(const Sheet& sheet, Texture* texture);
    std::unordered_map<std::string, RefPtr<SpriteFrame>> _frames;
    std::unordered_set<std::string> _loadedSheets;
};

} // namespace eng
