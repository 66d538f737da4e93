#pragma once
// A text label widget: a TrueType label drawn centred in its content box. The box
// takes the text's size whenever the text or its style changes. Not touch-enabled
// unless asked.

#include <string>

#include "engine/base/color.h"
#include "engine/render/text_rasterizer.h"
#include "engine/ui/widget.h"

namespace eng {

class Label;

class Text : public Widget {
public:
    static Text* create();
    // An empty or missing font file falls back to the default font.
    static Text* create(const std::string& text, const std::string& fontFile, float fontSize);
    bool init() override;
    bool init(const std::string& text, const std::string& fontFile, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const;
    void setFontName(const std::string& fontFile);
    const std::string& getFontName() const { return _fontFile; }
    void setFontSize(float size);
    float getFontSize() const;
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const;
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const;
    // Wraps lines at the width; zero for one line per '\n'.
    void setTextAreaSize(const Size& size);

    void setContentSize(const Size& size) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint8_t opacity) override;

    Text() = default;

protected:
    void onLookChanged() override;

private:
    void makeLabel(const std::string& text, float fontSize);
    void fitToLabel();

    RefPtr<Label> _label;
    std::string _fontFile;
};

} // namespace eng
