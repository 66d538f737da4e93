/*
 * Turns layout text into a node tree or a timeline. The file variants only find and read the text
 * and then pass it to the string variants, which parse it and hand the "root" or "timeline" member
 * to its builder. For a tree, the root's size is set next and the relative layout runs last, since
 * the children's places are computed from that size. The tree and the timeline are loaded
 * independently, and each load parses the text anew.
 */
#include "engine/layout/layout_loader.h"

#include <algorithm>
#include <climits>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "engine/director/director.h"
#include "engine/files/files.h"
#include "engine/layout/json_fields.h"
#include "engine/layout/node_builder.h"
#include "engine/layout/timeline.h"
#include "engine/layout/timeline_builder.h"
#include "engine/scene/node.h"

namespace eng {
namespace {

// The iterative parser keeps deeply nested input off the call stack.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag;

// Fails only when the file is not found. One that exists but cannot be read comes back as empty
// text, which parse() then reports as malformed.
bool readFile(const std::string& file, std::string& text, layout::Report& report) {
    Files* files = Files::getInstance();
    const std::string path = files->fullPathForFilename(file);
    if (path.empty()) {
        report.fail("cannot find the file");
        return false;
    }
    text = files->getStringFromFile(path);
    return true;
}

// The parsed document when it is an object; the report says why not otherwise.
bool parse(const std::string& json, rapidjson::Document& document, layout::Report& report) {
    document.Parse<kParseFlags>(json.data(), json.size());
    if (document.HasParseError()) {
        report.fail("malformed JSON at byte %zu: %s", document.GetErrorOffset(),
                    rapidjson::GetParseError_En(document.GetParseError()));
        return false;
    }
    // The lookups that follow may only be made on an object, so an array or a bare value has to be
    // turned away here.
    if (!document.IsObject()) {
        report.fail("the file should hold a JSON object");
        return false;
    }
    return true;
}

void readRootSize(const rapidjson::Document& document, Node& root, layout::Report& report) {
    const rapidjson::Value* size = layout::findMember(document, "size");
    if (!size) return;
    // Any other string falls through to readPair, which reports it as not being a pair.
    if (size->IsString() && std::string(size->GetString()) == "visible") {
        root.setContentSize(Director::getInstance()->getVisibleSize());
        return;
    }
    Vec2 pair;
    if (layout::readPair(document, "size", pair, report, "the file")) {
        // Negative halves become 0, so [-5, 100] gives a size of 0 by 100.
        root.setContentSize(Size(std::max(pair.x, 0.0f), std::max(pair.y, 0.0f)));
    }
}

} // namespace

Node* LayoutLoader::load(const std::string& file) {
    layout::Report report(file);
    std::string text;
    if (!readFile(file, text, report)) return nullptr;
    // The string variant makes its own report. The one above has logged nothing if we get this
    // far, so a load still gives at most one line from these reports.
    return loadFromString(text, file);
}

Timeline* LayoutLoader::loadTimeline(const std::string& file) {
    layout::Report report(file);
    std::string text;
    if (!readFile(file, text, report)) return nullptr;
    return loadTimelineFromString(text, file);
}

Node* LayoutLoader::loadFromString(const std::string& json, const std::string& name) {
    layout::Report report(name);
    rapidjson::Document document;
    if (!parse(json, document, report)) return nullptr;
    int version = 1;
    // Another version is reported but does not stop the load. An absent or unreadable one leaves
    // the default of 1.
    if (layout::readInt(document, "version", version, 0, INT_MAX, report, "the file") && version != 1) {
        report.fail("version %d is not known; reading it as version 1", version);
    }
    const rapidjson::Value* rootJson = layout::findMember(document, "root");
    if (!rootJson) {
        report.fail("\"root\" is missing");
        return nullptr;
    }
    Node* root = layout::buildNode(*rootJson, report);
    if (!root) return nullptr;
    // This comes after the build so that the file's "size" overrides one given on the root node,
    // and before doLayout, which needs it.
    readRootSize(document, *root, report);
    doLayout(root);
    return root;
}

Timeline* LayoutLoader::loadTimelineFromString(const std::string& json, const std::string& name) {
    layout::Report report(name);
    rapidjson::Document document;
    if (!parse(json, document, report)) return nullptr;
    const rapidjson::Value* timelineJson = layout::findMember(document, "timeline");
    // A layout without animation is normal, so nothing is logged and the caller gets an empty
    // timeline instead of null.
    if (!timelineJson) return Timeline::create(0);
    return layout::buildTimeline(*timelineJson, report);
}

// Works from the top down: a child is resized before the call descends into it, so grandchildren
// measure against the new size. The percentages are fractions: under a 200 by 100 root, a child
// with 0.5 and 0.5 becomes 100 by 50, and a child of that with the same values 50 by 25. The
// root's own relative layout is not applied, as its parent is not looked at.
void LayoutLoader::doLayout(Node* root) {
    if (!root) return;
    const Size& size = root->getContentSize();
    for (Node* child : root->getChildren()) {
        if (const auto& relative = child->getRelativeLayout()) {
            // Size and position are independent; whichever is not given stays as the node has it.
            if (relative->sizePercent) {
                child->setContentSize(Size(size.width * relative->sizePercent->width,
                                           size.height * relative->sizePercent->height));
            }
            if (relative->positionPercent) {
                child->setPosition(size.width * relative->positionPercent->x,
                                   size.height * relative->positionPercent->y);
            }
        }
        doLayout(child);
    }
}

} // namespace eng
