// What the page can ask the running game, as one JSON text: the screen showing
// and whether it is paused,
// the run's score, whether the lesson is over, the enemies shown, the saved values
// that come back after a reload, where named controls sit and how design units map
// to the canvas. For a person at the browser's console and for the browser test:
//
//   JSON.parse(Module.ccall("glyphfury_inspect", "string", ["string"], ["btnPlay"]))

#include <emscripten.h>

#include <sstream>
#include <string>

#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/scene/scene.h"
#include "engine/store/settings_store.h"
#include "game/game_scene.h"
#include "screens/game_over_scene.h"
#include "screens/menu_scene.h"
#include "screens/splash_scene.h"
#include "state/global.h"

namespace {
using namespace com::zelbo::glyphfury;

template <class T> bool shows(eng::Scene* scene) {
    for (eng::Node* child : scene->getChildren()) {
        if (dynamic_cast<T*>(child)) return true;
    }
    return false;
}

const char* screenName(eng::Scene* scene) {
    if (!scene || eng::Director::getInstance()->isInTransition()) return "changing";
    if (shows<SplashScene>(scene)) return "splash";
    if (shows<MenuScene>(scene)) return "menu";
    if (shows<GameScene>(scene)) return "game";
    if (shows<GameOverScene>(scene)) return "gameover";
    return "other";
}

GameScene* gameLayer(eng::Scene* scene) {
    for (eng::Node* child : scene->getChildren()) {
        if (auto* game = dynamic_cast<GameScene*>(child)) return game;
    }
    return nullptr;
}

eng::Node* findNamed(eng::Node* node, const std::string& name) {
    if (node->getName() == name) return node;
    for (eng::Node* child : node->getChildren()) {
        if (eng::Node* found = findNamed(child, name)) return found;
    }
    return nullptr;
}

void writePoint(std::ostringstream& out, const eng::Vec2& point) {
    out << '[' << point.x << ',' << point.y << ']';
}

std::string inspect(const std::string& controlName) {
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = director->getRunningScene();
    std::ostringstream out;
    out << "{\"screen\":\"" << screenName(scene)
        << "\",\"paused\":" << (director->isAnimating() ? "false" : "true")
        << ",\"score\":" << Global::getInstance()->score;
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    out << ",\"stored\":{\"bestScore\":" << store->getIntegerForKey("bestScore", 0)
        << ",\"coin\":" << store->getIntegerForKey("coin", 0) << '}';
    GameScene* game = scene ? gameLayer(scene) : nullptr;
    // Run paused: under the pause panel; playing: past the lesson; spawned: the enemies
    // normal play has sent so far.
    out << ",\"runPaused\":" << (game && game->getPauseLayer() ? "true" : "false")
        << ",\"playing\":" << (game && game->getGameState() == 1 ? "true" : "false")
        << ",\"spawned\":" << (game ? game->getSpawnCount() : 0);
    out << ",\"enemies\":[";
    if (game) {
        const char* separator = "";
        for (GameObject* object : game->getVisibleObjects()) {
            if (!object->isVisible()) continue;
            out << separator;
            writePoint(out, object->getParent()
                                ? object->getParent()->convertToWorldSpace(object->getPosition())
                                : object->getPosition());
            separator = ",";
        }
    }
    out << ']';
    eng::Node* control = scene && !controlName.empty() ? findNamed(scene, controlName) : nullptr;
    if (control) {
        const eng::Size size = control->getContentSize();
        out << ",\"control\":";
        writePoint(out, control->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f}));
    }
    if (eng::View* view = director->getView()) {
        const eng::View::Viewport viewport = view->getViewport();
        const eng::Size design = view->getDesignResolutionSize();
        out << ",\"viewport\":{\"scale\":" << viewport.scale << ",\"offsetX\":" << viewport.offsetX
            << ",\"offsetY\":" << viewport.offsetY << ",\"windowWidth\":" << viewport.windowWidth
            << ",\"windowHeight\":" << viewport.windowHeight << ",\"designWidth\":" << design.width
            << ",\"designHeight\":" << design.height << '}';
    }
    out << '}';
    return out.str();
}
} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* glyphfury_inspect(const char* controlName) {
    static std::string text;
    text = inspect(controlName ? controlName : "");
    return text.c_str();
}
