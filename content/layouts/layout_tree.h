// A small tree of layout nodes, written out in the engine's layout format. Screens are
// described once in phone design units; writing scales every absolute length for the folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace content::layouts {

struct Pair {
    double x = 0, y = 0;
};

struct Rgb {
    int r = 255, g = 255, b = 255;
};

struct LayoutNode {
    std::string type = "Node";
    std::string name;
    std::optional<Pair> pos;        // phone units
    std::optional<Pair> posPercent; // fractions of the parent
    std::optional<Pair> size;       // phone units (plain nodes)
    std::optional<Pair> anchor;
    std::optional<double> scale;
    std::optional<double> rotation;
    bool visible = true;
    std::optional<Rgb> color;
    // Pictures and texts: "image", "normal", "pressed", "disabled", "background", "cross", ...
    std::vector<std::pair<std::string, std::string>> strings;
    std::optional<double> fontSize; // phone units
    std::optional<bool> selected;
    std::vector<LayoutNode> children;

    LayoutNode& at(double x, double y) {
        pos = Pair{x, y};
        return *this;
    }
    LayoutNode& atPercent(double x, double y) {
        posPercent = Pair{x, y};
        return *this;
    }
    LayoutNode& hidden() {
        visible = false;
        return *this;
    }
    LayoutNode& anchored(double x, double y) {
        anchor = Pair{x, y};
        return *this;
    }
    LayoutNode& scaled(double s) {
        scale = s;
        return *this;
    }
    LayoutNode& add(LayoutNode child) {
        children.push_back(std::move(child));
        return *this;
    }
};

LayoutNode node(const std::string& name, double width, double height);
LayoutNode sprite(const std::string& name, const std::string& image);
LayoutNode button(const std::string& name, const std::string& normal, const std::string& pressed,
                  const std::string& disabled = "");
LayoutNode checkBox(const std::string& name, const std::string& background, const std::string& selectedLook,
                    const std::string& cross);

enum class Font { Marker, Sans };
LayoutNode text(const std::string& name, const std::string& caption, Font font, double size, Rgb colour);

// A node of the given size centred at the fractions (x, y) of its parent, `image` behind it.
LayoutNode plate(const std::string& name, const std::string& image, double width, double height, double x,
                 double y);

struct Track {
    std::string node;
    std::string property; // "scale" or "rotation"
    std::vector<std::pair<int, std::vector<double>>> keys;
};

struct Layout {
    std::string file;         // e.g. "MenuScene.csb"
    bool visibleSize = false; // the root takes the visible size when loaded
    Pair size{640, 1136};     // otherwise
    LayoutNode root;
    int timelineFrames = 0;
    std::vector<Track> tracks;
};

// A screen's layout with only its root, for `file`.
Layout blank(const std::string& file, bool visibleSize = false);
// The ribbon across a screen's top at the fraction `ribbonY`, its title on it at `titleY`.
void titleRibbon(LayoutNode& root, const std::string& name, const std::string& caption, double ribbonY,
                 double titleY);

// The layout as JSON text, with lengths multiplied by `scale`.
std::string toJson(const Layout& layout, double scale);

} // namespace content::layouts
