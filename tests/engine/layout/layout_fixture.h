#pragma once
// Layout tests: the drawing fixture's scratch resource folder, with layout files
// and pictures written into it on the spot.

#include <fstream>
#include <string>

#include "tests/engine/drawing_fixture.h"

namespace layout_test {

class LayoutTest : public drawing_test::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        writePng("button.png", drawing_test::solidImage(120, 50, drawing_test::kWhite));
        writePng("button_down.png", drawing_test::solidImage(120, 50, drawing_test::kRed));
        writePng("icon.png", drawing_test::solidImage(30, 30, drawing_test::kBlue));
        writePng("box.png", drawing_test::solidImage(40, 40, drawing_test::kWhite));
    }

    std::string writeFile(const std::string& name, const std::string& text) const {
        std::ofstream(_folder + name, std::ios::binary) << text;
        return name;
    }

    int layoutLines() const {
        int n = 0;
        for (const auto& line : _log)
            n += line.rfind("LAYOUT: ", 0) == 0 ? 1 : 0;
        return n;
    }
};

} // namespace layout_test
