#pragma once
// A node that shows a text rasterised with a TrueType font. The content size is
// the rasterised text's size (or the fixed dimensions). The text is rasterised
// again only when the text, font, size, dimensions or alignment change; colour
// changes only tint it. Anchor (0.5, 0.5).

#include <string>

#include "engine/base/color.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/text_rasterizer.h"
#include "engine/scene/node.h"

namespace eng {

class Texture;

class Label : public Node {
public:
    // `fontFile` through the search paths; a missing font logs one line and the
    // fallback font is used.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(),
                                TextHAlignment hAlignment = TextHAlignment::Left,
                                TextVAlignment vAlignment = TextVAlignment::Top);
    // `fontName` may be a font file (through the search paths, or a path); any
    // other name uses the fallback font without a log line.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size(),
                                       TextHAlignment hAlignment = TextHAlignment::Left,
                                       TextVAlignment vAlignment = TextVAlignment::Top);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // Multiplied by the node's colour and opacity when drawn.
    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return _style.fontSize; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return _style.dimensions; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return _style.hAlignment; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return _style.vAlignment; }
    // The font file in use (a full path; empty for the fallback font).
    const std::string& getFontFile() const { return _style.fontFile; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint8_t opacity) override;

    Label() = default;
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                     const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);
    bool initWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

private:
    // Both kinds of label once their font file is known.
    bool initWithFont(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                      TextHAlignment hAlignment, TextVAlignment vAlignment);
    void rasterize();

    std::string _text;
    TextStyle _style; // rasterised in white and tinted when drawn
    Color4B _textColor;
    Image _pending; // rasterised but not yet uploaded
    bool _uploadPending = false;
    RefPtr<Texture> _texture;
};

} // namespace eng
