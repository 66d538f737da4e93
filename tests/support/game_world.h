#pragma once
// The fixture of scene tests: a headless engine at a phone's size with the baked
// content, a fresh settings store in a scratch folder, a fixed random seed, the
// six sheets loaded, and a record of every sound played.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "tests/support/headless_engine.h"

namespace testing_support {

class GameWorld {
public:
    explicit GameWorld(eng::Size frame = {640, 1136}, long seed = 42, const std::string& name = "game",
                       Drawing drawing = Drawing::Headless);
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    HeadlessEngine& engine() { return *_engine; }
    const std::string& dataFolder() const { return _dataFolder; }

    // Replaces the running scene at once and draws one frame.
    void show(eng::Scene* scene);
    // The first child of the running scene that is a T (the screen's layer).
    template <class T> T* layer() const {
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        if (!scene) return nullptr;
        for (eng::Node* child : scene->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) return found;
        }
        return nullptr;
    }

    // Sound effects played since the last clearSounds(), by file name.
    const std::vector<std::string>& effects() const { return _effects; }
    int countEffect(const std::string& file) const;
    const std::vector<std::string>& music() const { return _music; }
    void clearSounds();

    // Saves what would be on screen to the build folder's screenshots, for review.
    void saveScreenshot(const std::string& name);

private:
    std::unique_ptr<HeadlessEngine> _engine;
    std::string _dataFolder;
    std::vector<std::string> _effects;
    std::vector<std::string> _music;
};

} // namespace testing_support
