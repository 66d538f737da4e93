/*
 * A label turns its text into an image on the CPU as soon as anything that shapes it changes, and
 * into a texture at the next draw(). The factories resolve the font name to a path and end in
 * initWithFont(), which fills the style and rasterises once. Later setters change one value and go
 * through rasterize() again. Colour and opacity are applied per draw and never cause new
 * rasterising.
 */
#include "engine/scene/label.h"

#include <set>

#include "engine/base/log.h"
#include "engine/files/files.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace eng {
namespace {
// A full path for a font name; empty (the fallback font) when there is no such file.
std::string resolveFont(const std::string& name, bool reportMissing) {
    if (name.empty()) return {};
    std::string path = Files::getInstance()->fullPathForFilename(name);
    static std::set<std::string> reported;
    // The name is inserted only when reporting is wanted, so a silent look-up does not use up the
    // one log line a later reporting look-up would give.
    if (path.empty() && reportMissing && reported.insert(name).second) {
        log("LABEL: cannot find the font %s; using the fallback font", name.c_str());
    }
    return path;
}

// Runs `init` on a new label and hands it to the autorelease pool. On failure the label has not
// been autoreleased yet, so it is deleted directly.
template <class Init> Label* makeLabel(Init init) {
    auto* label = new Label();
    if (init(*label)) return static_cast<Label*>(label->autorelease());
    delete label;
    return nullptr;
}
} // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return makeLabel([&](Label& label) {
        return label.initWithTTF(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
    });
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment) {
    return makeLabel([&](Label& label) {
        return label.initWithSystemFont(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
    });
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    // A missing file is reported here, since the caller named a font file; initWithSystemFont()
    // passes false because its name need not be a file.
    return initWithFont(text, resolveFont(fontFile, true), fontSize, dimensions, hAlignment, vAlignment);
}

bool Label::initWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                               const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return initWithFont(text, resolveFont(fontName, false), fontSize, dimensions, hAlignment, vAlignment);
}

bool Label::initWithFont(const std::string& text, const std::string& fontFile, float fontSize,
                         const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _text = text;
    _style.fontFile = fontFile;
    _style.fontSize = fontSize;
    _style.dimensions = dimensions;
    _style.hAlignment = hAlignment;
    _style.vAlignment = vAlignment;
    rasterize();
    return true;
}

void Label::setString(const std::string& text) {
    // Rasterising is the costly step, so an unchanged value returns early, here and in the setters
    // below.
    if (text == _text) return;
    _text = text;
    rasterize();
}

void Label::setSystemFontSize(float size) {
    if (size == _style.fontSize) return;
    _style.fontSize = size;
    rasterize();
}

void Label::setDimensions(const Size& dimensions) {
    if (dimensions == _style.dimensions) return;
    _style.dimensions = dimensions;
    rasterize();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment == _style.hAlignment) return;
    _style.hAlignment = alignment;
    rasterize();
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    if (alignment == _style.vAlignment) return;
    _style.vAlignment = alignment;
    rasterize();
}

void Label::rasterize() {
    // At once, so that the content size is right for whoever lays the label out;
    // the upload waits for the next draw.
    _pending = rasterizeText(_text, _style);
    // Several changes before one draw() each rasterise, but only the last image is uploaded.
    _uploadPending = true;
    // An empty image has no size of its own, so the label takes the fixed dimensions, which may be
    // zero.
    setContentSize(_pending.empty()
                       ? _style.dimensions
                       : Size(static_cast<float>(_pending.width), static_cast<float>(_pending.height)));
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint8_t opacity) {
    // Done before the opacity check, so a fully transparent label still takes up its new image.
    // Empty text drops the old texture.
    if (_uploadPending) {
        _texture = _pending.empty() ? nullptr : Texture::create(_pending);
        // Frees the CPU copy of the pixels once they have been handed to the texture.
        _pending = Image();
        _uploadPending = false;
    }
    if (!_texture || opacity == 0) return;
    const Size& size = getContentSize();
    const Vec2 corners[4] = {nodeToWorld.apply(Vec2(0, 0)), nodeToWorld.apply(Vec2(size.width, 0)),
                             nodeToWorld.apply(Vec2(0, size.height)),
                             nodeToWorld.apply(Vec2(size.width, size.height))};
    // Corners run bottom left, bottom right, top left, top right with y upwards, while image rows
    // run from the top down, so v is 1 at the bottom.
    const Vec2 uvs[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    const Color3B& tint = getColor();
    auto mul = [](unsigned a, unsigned b) { return static_cast<std::uint8_t>(a * b / 255); };
    // The node's colour scales red, green and blue, and opacity scales alpha only: text alpha 200
    // at opacity 128 gives 200 * 128 / 255 = 100.
    const Color4B color{mul(_textColor.r, tint.r), mul(_textColor.g, tint.g), mul(_textColor.b, tint.b),
                        mul(_textColor.a, opacity)};
    renderer.drawQuad(_texture.get(), corners, uvs, color);
}

} // namespace eng
