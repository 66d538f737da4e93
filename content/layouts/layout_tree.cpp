/*
 * Builds screen descriptions as trees of plain values and turns them into JSON. The builder
 * functions return nodes by value, which callers adjust through the chained setters and add to a
 * parent. Nothing is scaled while a tree is built; toJson takes the scale and hands it down
 * through writeNode to every child. A field that was not set leaves no key in the output.
 */
#include "content/layouts/layout_tree.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

namespace content::layouts {
namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// Callers choose the scale by the kind of pair: the folder's scale for lengths, 1.0 for fractions.
// At scale 0.5, a position of (320, 100) becomes [160, 50], while a fraction of 0.5 stays 0.5.
void writePair(Writer& w, const char* key, Pair p, double scale) {
    w.Key(key);
    w.StartArray();
    w.Double(p.x * scale);
    w.Double(p.y * scale);
    w.EndArray();
}

// Writes one node as an object and calls itself for the children, keeping the order in which they
// were added.
void writeNode(Writer& w, const LayoutNode& n, double scale) {
    w.StartObject();
    w.Key("type");
    w.String(n.type.c_str());
    if (!n.name.empty()) {
        w.Key("name");
        w.String(n.name.c_str());
    }
    if (n.pos) writePair(w, "pos", *n.pos, scale);
    if (n.posPercent) writePair(w, "pos%", *n.posPercent, 1.0);
    if (n.size) writePair(w, "size", *n.size, scale);
    if (n.anchor) writePair(w, "anchor", *n.anchor, 1.0);
    if (n.scale) {
        w.Key("scale");
        w.Double(*n.scale);
    }
    if (n.rotation) {
        w.Key("rotation");
        w.Double(*n.rotation);
    }
    // Visible is the default, so the key appears just for hidden nodes.
    if (!n.visible) {
        w.Key("visible");
        w.Bool(false);
    }
    if (n.color) {
        w.Key("color");
        w.StartArray();
        w.Int(n.color->r);
        w.Int(n.color->g);
        w.Int(n.color->b);
        w.EndArray();
    }
    // These keys land beside the fixed ones in the same object and nothing merges duplicates, so a
    // key here must not reuse a name such as "type" or "size".
    for (const auto& [key, value] : n.strings) {
        w.Key(key.c_str());
        w.String(value.c_str());
    }
    if (n.fontSize) {
        w.Key("fontSize");
        w.Double(*n.fontSize * scale);
    }
    if (n.selected) {
        w.Key("selected");
        w.Bool(*n.selected);
    }
    if (!n.children.empty()) {
        w.Key("children");
        w.StartArray();
        for (const LayoutNode& child : n.children)
            writeNode(w, child, scale);
        w.EndArray();
    }
    w.EndObject();
}

} // namespace

LayoutNode node(const std::string& name, double width, double height) {
    LayoutNode n;
    n.name = name;
    n.size = Pair{width, height};
    return n;
}

LayoutNode sprite(const std::string& name, const std::string& image) {
    LayoutNode n;
    n.type = "Sprite";
    n.name = name;
    n.strings = {{"image", image}};
    return n;
}

LayoutNode button(const std::string& name, const std::string& normal, const std::string& pressed,
                  const std::string& disabled) {
    LayoutNode n;
    n.type = "Button";
    n.name = name;
    n.strings = {{"normal", normal}, {"pressed", pressed}};
    // Without a disabled picture the key is left out rather than written with an empty name.
    if (!disabled.empty()) n.strings.emplace_back("disabled", disabled);
    return n;
}

LayoutNode checkBox(const std::string& name, const std::string& background, const std::string& selectedLook,
                    const std::string& cross) {
    LayoutNode n;
    n.type = "CheckBox";
    n.name = name;
    n.strings = {{"background", background}, {"backgroundSelected", selectedLook}, {"cross", cross}};
    // Setting false still fills the optional, so a check box gets a "selected" key where other
    // nodes have none.
    n.selected = false;
    return n;
}

LayoutNode text(const std::string& name, const std::string& caption, Font font, double size, Rgb colour) {
    LayoutNode n;
    n.type = "Text";
    n.name = name;
    n.strings = {{"text", caption},
                 {"font", font == Font::Marker ? "fonts/Marker Felt.ttf" : "fonts/UTM AMERICAN SANS_0.TTF"},
                 {"align", "center"}};
    n.fontSize = size;
    n.color = colour;
    return n;
}

// The node's anchor is its centre, but its children are placed in its own units, so the picture
// goes to half the size: (280, 60) for a 560 by 120 plate. It is the first child, ahead of
// whatever the caller adds later.
LayoutNode plate(const std::string& name, const std::string& image, double width, double height, double x,
                 double y) {
    LayoutNode n = node(name, width, height);
    n.anchored(0.5, 0.5).atPercent(x, y);
    n.add(sprite("", image).at(width / 2, height / 2));
    return n;
}

// The size keeps its default of 640 by 1136, which toJson ignores when visibleSize is set. With
// zero timeline frames, no timeline is written until the caller sets a length.
Layout blank(const std::string& file, bool visibleSize) {
    Layout l;
    l.file = file;
    l.visibleSize = visibleSize;
    l.root.name = "root";
    return l;
}

void titleRibbon(LayoutNode& root, const std::string& name, const std::string& caption, double ribbonY,
                 double titleY) {
    // The ribbon is added before the title so that it comes first among the root's children.
    root.add(sprite("", "panel-ribbon.png").atPercent(0.5, ribbonY));
    root.add(text(name, caption, Font::Marker, 50, Rgb{255, 255, 255}).atPercent(0.5, titleY));
}

std::string toJson(const Layout& layout, double scale) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.SetIndent(' ', 2);
    // Keeps arrays such as positions and colours on one line instead of one number per line.
    w.SetFormatOptions(rapidjson::kFormatSingleLineArray);
    w.StartObject();
    w.Key("version");
    w.Int(1);
    if (layout.visibleSize) {
        w.Key("size");
        w.String("visible");
    } else {
        writePair(w, "size", layout.size, scale);
    }
    w.Key("root");
    writeNode(w, layout.root, scale);
    // The frame count decides whether there is a timeline: tracks on a layout with zero frames are
    // dropped.
    if (layout.timelineFrames > 0) {
        w.Key("timeline");
        w.StartObject();
        w.Key("frames");
        w.Int(layout.timelineFrames);
        // At this rate the menu's 120 frames last two seconds.
        w.Key("fps");
        w.Int(60);
        w.Key("tracks");
        w.StartArray();
        for (const Track& t : layout.tracks) {
            w.StartObject();
            w.Key("node");
            w.String(t.node.c_str());
            w.Key("property");
            w.String(t.property.c_str());
            w.Key("keys");
            w.StartArray();
            for (const auto& [frame, value] : t.keys) {
                w.StartObject();
                w.Key("frame");
                w.Int(frame);
                w.Key("value");
                // A single number is written bare and anything else as an array: a rotation key
                // gives -1.5, a scale key [1.06, 1.06]. Neither is multiplied by the folder's
                // scale, since they are not lengths.
                if (value.size() == 1) {
                    w.Double(value[0]);
                } else {
                    w.StartArray();
                    for (double v : value)
                        w.Double(v);
                    w.EndArray();
                }
                w.EndObject();
            }
            w.EndArray();
            w.EndObject();
        }
        w.EndArray();
        w.EndObject();
    }
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

} // namespace content::layouts
