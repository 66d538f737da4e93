/*
 * Wraps a Label as a widget part and keeps the content box equal to the label's size. Setters that
 * can change the measured text pass the change to the label and then call fitToLabel, which
 * resizes the box and so centres the label again. Changing the font file builds a new label
 * instead, carrying the old one's style over. Past a successful init the label is never null, and
 * the setters and getters rely on that.
 */
#include "engine/ui/text.h"

#include "engine/scene/label.h"

namespace eng {
namespace {
constexpr float kDefaultFontSize = 20.0f;
}

Text* Text::create() {
    return createAutoreleased<Text>();
}

Text* Text::create(const std::string& text, const std::string& fontFile, float fontSize) {
    auto* widget = new Text();
    if (widget->init(text, fontFile, fontSize)) {
        widget->autorelease();
        return widget;
    }
    delete widget;
    return nullptr;
}

bool Text::init() {
    return init("", "", kDefaultFontSize);
}

bool Text::init(const std::string& text, const std::string& fontFile, float fontSize) {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _fontFile = fontFile;
    makeLabel(text, fontSize);
    // Fails when no label could be made, so create never hands out a widget without one.
    return _label != nullptr;
}

// Builds a label for the current _fontFile and swaps it in only on success; on failure the old
// label stays. An existing label passes on its dimensions, alignments and text colour, while a
// first label starts with the defaults.
void Text::makeLabel(const std::string& text, float fontSize) {
    Label* label = nullptr;
    if (_label) {
        label = _fontFile.empty()
                    ? Label::createWithSystemFont(text, "", fontSize, _label->getDimensions(),
                                                  _label->getHorizontalAlignment(),
                                                  _label->getVerticalAlignment())
                    : Label::createWithTTF(text, _fontFile, fontSize, _label->getDimensions(),
                                           _label->getHorizontalAlignment(), _label->getVerticalAlignment());
        if (label) label->setTextColor(_label->getTextColor());
    } else {
        label = _fontFile.empty() ? Label::createWithSystemFont(text, "", fontSize)
                                  : Label::createWithTTF(text, _fontFile, fontSize);
    }
    if (!label) return;
    // The swap comes after the last use of text, which may refer to the old label's own string
    // when setFontName calls.
    _label = label;
    // The new label has not been tinted yet, so the node colour and dimming are applied again.
    onLookChanged();
    fitToLabel();
}

void Text::fitToLabel() {
    setContentSize(_label->getContentSize());
}

void Text::setString(const std::string& text) {
    _label->setString(text);
    fitToLabel();
}

const std::string& Text::getString() const {
    return _label->getString();
}

void Text::setFontName(const std::string& fontFile) {
    if (fontFile == _fontFile) return;
    _fontFile = fontFile;
    makeLabel(_label->getString(), _label->getSystemFontSize());
}

void Text::setFontSize(float size) {
    _label->setSystemFontSize(size);
    fitToLabel();
}

float Text::getFontSize() const {
    return _label->getSystemFontSize();
}

void Text::setTextColor(const Color4B& color) {
    // Colour does not affect the measured size, so the box is left alone.
    _label->setTextColor(color);
}

const Color4B& Text::getTextColor() const {
    return _label->getTextColor();
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
    _label->setHorizontalAlignment(alignment);
    fitToLabel();
}

TextHAlignment Text::getTextHorizontalAlignment() const {
    return _label->getHorizontalAlignment();
}

void Text::setTextAreaSize(const Size& size) {
    _label->setDimensions(size);
    fitToLabel();
}

void Text::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    // The size can be set before the first label exists; fitToLabel places the label later.
    if (_label) _label->setPosition(size.width * 0.5f, size.height * 0.5f);
}

void Text::onLookChanged() {
    if (_label) _label->setColor(getLookColor());
}

void Text::draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint8_t opacity) {
    drawPart(_label.get(), renderer, nodeToWorld, opacity);
}

} // namespace eng
