/*
 * Builds a node and everything below it from one JSON object. buildNode picks a maker by the
 * "type" string, the maker creates the node and reads the fields special to that type, readCommon
 * applies the shared fields, and the children are then built by recursion and added. Problems go
 * to the one Report passed through all of it, and the build carries on with defaults, so a bad
 * field usually costs only itself. Relative positions and sizes are only stored here; the layout
 * pass that runs after the build turns them into real ones.
 */
#include "engine/layout/node_builder.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/files/files.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/text.h"

namespace eng::layout {
namespace {

// Used both when a text gives no size and when the size it gives is refused.
constexpr float kDefaultFontSize = 20.0f;
// Text is rasterised into a picture of this size: keep a damaged file from asking for gigabytes.
constexpr float kLargestFontSize = 1000.0f;
// The limit holds for width and height separately.
constexpr float kLargestTextArea = 8192.0f;

// A picture named by `key` (an image file) or `key` + "Frame" (a sheet frame).
struct Picture {
    std::string name;
    ImageSource source = ImageSource::File;
};

// For the key "normal" this tries "normal" and then "normalFrame", so the image file wins when
// both are given. A first key that is not a string is reported, and the second is still tried.
bool readPicture(const rapidjson::Value& json, const std::string& key, Picture& out, Report& report,
                 const std::string& where) {
    if (readString(json, key.c_str(), out.name, report, where)) {
        out.source = ImageSource::File;
        return true;
    }
    if (readString(json, (key + "Frame").c_str(), out.name, report, where)) {
        out.source = ImageSource::SheetFrame;
        return true;
    }
    return false;
}

// Checked first so that a missing picture gives our line rather than the loader's.
bool pictureExists(const Picture& picture) {
    // An empty name counts as a picture that cannot be loaded, so "normal": "" is reported even
    // though the key is there.
    if (picture.name.empty()) return false;
    if (picture.source == ImageSource::File) return Files::getInstance()->isFileExist(picture.name);
    return SpriteFrameCache::getInstance()->getSpriteFrameByName(picture.name) != nullptr;
}

const char* describe(ImageSource source) {
    return source == ImageSource::File ? "image" : "sprite frame";
}

// Loads an optional picture with `load`; a named picture that cannot be loaded is reported.
template <class Load>
void loadPicture(const rapidjson::Value& json, const std::string& key, bool required, Report& report,
                 const std::string& where, Load load) {
    Picture picture;
    if (!readPicture(json, key, picture, report, where)) {
        // If the key was there but was not a string, readString has already used up the report and
        // this line is dropped.
        if (required)
            report.fail("%s: \"%s\" or \"%sFrame\" is missing", where.c_str(), key.c_str(), key.c_str());
        return;
    }
    // The load call runs only when the picture exists, and its own false result leads to the same
    // message.
    if (!pictureExists(picture) || !load(picture)) {
        report.fail("%s: cannot load the %s \"%s\"", where.c_str(), describe(picture.source),
                    picture.name.c_str());
    }
}

// Sprites name their sheet frame with "frame" and not with the key plus "Frame", so the shared
// picture reader does not fit and the choice is made here.
Node* makeSprite(const rapidjson::Value& json, Report& report, const std::string& where) {
    Sprite* sprite = nullptr;
    Picture picture;
    bool named = readString(json, "image", picture.name, report, where);
    // Looked at only when "image" gave no string; the picture's source is an image file until this
    // changes it.
    if (!named && readString(json, "frame", picture.name, report, where)) {
        named = true;
        picture.source = ImageSource::SheetFrame;
    }
    if (named) {
        if (pictureExists(picture)) {
            sprite = picture.source == ImageSource::File ? Sprite::create(picture.name)
                                                         : Sprite::createWithSpriteFrameName(picture.name);
        }
        if (!sprite) {
            report.fail("%s: cannot load the %s \"%s\"", where.c_str(), describe(picture.source),
                        picture.name.c_str());
        }
    } else {
        report.fail("%s: \"image\" or \"frame\" is missing", where.c_str());
    }
    // An empty sprite takes the place of one that could not be loaded, so that the node keeps its
    // name and position and its children are still built.
    return sprite ? sprite : Sprite::create();
}

// Only the normal picture is required. Each lambda runs inside its loadPicture call, so capturing
// the local pointer by reference is fine. A button whose pictures failed is still returned.
Node* makeButton(const rapidjson::Value& json, Report& report, const std::string& where) {
    Button* button = Button::create();
    loadPicture(json, "normal", true, report, where,
                [&](const Picture& p) { return button->loadTextureNormal(p.name, p.source); });
    loadPicture(json, "pressed", false, report, where,
                [&](const Picture& p) { return button->loadTexturePressed(p.name, p.source); });
    loadPicture(json, "disabled", false, report, where,
                [&](const Picture& p) { return button->loadTextureDisabled(p.name, p.source); });
    return button;
}

Node* makeCheckBox(const rapidjson::Value& json, Report& report, const std::string& where) {
    CheckBox* box = CheckBox::create();
    loadPicture(json, "background", true, report, where,
                [&](const Picture& p) { return box->loadTextureBackground(p.name, p.source); });
    loadPicture(json, "backgroundSelected", false, report, where,
                [&](const Picture& p) { return box->loadTextureBackgroundSelected(p.name, p.source); });
    loadPicture(json, "cross", false, report, where,
                [&](const Picture& p) { return box->loadTextureFrontCross(p.name, p.source); });
    bool selected = false;
    // Without a readable "selected" the setter is not called and the box keeps the state it was
    // created with.
    if (readBool(json, "selected", selected, report, where)) box->setSelected(selected);
    return box;
}

Node* makeText(const rapidjson::Value& json, Report& report, const std::string& where) {
    std::string text, font, align;
    float fontSize = kDefaultFontSize;
    readString(json, "text", text, report, where);
    readString(json, "font", font, report, where);
    // The range test runs only on a size that was read, because otherwise fontSize still holds the
    // default. A size of 1000 is accepted; 0 or 1500 is reported and replaced by 20.
    if (readNumber(json, "fontSize", fontSize, report, where) &&
        (fontSize <= 0.0f || fontSize > kLargestFontSize)) {
        report.fail("%s: \"fontSize\" should be above 0 and at most %g", where.c_str(),
                    static_cast<double>(kLargestFontSize));
        fontSize = kDefaultFontSize;
    }
    Text* label = Text::create(text, font, fontSize);
    // A null here makes buildNode give up this node together with its children.
    if (!label) return nullptr;
    // An unknown word is reported and the label keeps the alignment it already had.
    if (readString(json, "align", align, report, where)) {
        if (align == "left") {
            label->setTextHorizontalAlignment(TextHAlignment::Left);
        } else if (align == "center") {
            label->setTextHorizontalAlignment(TextHAlignment::Center);
        } else if (align == "right") {
            label->setTextHorizontalAlignment(TextHAlignment::Right);
        } else {
            report.fail("%s: \"align\" should be \"left\", \"center\" or \"right\"", where.c_str());
        }
    }
    Vec2 dimensions;
    if (readPair(json, "dimensions", dimensions, report, where)) {
        // Dimensions out of range are dropped as a whole and not clamped; zero is allowed for
        // either side.
        if (dimensions.x < 0.0f || dimensions.y < 0.0f || dimensions.x > kLargestTextArea ||
            dimensions.y > kLargestTextArea) {
            report.fail("%s: \"dimensions\" should be from 0 to %g", where.c_str(),
                        static_cast<double>(kLargestTextArea));
        } else {
            label->setTextAreaSize(Size(dimensions.x, dimensions.y));
        }
    }
    Color3B color;
    // The file gives three channels, so the text is made fully opaque here; "opacity" is a
    // separate field that readCommon applies to the node.
    if (readColor(json, "color", color, report, where)) label->setTextColor({color.r, color.g, color.b, 255});
    return label;
}

// Each setter runs only when its field was read, so an absent or bad field leaves what the maker
// set up. One pair can serve several fields because readPair writes it only on success.
void readCommon(const rapidjson::Value& json, Node& node, bool plainNode, Report& report,
                const std::string& where) {
    Vec2 pair;
    if (readPair(json, "pos", pair, report, where)) node.setPosition(pair);
    // Only a node of type "Node" takes an absolute size from the file; for the other types the
    // field is not even read.
    if (plainNode && readPair(json, "size", pair, report, where)) {
        node.setContentSize(Size(std::max(pair.x, 0.0f), std::max(pair.y, 0.0f)));
    }
    if (readPair(json, "anchor", pair, report, where)) node.setAnchorPoint(pair);
    if (readNumberOrPair(json, "scale", pair, report, where)) node.setScale(pair.x, pair.y);
    float rotation = 0.0f;
    if (readNumber(json, "rotation", rotation, report, where)) node.setRotation(rotation);
    bool visible = true;
    if (readBool(json, "visible", visible, report, where)) node.setVisible(visible);
    int opacity = 255;
    // The reader has limited the value to 0 to 255, so the cast loses nothing.
    if (readInt(json, "opacity", opacity, 0, 255, report, where))
        node.setOpacity(static_cast<std::uint8_t>(opacity));
    Color3B color;
    // makeText has already used "color" for the letters of a text, so it must not be applied a
    // second time as the node's own color.
    if (!dynamic_cast<Text*>(&node) && readColor(json, "color", color, report, where)) node.setColor(color);
    int tag = -1;
    if (readInt(json, "tag", tag, INT_MIN, INT_MAX, report, where)) node.setTag(tag);

    // The parent's final size is not known yet, so the fractions are kept on the node for
    // LayoutLoader::doLayout. That pass runs later and overwrites a "pos" or "size" given beside
    // them.
    RelativeLayout relative;
    if (readPair(json, "pos%", pair, report, where)) relative.positionPercent = pair;
    if (readPair(json, "size%", pair, report, where)) relative.sizePercent = Size(pair.x, pair.y);
    // Nodes without either field get no relative layout, and doLayout then leaves them where they
    // are.
    if (relative.positionPercent || relative.sizePercent) node.setRelativeLayout(relative);
}

} // namespace

// Returns null for a value that is not an object, for nesting that is too deep and when the maker
// gives no node; in other cases a problem is reported and a node still comes back.
Node* buildNode(const rapidjson::Value& json, Report& report, int depth) {
    if (!json.IsObject()) {
        report.fail("a node should be an object");
        return nullptr;
    }
    // The JSON parser itself accepts deep nesting, so this is what bounds the recursion here.
    if (depth > kMaxDepth) {
        report.fail("nodes are nested deeper than %d levels", kMaxDepth);
        return nullptr;
    }
    std::string type = "Node", name;
    // The name is read before the type because the messages about all later fields use it to say
    // where they are.
    readString(json, "name", name, report, "a node");
    const std::string where = name.empty() ? "an unnamed node" : "node \"" + name + "\"";
    readString(json, "type", type, report, where);

    Node* node = nullptr;
    if (type == "Node") {
        node = Node::create();
    } else if (type == "Sprite") {
        node = makeSprite(json, report, where);
    } else if (type == "Button") {
        node = makeButton(json, report, where);
    } else if (type == "CheckBox") {
        node = makeCheckBox(json, report, where);
    } else if (type == "Text") {
        node = makeText(json, report, where);
    } else {
        report.fail("%s: unknown type \"%s\"", where.c_str(), type.c_str());
        // A plain node stands in for an unknown type, so that its common fields and children are
        // not lost.
        node = Node::create();
    }
    if (!node) return nullptr;
    node->setName(name);
    readCommon(json, *node, type == "Node", report, where);

    const rapidjson::Value* children = findMember(json, "children");
    if (!children) return node;
    if (!children->IsArray()) {
        report.fail("%s: \"children\" should be an array", where.c_str());
        return node;
    }
    for (const rapidjson::Value& childJson : children->GetArray()) {
        // A child that could not be built is skipped, and its siblings are still added in file
        // order.
        if (Node* child = buildNode(childJson, report, depth + 1)) node->addChild(child);
    }
    return node;
}

} // namespace eng::layout
