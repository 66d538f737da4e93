/*
 * Builds the settings screen from its layout and ties its widgets to the stored settings. init()
 * loads the layout, fills the fixed captions and adds the trail preview, then attachControls()
 * wires the widgets and showChoices() fills in the current values. A press on a choice steps the
 * stored value to the next one, flushes the store and, except for the language, calls
 * showChoices() again. The screen keeps no copy of a setting, so what it shows comes from
 * PlayerSettings, LanguageManager and Lib. Widgets are found by names built from the setting's
 * name.
 */
#include "screens/settings_scene.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>

#include "engine/director/director.h"
#include "engine/director/transition.h"
#include "engine/layout/layout_loader.h"
#include "engine/scene/draw_node.h"
#include "engine/scene/scene.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/text.h"
#include "game/trail_style.h"
#include "screens/menu_scene.h"
#include "screens/screen_helpers.h"
#include "state/global.h"
#include "state/language_manager.h"
#include "state/lib.h"
#include "state/player_settings.h"

namespace com::zelbo::glyphfury {
namespace {

constexpr const char* kMusic = "sounds/background.mp3";
constexpr const char* kClick = "sounds/button.wav";

// The value after `current` in `values`, wrapping round; the first when `current` is not there.
template <class Range, class T> T nextOf(const Range& values, const T& current) {
    // With Thin, Normal, Bold: Thin gives Normal, while Bold is found last, ++it reaches the end
    // and Thin comes back. The test for "not found" must stay ahead of ++it, as the end cannot be
    // advanced. `values` must not be empty, since its first element is the fallback.
    auto it = std::find(std::begin(values), std::end(values), current);
    if (it == std::end(values) || ++it == std::end(values)) return *std::begin(values);
    return *it;
}

std::string percent(int value) {
    return std::to_string(value) + " %";
}

std::string widthText(TrailWidth width) {
    // Bold leaves the switch and gets its text below, so there is a result on every path; a value
    // that matches no case would read as bold too. colourText() treats Outline the same way.
    switch (width) {
    case TrailWidth::Thin:
        return LanguageManager::getString("width_thin");
    case TrailWidth::Normal:
        return LanguageManager::getString("width_normal");
    case TrailWidth::Bold:
        break;
    }
    return LanguageManager::getString("width_bold");
}

std::string colourText(TrailColour colour) {
    switch (colour) {
    case TrailColour::Red:
        return LanguageManager::getString("colour_red");
    case TrailColour::White:
        return LanguageManager::getString("colour_white");
    case TrailColour::Yellow:
        return LanguageManager::getString("colour_yellow");
    case TrailColour::Outline:
        break;
    }
    return LanguageManager::getString("colour_outline");
}

// "Speed" gives "rowSpeed", which holds "btnSpeed"; the toggle "Sound" gives "rowSound" with
// "chSound". A missing row yields null, and look-ups inside it then yield null as well.
eng::Node* rowOf(eng::Node* root, const std::string& setting) {
    return findChild<eng::Node>(root, "row" + setting);
}

eng::Button* choiceButton(eng::Node* root, const std::string& setting) {
    return findChild<eng::Button>(rowOf(root, setting), "btn" + setting);
}

eng::CheckBox* toggle(eng::Node* root, const std::string& setting) {
    return findChild<eng::CheckBox>(rowOf(root, setting), "ch" + setting);
}

void flush() {
    eng::SettingsStore::getInstance()->flush();
}

// A choice's pill: its caption sinks while held, and a release inside clicks and acts.
void attachChoice(eng::Node* root, const std::string& setting, std::function<void()> action) {
    // If the button is missing, both caption look-ups return null and attachPressedLook() does
    // nothing. `action` is called without a check, so it must not be empty.
    eng::Button* button = choiceButton(root, setting);
    attachPressedLook(button, findChild<eng::Node>(button, "textValue"),
                      findChild<eng::Node>(button, "textValuePress"), [action] {
                          Lib::shared()->playEffect(kClick);
                          action();
                      });
}

} // namespace

eng::Scene* SettingsScene::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (SettingsScene* layer = SettingsScene::create()) scene->addChild(layer);
    return scene;
}

SettingsScene* SettingsScene::create() {
    return eng::createAutoreleased<SettingsScene>();
}

bool SettingsScene::init() {
    if (!Layer::init()) return false;
    // The back key reaches onKeyReleased() through this.
    setKeyboardEnabled(true);
    addScreenBackground(this);

    // Without a layout rootNode stays null and the look-ups below find nothing; the screen then
    // has its background and the back key.
    rootNode = eng::LayoutLoader::load("SettingsScene.csb");
    if (rootNode) {
        rootNode->setContentSize(eng::Director::getInstance()->getVisibleSize());
        eng::LayoutLoader::doLayout(rootNode);
        addChild(rootNode);
    }

    struct Caption {
        const char* setting;
        const char* key;
    };
    static constexpr Caption captions[] = {{"TrailWidth", "trail_width"},
                                           {"TrailColour", "trail_colour"},
                                           {"LeftHanded", "left_handed"},
                                           {"ClearEnemies", "clear_enemies"},
                                           {"Speed", "game_speed"},
                                           {"Language", "language"},
                                           {"Sound", "sound"},
                                           {"Effects", "effects_volume"},
                                           {"Music", "music_volume"}};
    setText(rootNode, "textTitle", LanguageManager::getString("settings"));
    for (const Caption& caption : captions) {
        setText(rowOf(rootNode, caption.setting), std::string("text") + caption.setting,
                LanguageManager::getString(caption.key));
    }

    // The preview sits between the caption and the colour's pill.
    if (eng::Node* row = rowOf(rootNode, "TrailColour")) {
        trailPreview = eng::DrawNode::create();
        row->addChild(trailPreview, 1);
    }

    attachControls();
    // Must follow the creation of trailPreview, or the first stroke would be missing until a
    // choice changed.
    showChoices();
    return true;
}

void SettingsScene::attachControls() {
    attachChoice(rootNode, "TrailWidth", [this] {
        constexpr TrailWidth widths[] = {TrailWidth::Thin, TrailWidth::Normal, TrailWidth::Bold};
        PlayerSettings::setTrailWidth(nextOf(widths, PlayerSettings::trailWidth()));
        flush();
        showChoices();
    });
    attachChoice(rootNode, "TrailColour", [this] {
        constexpr TrailColour colours[] = {TrailColour::Red, TrailColour::White, TrailColour::Yellow,
                                           TrailColour::Outline};
        PlayerSettings::setTrailColour(nextOf(colours, PlayerSettings::trailColour()));
        flush();
        showChoices();
    });
    attachChoice(rootNode, "Speed", [this] {
        // The speed is set before bestScoreKey() is called, because the key depends on it. A speed
        // with no stored best reads as 0.
        PlayerSettings::setSpeedPercent(nextOf(kSpeeds, PlayerSettings::speedPercent()));
        flush();
        // The best on show and the one saved next belong to the speed now in force.
        Global::getInstance()->bestScore = readInRange(PlayerSettings::bestScoreKey(), 0, 0, Score::kMax);
        showChoices();
    });
    attachChoice(rootNode, "Language", [] {
        // The order matters: the code is stored, reload() runs, and then the new scene is built,
        // since a scene built before reload() would still read its captions in the old language.
        // showChoices() is not called, as this scene is being replaced.
        PlayerSettings::setLanguage(nextOf(kLanguages, LanguageManager::getInstance()->getLanguageCode()));
        flush();
        LanguageManager::reload();
        // Every caption is read again in the new language.
        eng::Director::getInstance()->replaceScene(SettingsScene::createScene());
    });
    attachChoice(rootNode, "Effects", [this] {
        // attachChoice() has already played one click before this change, so the setter must come
        // before the second one for it to serve as a sample.
        PlayerSettings::setEffectsVolume(nextOf(kVolumes, PlayerSettings::effectsVolume()));
        flush();
        // A sample at the new volume.
        Lib::shared()->playEffect(kClick);
        showChoices();
    });
    attachChoice(rootNode, "Music", [this] {
        PlayerSettings::setMusicVolume(nextOf(kVolumes, PlayerSettings::musicVolume()));
        flush();
        // Takes no volume as an argument, so the new one has to be stored first.
        Lib::shared()->applyMusicVolume();
        showChoices();
    });

    // A box missing from the layout is passed over. The flush follows change(), so the new value
    // is part of it.
    auto onToggle = [](eng::CheckBox* box, std::function<void(bool)> change) {
        if (!box) return;
        box->addEventListener([change](eng::Ref*, eng::CheckBox::EventType type) {
            change(type == eng::CheckBox::EventType::Selected);
            flush();
        });
    };
    onToggle(toggle(rootNode, "LeftHanded"), [](bool on) {
        Lib::shared()->playEffect(kClick);
        PlayerSettings::setLeftHanded(on);
    });
    onToggle(toggle(rootNode, "ClearEnemies"), [](bool on) {
        Lib::shared()->playEffect(kClick);
        PlayerSettings::setClearEnemies(on);
    });
    // The menu's sound switch: the click follows the change, so switching off is silent.
    onToggle(toggle(rootNode, "Sound"), [](bool on) {
        // Set first, so that the music and the click below run under the new state.
        Lib::shared()->setSoundEnable(on);
        if (on) {
            Lib::shared()->playMusic(kMusic);
        } else {
            Lib::shared()->stopMusic();
        }
        Lib::shared()->playEffect(kClick);
    });

    attachClick(findChild<eng::Button>(rootNode, "btnBack"), [this] { backToMenu(); });
}

void SettingsScene::showChoices() {
    auto showValue = [this](const char* setting, const std::string& value) {
        setText(choiceButton(rootNode, setting), "textValue", value);
        // Both captions get the value, or the old one would appear while the pill is held.
        setText(choiceButton(rootNode, setting), "textValuePress", value);
    };
    showValue("TrailWidth", widthText(PlayerSettings::trailWidth()));
    showValue("TrailColour", colourText(PlayerSettings::trailColour()));
    showValue("Speed", percent(PlayerSettings::speedPercent()));
    showValue("Language",
              LanguageManager::getString("language_" + LanguageManager::getInstance()->getLanguageCode()));
    showValue("Effects", percent(PlayerSettings::effectsVolume()));
    showValue("Music", percent(PlayerSettings::musicVolume()));

    if (auto* box = toggle(rootNode, "LeftHanded")) box->setSelected(PlayerSettings::leftHanded());
    if (auto* box = toggle(rootNode, "ClearEnemies")) box->setSelected(PlayerSettings::clearEnemies());
    if (auto* box = toggle(rootNode, "Sound")) box->setSelected(Lib::shared()->isSoundEnable());

    if (trailPreview) {
        // Layout lengths are phone units scaled to the folder; the trail is drawn as in play.
        const float unit = eng::Director::getInstance()->getVisibleSize().width / 640.0f;
        // The pill and the preview are children of the same row, so the pill's position can be
        // used as it is; it is taken as the pill's centre. Example: a visible width of 1280 gives
        // unit 2. A pill at x 500 and 200 wide has its left edge at 400, so the stroke ends at 400
        // - 48 = 352 and starts at 352 - 80 = 272.
        const eng::Node* pill = choiceButton(rootNode, "TrailColour");
        const eng::Vec2 end =
            pill ? pill->getPosition() - eng::Vec2(pill->getContentSize().width * 0.5f + 24 * unit, 0)
                 : eng::Vec2();
        const eng::Vec2 start = end - eng::Vec2(40 * unit, 0);
        const TrailStyle style = trailStyle();
        // Segments pile up in a draw node, so the previous stroke is cleared first. The rim is
        // drawn before the trail, which then lies on top of it.
        trailPreview->clear();
        if (style.hasRim()) trailPreview->drawSegment(start, end, style.rimRadius, style.rimColour);
        trailPreview->drawSegment(start, end, style.radius, style.colour);
    }
}

void SettingsScene::backToMenu() {
    eng::Director::getInstance()->replaceScene(
        eng::TransitionScene::createFade(0.5f, MenuScene::createScene()));
}

void SettingsScene::onKeyReleased(eng::KeyCode key, eng::Event*) {
    if (key == eng::KeyCode::Back) backToMenu();
}

} // namespace com::zelbo::glyphfury
