#include "content/layouts/settings_screen.h"

#include <string>

namespace content::layouts {
namespace {

const Rgb white{255, 255, 255};
const Rgb ink{58, 45, 77};
const Rgb pressedYellow{255, 236, 150};

constexpr double rowWidth = 600, rowHeight = 56;
// The rows run down from under the title; at 853 units (a 4:3 tablet) the last one still
// clears the back button.
constexpr double firstRow = 0.815, rowStep = 0.079;

// A plate with the caption at its left and the control at its right. Controls keep the
// names the screen looks for; captions are "text" + the setting's name.
LayoutNode row(const std::string& setting, const std::string& caption, int place, LayoutNode control) {
    LayoutNode r =
        plate("row" + setting, "panel-row.png", rowWidth, rowHeight, 0.5, firstRow - rowStep * place);
    r.add(text("text" + setting, caption, Font::Marker, 27, ink).at(22, rowHeight / 2).anchored(0.0, 0.5));
    r.add(std::move(control));
    return r;
}

// A pill that shows the choice in force and moves to the next one when tapped.
LayoutNode choice(const std::string& setting, const std::string& value) {
    LayoutNode b = button("btn" + setting, "btn-choice.png", "btn-choice-press.png");
    b.at(rowWidth - 124, rowHeight / 2 + 2);
    b.add(text("textValue", value, Font::Sans, 24, white).atPercent(0.5, 0.54));
    // Pressed, the caption sinks with the pill's face.
    b.add(text("textValuePress", value, Font::Sans, 24, pressedYellow).atPercent(0.5, 0.46).hidden());
    return b;
}

LayoutNode toggle(const std::string& setting) {
    LayoutNode c = checkBox("ch" + setting, "check-box.png", "check-box-press.png", "check-tick.png");
    c.at(rowWidth - 56, rowHeight / 2 + 1).scaled(0.8);
    return c;
}

} // namespace

Layout settingsLayout() {
    Layout l = blank("SettingsScene.csb");
    LayoutNode& r = l.root;
    titleRibbon(r, "textTitle", "Settings", 0.91, 0.915);
    int place = 0;
    r.add(row("TrailWidth", "Trail width", place++, choice("TrailWidth", "Normal")));
    r.add(row("TrailColour", "Trail colour", place++, choice("TrailColour", "Red")));
    r.add(row("LeftHanded", "Left-handed", place++, toggle("LeftHanded")));
    r.add(row("ClearEnemies", "Clear enemies", place++, toggle("ClearEnemies")));
    r.add(row("Speed", "Game speed", place++, choice("Speed", "100 %")));
    r.add(row("Language", "Language", place++, choice("Language", "English")));
    r.add(row("Sound", "Sound", place++, toggle("Sound")));
    r.add(row("Effects", "Effects volume", place++, choice("Effects", "100 %")));
    r.add(row("Music", "Music volume", place++, choice("Music", "100 %")));
    r.add(button("btnBack", "btn-back.png", "btn-back-press.png").atPercent(0.1, 0.065));
    return l;
}

} // namespace content::layouts
