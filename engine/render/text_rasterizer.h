#pragma once
// Turns a text into a picture with a TrueType font (implemented by the backend). Fonts are
// opened once per file and size. A font that cannot be opened logs one line and
// the fallback font is used; with no usable font at all the picture is empty.

#include <string>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/render/image.h"

namespace eng {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

struct TextStyle {
    std::string fontFile; // a full path; empty uses the fallback font
    float fontSize = 12.0f;
    // Zero width: one line per '\n', as wide as the text. Otherwise lines wrap at
    // the width. A non-zero height fixes the picture's height (text beyond it is cut).
    Size dimensions;
    TextHAlignment hAlignment = TextHAlignment::Left;
    TextVAlignment vAlignment = TextVAlignment::Top;
    Color4B color;
};

// Straight-alpha RGBA; empty for an empty text without dimensions.
Image rasterizeText(const std::string& text, const TextStyle& style);

// The font used when the asked one cannot be opened. Default: DejaVuSans.ttf,
// searched for under /usr/share/fonts.
void setFallbackFontFile(const std::string& path);
const std::string& getFallbackFontFile();

} // namespace eng
