// Labels: the text shows inside the label's box, sizes follow the text, alignment
// within fixed dimensions, colours, and the fallback for fonts that are not there.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/text_rasterizer.h"
#include "engine/scene/label.h"
#include "tests/engine/drawing_fixture.h"

namespace {
using namespace drawing_test;
using eng::Label;
using eng::TextHAlignment;
using eng::TextVAlignment;
using eng::Vec2;

// One bright channel is enough, so coloured text counts as well as white. The black background and
// the faintest edge pixels stay below 60.
bool ink(eng::Color4B c) {
    return c.r > 60 || c.g > 60 || c.b > 60;
}

class LabelTest : public DrawingTest {
protected:
    // EXPECT_NE is used because the ASSERT macros return without a value and so cannot appear in a
    // function that returns a pointer.
    Label* show(Label* label, Vec2 at) {
        EXPECT_NE(label, nullptr);
        label->setPosition(at);
        _scene->addChild(label);
        return label;
    }
    // The mean x and y (pixels) of the ink in a box, or -1 when there is none.
    static Vec2 inkCentre(const eng::Image& image, int x0, int y0, int x1, int y1) {
        // The upper bounds x1 and y1 are exclusive, as in the pixel counts. Boxes here start at 0
        // or above, so -1 cannot be mistaken for a real mean.
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (!ink(image.pixel(x, y))) continue;
                sx += x;
                sy += y;
                ++n;
            }
        }
        return n ? Vec2(static_cast<float>(sx / n), static_cast<float>(sy / n)) : Vec2(-1, -1);
    }
};

TEST_F(LabelTest, TheTextIsDrawnInsideTheLabelsBoxOnly) {
    Label* label = show(Label::createWithSystemFont("Hello", "Arial", 40), Vec2(320, 568));
    const eng::Size size = label->getContentSize();
    ASSERT_GT(size.width, 40);
    ASSERT_GT(size.height, 20);
    const eng::Image image = _engine.capture();
    // The label is centred on its position, so the box extends half its size each way. The + 1
    // keeps a partly covered last column inside the exclusive bound.
    const int x0 = 320 - static_cast<int>(size.width / 2), x1 = 320 + static_cast<int>(size.width / 2) + 1;
    // Rows run downwards, so the upper world edge gives the smaller row y0.
    const int y0 = row(568 + size.height / 2), y1 = row(568 - size.height / 2) + 1;
    const int inside = countPixels(image, x0, y0, x1, y1, ink);
    EXPECT_GT(inside, 200);
    // The whole screen holds as much ink as the box alone, which means that none falls outside it.
    EXPECT_EQ(countPixels(image, 0, 0, 640, 1136, ink), inside);
}

TEST_F(LabelTest, TheContentSizeFollowsTheText) {
    Label* label = Label::createWithSystemFont("1", "Arial", 40);
    // Kept as the reference: the label must return to exactly this size once its text is "1"
    // again.
    const eng::Size one = label->getContentSize();
    label->setString("1000");
    // Four characters against one; the loose factor of 2 avoids depending on the widths of
    // particular glyphs.
    EXPECT_GT(label->getContentSize().width, one.width * 2);
    EXPECT_EQ(label->getString(), "1000");
    label->setString("");
    // Empty text has no size at all, not even the height of a line.
    EXPECT_EQ(label->getContentSize(), eng::Size());
    label->setString("1");
    EXPECT_EQ(label->getContentSize(), one);
    label->setSystemFontSize(80);
    // The font size doubles from 40 to 80. Asking for only 1.5 times the height leaves room for
    // rounding in the font's line metrics.
    EXPECT_GT(label->getContentSize().height, one.height * 1.5f);
    EXPECT_FLOAT_EQ(label->getSystemFontSize(), 80);
}

TEST_F(LabelTest, AnEmptyLabelDrawsNothing) {
    show(Label::createWithSystemFont("", "Arial", 40), Vec2(320, 568));
    EXPECT_EQ(countPixels(_engine.capture(), 0, 0, 640, 1136, ink), 0);
}

TEST_F(LabelTest, TextIsPlacedInItsDimensionsAsAligned) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float expectX, expectY; // where the ink centre lies, as a fraction of the box from its top-left
    };
    const Case cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, 0.1f, 0.2f},
        {TextHAlignment::Center, TextVAlignment::Center, 0.5f, 0.5f},
        {TextHAlignment::Right, TextVAlignment::Bottom, 0.9f, 0.8f},
    };
    for (const Case& c : cases) {
        // The cases share one scene, so the previous label has to go or its ink would shift the
        // measured centre.
        _scene->removeAllChildren();
        Label* label = show(Label::createWithSystemFont("Hi", "Arial", 30, eng::Size(400, 200), c.h, c.v),
                            Vec2(320, 568));
        ASSERT_EQ(label->getContentSize(), eng::Size(400, 200));
        // A 400 by 200 box centred on (320, 568) spans x 120 to 520 and world y 468 to 668. The
        // row of 668 comes first because it is the top.
        const Vec2 centre = inkCentre(_engine.capture(), 120, row(668), 520, row(468));
        // Stops at the -1 marker, which would otherwise go through the sums below as a fraction of
        // about -0.3.
        ASSERT_GE(centre.x, 0) << "no ink";
        // The tolerance is a tenth of the width, 40 pixels, because the text has a width of its
        // own and its centre cannot sit right at the edge.
        EXPECT_NEAR((centre.x - 120) / 400, c.expectX, 0.1f) << static_cast<int>(c.h);
        EXPECT_NEAR((centre.y - row(668)) / 200, c.expectY, 0.12f) << static_cast<int>(c.v);
    }
}

TEST_F(LabelTest, LongTextWrapsAtTheDimensionsWidth) {
    // A height of 0 leaves the height free to follow the text, while the width stays fixed at 150.
    // Only the size is checked, so the label never joins the scene.
    Label* label =
        Label::createWithSystemFont("one two three four five six seven", "Arial", 30, eng::Size(150, 0));
    EXPECT_EQ(label->getContentSize().width, 150);
    // More than 90 units at font size 30 means that the text was broken over several lines.
    EXPECT_GT(label->getContentSize().height, 3 * 30);
}

TEST_F(LabelTest, TextColourAndNodeColourTint) {
    Label* label = show(Label::createWithSystemFont("MMMM", "Arial", 60), Vec2(320, 568));
    label->setTextColor(eng::Color4B{255, 0, 0, 255});
    // Soft edges over black give darker reds, which fall in neither group. Only solid strokes
    // count as reddish, while any visible green or blue counts as other.
    const auto reddish = [](eng::Color4B c) { return c.r > 150 && c.g < 30 && c.b < 30; };
    const auto other = [](eng::Color4B c) { return c.g > 30 || c.b > 30; };
    eng::Image image = _engine.capture();
    EXPECT_GT(countPixels(image, 0, 0, 640, 1136, reddish), 300);
    EXPECT_EQ(countPixels(image, 0, 0, 640, 1136, other), 0);

    // The text goes back to white first because the colours multiply: red text under a blue node
    // colour would come out black.
    label->setTextColor(eng::Color4B{255, 255, 255, 255});
    label->setColor(eng::Color3B{0, 0, 255});
    image = _engine.capture();
    EXPECT_GT(countPixels(image, 0, 0, 640, 1136, [](eng::Color4B c) { return c.b > 150 && c.r < 30; }), 300);
}

TEST_F(LabelTest, AMissingFontFallsBackWithOneLogLine) {
    Label* first = show(Label::createWithTTF("Text", "fonts/Nothere.ttf", 40), Vec2(320, 700));
    // The second label asks for the same missing file, to show that the failure is logged once and
    // not once per label.
    Label* second = show(Label::createWithTTF("Text", "fonts/Nothere.ttf", 40), Vec2(320, 400));
    EXPECT_GT(first->getContentSize().width, 0);
    EXPECT_EQ(first->getContentSize(), second->getContentSize());
    // An ASSERT, since the next line reads _log[0].
    ASSERT_EQ(_log.size(), 1u);
    EXPECT_NE(_log[0].find("fonts/Nothere.ttf"), std::string::npos);
    EXPECT_GT(countPixels(_engine.capture(), 0, 0, 640, 1136, ink), 200);
}

TEST_F(LabelTest, ASystemFontNameMayBeAFontFile) {
    const std::string fallback = eng::getFallbackFontFile();
    ASSERT_FALSE(fallback.empty()) << "the build needs DejaVuSans.ttf";
    std::filesystem::create_directories(_folder + "fonts");
    // A real font is copied under another name, so that the name given to the label leads to a
    // file that can be loaded. _folder is joined without a separator and must therefore end in
    // one.
    std::filesystem::copy_file(fallback, _folder + "fonts/Marker Felt.ttf");
    Label* fromFile = Label::createWithSystemFont("0", "fonts/Marker Felt.ttf", 100);
    EXPECT_EQ(fromFile->getFontFile(), _folder + "fonts/Marker Felt.ttf");
    Label* byName = Label::createWithSystemFont("0", "Helvetica", 100);
    // A name that matches no file is an ordinary system font name: the font file stays empty and
    // nothing is logged.
    EXPECT_EQ(byName->getFontFile(), "");
    EXPECT_TRUE(_log.empty()) << _log[0];
}

TEST_F(LabelTest, WithNoFontAtAllTheLabelIsEmptyButAlive) {
    // The fallback is shared by the whole process, so it is saved here and put back below;
    // otherwise later tests would run without a font.
    const std::string fallback = eng::getFallbackFontFile();
    eng::setFallbackFontFile(_folder + "none.ttf");
    Label* label =
        show(Label::createWithTTF("Text", "fonts/Absent.ttf", 40, eng::Size(100, 50)), Vec2(320, 568));
    // Restored as soon as the label exists, before the checks. The capture below still expects no
    // ink, so the label must not pick up the returned font by itself.
    eng::setFallbackFontFile(fallback);
    // The requested dimensions hold even when there are no glyphs to place in them.
    EXPECT_EQ(label->getContentSize(), eng::Size(100, 50));
    EXPECT_EQ(countPixels(_engine.capture(), 0, 0, 640, 1136, ink), 0);
    EXPECT_FALSE(_log.empty());
}

} // namespace
