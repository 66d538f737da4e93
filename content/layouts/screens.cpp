#include "content/layouts/screens.h"

#include "content/layouts/practice.h"
#include "content/layouts/settings_screen.h"
#include "content/ui_metrics.h"

#include <string>

namespace content::layouts {
namespace {

// Screens run from 853 units tall (a 4:3 tablet) to about 1400 (the tallest phones), all 640
// wide. Named nodes sit at fractions of the screen so they spread with its height; anything
// that decorates a named node shares its fraction.

const Rgb white{255, 255, 255};
const Rgb ink{58, 45, 77};
const Rgb gold{255, 214, 90};
const Rgb pressedYellow{255, 236, 150};

// A caption pair on a button: the normal one, and the pressed one a little lower, hidden.
void captions(LayoutNode& b, const std::string& normal, const std::string& pressed,
              const std::string& caption, Font font, double size, double x = 0.5) {
    b.add(text(normal, caption, font, size, white).atPercent(x, 0.56));
    b.add(text(pressed, caption, font, size, pressedYellow).atPercent(x, 0.48).hidden());
}

Layout menu() {
    Layout l = blank("MenuScene.csb", false);
    LayoutNode& r = l.root;
    r.add(sprite("title", "title.png").atPercent(0.5, 0.755));
    r.add(sprite("spMoney", "panel-coins.png")
              .atPercent(0.2, 0.935)
              .add(text("textCoin", "100", Font::Sans, 34, white).atPercent(0.6, 0.47)));
    r.add(button("btnSettings", "btn-settings.png", "btn-settings-press.png").atPercent(0.755, 0.935));
    r.add(button("btnVolumeOn", "btn-sound-on.png", "btn-sound-on-press.png").atPercent(0.9, 0.935));
    r.add(button("btnVolumeOff", "btn-sound-off.png", "btn-sound-off-press.png")
              .atPercent(0.9, 0.935)
              .hidden());
    r.add(button("btnPractice", "btn-practice.png", "btn-practice-press.png").atPercent(0.61, 0.935));
    r.add(button("btnPlay", "btn-play.png", "btn-play-press.png").atPercent(0.5, 0.49));
    r.add(button("btnStore", "btn-store.png", "btn-store-press.png")
              .atPercent(0.17, 0.46)
              .add(sprite("spStore", "icon-store.png").atPercent(0.5, 0.54)));
    r.add(button("btnScore", "btn-score.png", "btn-score-press.png").atPercent(0.83, 0.46));
    // Shown only while an interrupted run is waiting.
    r.add(button("btnResume", "btn-resume.png", "btn-resume-press.png").atPercent(0.465, 0.935).hidden());
    LayoutNode video = button("btnViewVideo", "btn-video.png", "btn-video-press.png");
    video.atPercent(0.5, 0.29);
    // Centred in the room right of the film icon.
    const double earnX = 0.5 + (ui::videoCaptionFrom + ui::videoCaptionTo) / 2 / ui::videoPillWidth;
    captions(video, "textEarn", "textEarnPress", "Collect coins", Font::Sans, 28, earnX);
    r.add(video);
    const char* social[][3] = {{"btnFacebook", "btn-facebook", "textEarnF"},
                               {"btnTwitter", "btn-twitter", "textEarnT"},
                               {"btnGooglePlus", "btn-google", "textEarnG"}};
    for (int k = 0; k < 3; ++k) {
        const double x = 0.25 + 0.25 * k;
        r.add(
            button(social[k][0], std::string(social[k][1]) + ".png", std::string(social[k][1]) + "-press.png")
                .atPercent(x, 0.14));
        r.add(text(social[k][2], "Collect\ncoins", Font::Sans, 19, ink).atPercent(x, 0.048));
    }
    // A slow breath on the title and the play button.
    l.timelineFrames = 120;
    l.tracks = {
        {"btnPlay", "scale", {{0, {1.0, 1.0}}, {60, {1.06, 1.06}}, {120, {1.0, 1.0}}}},
        {"title", "rotation", {{0, {-1.5}}, {60, {1.5}}, {120, {-1.5}}}},
        {"title",
         "scale",
         {{0, {1.0, 1.0}}, {30, {1.02, 1.02}}, {60, {1.0, 1.0}}, {90, {1.02, 1.02}}, {120, {1.0, 1.0}}}}};
    return l;
}

// A plate behind a caption on the left and its number on the right.
void scoreRow(LayoutNode& r, const std::string& caption, const std::string& captionText,
              const std::string& value, double y) {
    r.add(sprite("", "panel-plate.png").atPercent(0.5, y));
    r.add(text(caption, captionText, Font::Marker, 40, ink).atPercent(0.47, y).anchored(1.0, 0.5));
    r.add(text(value, "0", Font::Sans, 52, ink).atPercent(0.55, y).anchored(0.0, 0.5));
}

Layout gameOver() {
    Layout l = blank("GameOverScene.csb", false);
    LayoutNode& r = l.root;
    titleRibbon(r, "textGameOver", "Game Over", 0.80, 0.805);
    scoreRow(r, "textScore", "Score", "lbScore", 0.62);
    scoreRow(r, "textBest", "Best", "lbBest", 0.47);
    // Under the best, which speed it belongs to; shown below full speed only.
    r.add(text("textSpeed", "Game speed 70 %", Font::Sans, 24, ink).atPercent(0.5, 0.395).hidden());
    r.add(button("btnHome", "btn-home.png", "btn-home-press.png").atPercent(0.22, 0.27));
    r.add(button("btnPlay", "btn-replay.png", "btn-replay-press.png").atPercent(0.5, 0.27));
    r.add(button("btnShare", "btn-share.png", "btn-share-press.png").atPercent(0.78, 0.27));
    return l;
}

// Over a paused run (which the game dims): a title, and resume between home and restart.
Layout pause() {
    Layout l = blank("PauseLayer.csb", false);
    LayoutNode& r = l.root;
    titleRibbon(r, "textPaused", "Paused", 0.66, 0.665);
    // Each caption hangs under its button, whatever the screen's height, all three on the line
    // just under the biggest button: so many phone units under the buttons' centres, as a
    // fraction of each button's height (its radius, the lip and a margin).
    constexpr double captionDrop = 110;
    const struct {
        const char* button;
        const char* normal;
        const char* pressed;
        const char* caption;
        const char* captionText;
        double x;
        double radius;
    } choices[] = {
        {"btnHome", "btn-home.png", "btn-home-press.png", "textHome", "Home", 0.2, 52},
        {"btnResume", "btn-play.png", "btn-play-press.png", "textResume", "Resume", 0.5, 84},
        {"btnRestart", "btn-replay.png", "btn-replay-press.png", "textRestart", "Restart", 0.8, 64}};
    for (const auto& c : choices) {
        const double height = 2 * c.radius + 10;
        r.add(button(c.button, c.normal, c.pressed)
                  .atPercent(c.x, 0.48)
                  .add(text(c.caption, c.captionText, Font::Sans, 30, white)
                           .atPercent(0.5, 0.5 - captionDrop / height)));
    }
    return l;
}

Layout shop() {
    Layout l = blank("ShopScene.csb", false);
    LayoutNode& r = l.root;
    titleRibbon(r, "textTitle", "Shop", 0.84, 0.845);
    r.add(text("textTotal", "Coins", Font::Marker, 36, ink).atPercent(0.5, 0.72));
    r.add(sprite("", "panel-coins.png").atPercent(0.5, 0.655));
    r.add(text("lbCoin", "100", Font::Sans, 36, white).atPercent(0.55, 0.653));
    LayoutNode items = button("btnItems", "btn-items.png", "btn-items-press.png");
    items.atPercent(0.5, 0.47);
    captions(items, "textItems", "textItemsPress", "Items", Font::Marker, 44, 0.6);
    r.add(items);
    LayoutNode heroes = button("btnHeroes", "btn-heroes.png", "btn-heroes-press.png");
    heroes.atPercent(0.5, 0.32);
    captions(heroes, "textHeroes", "textHeroesPress", "Heroes", Font::Marker, 44, 0.6);
    r.add(heroes);
    r.add(button("btnBack", "btn-back.png", "btn-back-press.png").atPercent(0.1, 0.065));
    return l;
}

// The coin count under a screen's title: caption on the left, the pill with the number right.
void coinRow(LayoutNode& r, const std::string& value, double y) {
    r.add(text("textTotal", "Coins", Font::Marker, 34, ink).atPercent(0.4, y).anchored(1.0, 0.5));
    r.add(sprite("", "panel-coins.png").atPercent(0.64, y));
    r.add(text(value, "100", Font::Sans, 34, white).atPercent(0.69, y - 0.002));
}

Layout items() {
    Layout l = blank("ItemLayer.csb", true);
    LayoutNode& r = l.root;
    titleRibbon(r, "textBuyItems", "Buy items", 0.91, 0.915);
    coinRow(r, "coins", 0.82);
    const char* names[] = {"slow", "fire", "ice", "storm"};
    const char* captionsOf[] = {"Slow", "Fire", "Ice", "Storm"};
    for (int k = 0; k < 4; ++k) {
        LayoutNode panel =
            plate("item" + std::to_string(k + 1), "panel-item.png", 560, 120, 0.5, 0.685 - 0.15 * k);
        panel.add(sprite("", std::string("btn-item-") + names[k] + "-normal.png").at(68, 62));
        panel.add(sprite("", "badge.png").at(104, 28));
        panel.add(text("count", "0", Font::Sans, 22, white).at(104, 27));
        panel.add(text("textItem", captionsOf[k], Font::Marker, 36, ink).at(140, 62).anchored(0.0, 0.5));
        panel.add(sprite("", "icon-coin.png").at(430, 94).scaled(0.8));
        panel.add(text("price", "0", Font::Sans, 28, ink).at(450, 93).anchored(0.0, 0.5));
        LayoutNode buy = button("buy", "btn-buy.png", "btn-buy-press.png");
        buy.at(470, 44);
        captions(buy, "textBuy", "textBuyPress", "Buy", Font::Sans, 28);
        panel.add(buy);
        r.add(panel);
    }
    r.add(button("back", "btn-back.png", "btn-back-press.png").atPercent(0.1, 0.065));
    return l;
}

Layout heroes() {
    Layout l = blank("HeroLayer.csb", true);
    LayoutNode& r = l.root;
    titleRibbon(r, "textHeroes", "Heroes", 0.91, 0.915);
    coinRow(r, "coins", 0.83);
    // Positions in the order of the hero table: 2, 3, 4, 6 for sale, then 1, 5, 7. Each position's
    // card, check box and purchase panel share one point, and are offset from it by their
    // anchors, so they stay together on every screen height.
    const int heroAt[] = {2, 3, 4, 6, 1, 5, 7};
    const double xs[] = {0.13, 0.377, 0.623, 0.87, 0.25, 0.5, 0.75};
    constexpr double cardWidth = 136, cardHeight = 240;
    constexpr double checkBelow = 82, panelBelow = 75, panelHeight = 110;
    for (int p = 0; p < 7; ++p) {
        const double x = xs[p], y = p < 4 ? 0.6 : 0.27;
        LayoutNode card = node("", cardWidth, cardHeight);
        card.anchored(0.5, 0.5).atPercent(x, y);
        card.add(sprite("", "panel-hero.png").at(cardWidth / 2, cardHeight / 2));
        card.add(sprite("", "AniPlayer" + std::to_string(heroAt[p]) + "-1.png")
                     .at(cardWidth / 2, cardHeight / 2 - 22)
                     .anchored(0.5, 0.0)
                     .scaled(0.72));
        r.add(card);
        LayoutNode check =
            checkBox("ch" + std::to_string(p + 1), "check-box.png", "check-box-press.png", "check-tick.png");
        check.atPercent(x, y).anchored(0.5, 0.5 + checkBelow / ui::checkBoxHeight);
        if (p < 4) check.hidden();
        r.add(check);
        if (p >= 4) continue;
        LayoutNode panel = node("item" + std::to_string(p + 1), cardWidth, panelHeight);
        panel.anchored(0.5, 0.5 + panelBelow / panelHeight).atPercent(x, y);
        panel.add(sprite("sp", "icon-coin.png").at(42, 86).scaled(0.8));
        panel.add(text("price", "0", Font::Sans, 26, ink).at(60, 85).anchored(0.0, 0.5));
        LayoutNode buy = button("buy", "btn-buy.png", "btn-buy-press.png");
        buy.at(cardWidth / 2, 46).scaled(0.82);
        captions(buy, "textbuy", "textbuyPress", "Buy", Font::Sans, 28);
        panel.add(buy);
        r.add(panel);
    }
    r.add(button("back", "btn-back.png", "btn-back-press.png").atPercent(0.1, 0.065));
    return l;
}

Layout energy() {
    Layout l = blank("EnergyLayer.csb", false);
    LayoutNode& r = l.root;
    // Bottom left, clear of the bottom lane and of the item buttons on the right.
    r.add(button("ButtonEnergy", "btn-energy.png", "btn-energy-press.png", "btn-energy-disabled.png")
              .at(62, 128));
    r.add(sprite("SpriteEnergy", "img-energybar.png").at(122, 52));
    return l;
}

} // namespace

std::vector<Layout> screenLayouts() {
    return {menu(), gameOver(), pause(), shop(), items(), heroes(), energy(), practiceLayout(), settingsLayout()};
}

} // namespace content::layouts
