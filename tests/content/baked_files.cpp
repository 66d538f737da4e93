/*
 * Decodes baked resources straight from disk into plain values that tests can compare. The plist
 * helpers look up a key among sibling pairs; readSheet uses them for the top level and again for
 * each frame's rectangle, and readAllSheets merges the sheets into a single index. PNG sizes and
 * WAV samples are taken from the raw bytes at fixed offsets. A file that cannot be read or parsed
 * gives an empty optional, which readAllSheets passes over.
 */
#include "tests/content/baked_files.h"

#include <pugixml.hpp>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace content_tests {

std::string resourceRoot() {
    return CONTENT_RESOURCES;
}

const std::vector<std::string>& artFolders() {
    static const std::vector<std::string> folders = {"iphonehd", "ipadhd"};
    return folders;
}

// Binary mode keeps the bytes unchanged, which readWave needs because it indexes them by offset.
// An empty file gives an empty string, not nullopt.
std::optional<std::string> readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool exists(const std::string& path) {
    return std::filesystem::is_regular_file(path);
}

std::optional<PixelSize> pngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(header, signature, 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0)
        return std::nullopt;
    // Big-endian: bytes 00 00 02 80 give 2 * 256 + 128 = 640.
    auto be32 = [&](int at) {
        return static_cast<int>((header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) |
                                header[at + 3]);
    };
    return PixelSize{be32(16), be32(20)};
}

namespace {

// A key whose value is not an integer counts as missing.
std::optional<int> integerAfter(const pugi::xml_node& dict, const char* key) {
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        if (std::string(k.text().get()) == key) {
            const pugi::xml_node value = k.next_sibling();
            if (std::string(value.name()) != "integer") return std::nullopt;
            return value.text().as_int();
        }
    }
    return std::nullopt;
}

// A missing key gives a null node with an empty name, so readSheet's name checks refuse it too.
pugi::xml_node valueAfter(const pugi::xml_node& dict, const char* key) {
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        if (std::string(k.text().get()) == key) return k.next_sibling();
    }
    return {};
}

} // namespace

std::optional<Sheet> readSheet(const std::string& path) {
    pugi::xml_document doc;
    if (!doc.load_file(path.c_str())) return std::nullopt;
    const pugi::xml_node root = doc.child("plist").child("dict");
    const pugi::xml_node texture = valueAfter(root, "texture");
    const pugi::xml_node frames = valueAfter(root, "frames");
    if (std::string(texture.name()) != "string" || std::string(frames.name()) != "dict") return std::nullopt;
    Sheet sheet;
    sheet.texture = texture.text().get();
    for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
        const pugi::xml_node rect = k.next_sibling();
        const auto x = integerAfter(rect, "x"), y = integerAfter(rect, "y"), w = integerAfter(rect, "w"),
                   h = integerAfter(rect, "h");
        // One incomplete rectangle refuses the whole sheet.
        if (!x || !y || !w || !h) return std::nullopt;
        sheet.frames[k.text().get()] = {*x, *y, *w, *h};
    }
    return sheet;
}

const std::vector<std::string>& sheetNames() {
    static const std::vector<std::string> names = {"key.plist",    "enemy.plist", "player.plist",
                                                   "images.plist", "items.plist", "enemy_slashed.plist"};
    return names;
}

FrameIndex readAllSheets(const std::string& folder) {
    FrameIndex index;
    for (const std::string& name : sheetNames()) {
        const auto sheet = readSheet(folder + "/" + name);
        if (!sheet) continue;
        for (const auto& [frame, rect] : sheet->frames) {
            // If two sheets hold the same frame name, the later one in sheetNames wins in both
            // maps, so rectangle and sheet stay matched.
            index.frames[frame] = rect;
            index.sheetOf[frame] = name;
        }
    }
    return index;
}

std::optional<Wave> readWave(const std::string& path) {
    const auto bytes = readText(path);
    if (!bytes || bytes->size() < 44) return std::nullopt;
    const std::string& b = *bytes;
    // The unsigned casts stop bytes from 0x80 up being sign-extended into the other byte.
    auto u16 = [&](std::size_t at) {
        return static_cast<int>(static_cast<unsigned char>(b[at]) |
                                (static_cast<unsigned char>(b[at + 1]) << 8));
    };
    auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(u16(at)) | (static_cast<std::uint32_t>(u16(at + 2)) << 16);
    };
    if (b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return std::nullopt;
    Wave wave;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string id = b.substr(at, 4);
        const std::uint32_t size = u32(at + 4);
        if (id == "fmt ") {
            if (u16(at + 8) != 1) return std::nullopt; // PCM only
            wave.channels = u16(at + 10);
            wave.sampleRate = static_cast<int>(u32(at + 12));
            wave.bitsPerSample = u16(at + 22);
        } else if (id == "data") {
            // bitsPerSample is still 0 until a fmt chunk is read, so data that comes before its
            // format is refused.
            if (wave.bitsPerSample != 16 || at + 8 + size > b.size()) return std::nullopt;
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                // The int16 cast restores the sign: 0x8000 becomes -32768, which scales to -1.
                wave.samples.push_back(static_cast<float>(static_cast<std::int16_t>(u16(at + 8 + i))) /
                                       32768.0f);
            }
            return wave;
        }
        // Chunks are padded to an even length: a size of 5 moves on 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

} // namespace content_tests
