#include "content/layouts/practice.h"

#include <string>
#include <vector>

#include "game/symbols.h"

namespace content::layouts {
namespace {

const Rgb ink{58, 45, 77};

constexpr double slotWidth = 92, slotHeight = 120, slotCentre = 74;
// The badge of a symbol frame sits this far above the frame's centre.
constexpr double badgeAbove = 84;
constexpr double cardWidth = 270, cardHeight = 280;
constexpr double plateWidth = 560, plateHeight = 150;

LayoutNode frameSprite(const std::string& name, const std::string& frame) {
    LayoutNode n = sprite(name, "");
    n.strings = {{"frame", frame}};
    return n;
}

// A slot of the row: the button with the symbol's badge on it, the ring that marks the
// picked one, and the count of hits and tries under it.
LayoutNode slot(const std::string& symbol, const std::string& frame, double x, double y) {
    LayoutNode s = node("slot" + symbol, slotWidth, slotHeight);
    s.anchored(0.5, 0.5).atPercent(x, y);
    s.add(sprite("ring", "practice-ring.png").at(slotWidth / 2, slotCentre).hidden());
    s.add(button("btn", "practice-slot.png", "practice-slot-press.png").at(slotWidth / 2, slotCentre));
    s.add(frameSprite("symbol", frame).at(slotWidth / 2, slotCentre - badgeAbove));
    s.add(text("count", "0/0", Font::Sans, 22, ink).at(slotWidth / 2, 12));
    return s;
}

// A card with its caption at the top and the room below for a picture.
LayoutNode card(const std::string& name, const std::string& caption, double x, double y) {
    LayoutNode c = plate(name, "practice-card.png", cardWidth, cardHeight, x, y);
    c.add(text("caption", caption, Font::Marker, 30, ink).at(cardWidth / 2, cardHeight - 28));
    return c;
}

} // namespace

Layout practiceLayout() {
    Layout l = blank("PracticeScene.csb");
    LayoutNode& r = l.root;
    titleRibbon(r, "textTitle", "Spellbook", 0.915, 0.92);
    r.add(text("textPick", "Pick a symbol to practise", Font::Sans, 24, ink).atPercent(0.5, 0.835));
    // The row of the symbols enemies show, by the recogniser's name, with their pictures.
    const std::vector<std::string> row = com::zelbo::glyphfury::enemySymbolNames();
    for (std::size_t k = 0; k < row.size(); ++k) {
        const double x = (static_cast<double>(k) + 0.5) / static_cast<double>(row.size());
        r.add(slot(row[k], com::zelbo::glyphfury::findSymbol(row[k])->frame, x, 0.75));
    }

    LayoutNode target = card("cardTarget", "Draw this", 0.27, 0.49);
    target.add(sprite("spell", "spell-caret.png").at(cardWidth / 2, 121));
    r.add(target);
    LayoutNode seen = card("cardSeen", "What I saw", 0.73, 0.49);
    // The drawn stroke and the matched template, both as the recogniser sees them.
    seen.add(node("ghost", 210, 210).anchored(0.5, 0.5).at(cardWidth / 2, 121));
    seen.add(text("textEmpty", "Your stroke\nshows here", Font::Sans, 24, ink).at(cardWidth / 2, 121));
    r.add(seen);

    // The verdict on the last stroke, what it was read as, and the picked symbol's counts.
    LayoutNode result = plate("panelResult", "practice-plate.png", plateWidth, plateHeight, 0.5, 0.22);
    result.add(text("textVerdict", "Draw it anywhere", Font::Marker, 40, ink).at(plateWidth / 2, 110));
    result.add(text("textResult", "", Font::Sans, 26, ink).at(plateWidth / 2, 66));
    result.add(text("textTally", "", Font::Sans, 22, ink).at(plateWidth / 2, 30));
    r.add(result);
    r.add(button("btnBack", "btn-back.png", "btn-back-press.png").atPercent(0.1, 0.065));
    return l;
}

} // namespace content::layouts
