#pragma once
// Reading the baked resource folder as plain files: text, PNG sizes, sprite-sheet frame lists,
// property lists and WAV samples. Nothing here goes through the engine.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace content_tests {

// The baked resource root.
std::string resourceRoot();
// The folders every picture is baked into, phone first.
const std::vector<std::string>& artFolders();

std::optional<std::string> readText(const std::string& path);
bool exists(const std::string& path);

struct PixelSize {
    int width = 0, height = 0;
};
std::optional<PixelSize> pngSize(const std::string& path);

struct FrameRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct Sheet {
    std::string texture; // relative to the sheet's folder
    std::map<std::string, FrameRect> frames;
};
// Null when the file is missing or not a frame list.
std::optional<Sheet> readSheet(const std::string& path);

// The frames of the six sheets the game loads, with the sheet each came from.
struct FrameIndex {
    std::map<std::string, FrameRect> frames;
    std::map<std::string, std::string> sheetOf;
};
FrameIndex readAllSheets(const std::string& folder);

// The sheets the splash loads, in its order.
const std::vector<std::string>& sheetNames();

struct Wave {
    int channels = 0, sampleRate = 0, bitsPerSample = 0;
    std::vector<float> samples; // interleaved, full scale is 1
};
std::optional<Wave> readWave(const std::string& path);

} // namespace content_tests
