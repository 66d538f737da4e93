// Text pictures for render/text_rasterizer.h, with SDL_ttf. Fonts stay open for
// the life of the process, one per file and point size. SDL_ttf's functions come
// through its table (sdl_media_libraries.h): the first text waits for the library,
// and without it every text stays empty, said once in the log.

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include <SDL.h>

#include "engine/backend/sdl/sdl_media_libraries.h"
#include "engine/base/log.h"
#include "engine/render/text_rasterizer.h"

namespace eng {
namespace {
// Larger pictures are refused rather than allocated.
constexpr int kMaxSide = 8192;

// Walks the system font folder recursively until the first file with exactly this name. The
// error_code forms keep a missing or unreadable folder from throwing: the walk ends and the result
// is an empty path, which callers read as "no fallback".
std::string findDefaultFallback() {
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it("/usr/share/fonts", error), end;
         !error && it != end; it.increment(error)) {
        if (it->path().filename() == "DejaVuSans.ttf") return it->path().string();
    }
    return {};
}

// Owns the library start-up and every font opened through it. get() starts the library on first
// need, tries the requested file, then the fallback, and both go through open() so that each
// result is kept.
class FontCache {
public:
    // Fonts must be closed before TTF_Quit. Null entries are remembered failures and have nothing
    // to close; without a successful start there is nothing to undo.
    ~FontCache() {
        if (!_started) return;
        for (auto& entry : _fonts) {
            if (entry.second) _ttf->TTF_CloseFont(entry.second);
        }
        _ttf->TTF_Quit();
    }

    // Valid once a font has been handed out.
    const TtfFunctions& ttf() const { return *_ttf; }

    // The font, else the fallback at the same size; null when neither opens.
    TTF_Font* get(const std::string& path, int size) {
        if (!start()) return nullptr;
        if (!path.empty()) {
            if (TTF_Font* font = open(path, size)) return font;
            // insert() reports true only the first time, so a bad path is logged once even when it
            // is asked for at many sizes.
            if (_reported.insert(path).second) {
                log("TEXT: cannot open the font %s: %s; using %s", path.c_str(), TTF_GetError(),
                    fallback().empty() ? "no font" : fallback().c_str());
            }
        }
        if (fallback().empty()) {
            if (_reported.insert("").second)
                log("TEXT: no fallback font (DejaVuSans.ttf) found; texts stay empty");
            return nullptr;
        }
        TTF_Font* font = open(fallback(), size);
        if (!font && _reported.insert(fallback()).second) {
            log("TEXT: cannot open the fallback font %s: %s", fallback().c_str(), TTF_GetError());
        }
        return font;
    }

    // The folder search is put off until a fallback is first needed and runs at most once, even
    // when it finds nothing.
    const std::string& fallback() {
        if (!_fallbackChosen) {
            _fallback = findDefaultFallback();
            _fallbackChosen = true;
        }
        return _fallback;
    }
    // Counts as the choice even when the path is empty, so no folder search follows. Fonts already
    // open stay cached under their own paths.
    void setFallback(const std::string& path) {
        _fallback = path;
        _fallbackChosen = true;
    }

private:
    // Either outcome is final: after a failure later calls return at once, without loading again
    // or repeating the log line.
    bool start() {
        if (_started) return true;
        if (_startFailed) return false;
        std::string why;
        _ttf = ttfFunctions(why);
        if (!_ttf) {
            log("TEXT: cannot draw texts, SDL_ttf cannot be loaded: %s; texts stay empty", why.c_str());
            _startFailed = true;
            return false;
        }
        if (_ttf->TTF_Init() != 0) {
            log("TEXT: cannot start the font engine: %s", TTF_GetError());
            _startFailed = true;
            return false;
        }
        _started = true;
        return true;
    }

    // Remembers failures too, so a missing font is tried once.
    TTF_Font* open(const std::string& path, int size) {
        const auto key = std::make_pair(path, size);
        auto it = _fonts.find(key);
        if (it != _fonts.end()) return it->second;
        TTF_Font* font = _ttf->TTF_OpenFont(path.c_str(), size);
        _fonts.emplace(key, font);
        return font;
    }

    const TtfFunctions* _ttf = nullptr;
    bool _started = false;
    bool _startFailed = false;
    // Owned fonts by path and point size: one file at 20 and 24 points takes two entries. Null
    // marks a failed open.
    std::map<std::pair<std::string, int>, TTF_Font*> _fonts;
    std::set<std::string> _reported;
    std::string _fallback;
    bool _fallbackChosen = false;
};

FontCache& fonts() {
    static FontCache cache;
    return cache;
}

// For a box of 100 and content of 40 the offsets are 0, 30 and 60. Content larger than the box
// gives a negative offset, such as -30 for 100 centred in 40; the caller clips it.
int alignedOffset(int box, int content, int alignment) {
    // alignment: 0 start, 1 centre, 2 end
    return alignment == 0 ? 0 : alignment == 1 ? (box - content) / 2 : box - content;
}
} // namespace

void setFallbackFontFile(const std::string& path) {
    fonts().setFallback(path);
}
// May trigger the folder search. The reference is to the cache's own string, so a later
// setFallbackFontFile changes what it reads.
const std::string& getFallbackFontFile() {
    return fonts().fallback();
}

Image rasterizeText(const std::string& text, const TextStyle& style) {
    // Negative sides become 0, and a 0 side means that the picture takes the text's size on that
    // axis.
    const int boxW = static_cast<int>(std::max(0.0f, style.dimensions.width));
    const int boxH = static_cast<int>(std::max(0.0f, style.dimensions.height));
    if (boxW > kMaxSide || boxH > kMaxSide) {
        log("TEXT: a %dx%d text box is too large", boxW, boxH);
        return {};
    }
    // Rounds to the nearest whole size, at least 1: 23.5 becomes 24 and 0.2 becomes 1.
    const int size = std::max(1, static_cast<int>(style.fontSize + 0.5f));
    TTF_Font* font = fonts().get(style.fontFile, size);

    SDL_Surface* rendered = nullptr;
    if (font && !text.empty()) {
        const int wrap = style.hAlignment == TextHAlignment::Left     ? TTF_WRAPPED_ALIGN_LEFT
                         : style.hAlignment == TextHAlignment::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                                      : TTF_WRAPPED_ALIGN_RIGHT;
        const TtfFunctions& ttf = fonts().ttf();
        // Set before every rendering because the cached font is shared and keeps the alignment of
        // the previous text. This aligns lines against each other; the offsets below place the
        // whole block in the box.
        ttf.TTF_SetFontWrappedAlign(font, wrap);
        const SDL_Color color{style.color.r, style.color.g, style.color.b, style.color.a};
        // A wrap width of 0 breaks lines only at newlines, which suits a box without a width.
        SDL_Surface* glyphs =
            ttf.TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color, static_cast<Uint32>(boxW));
        if (glyphs) {
            // RGBA32 means bytes in R, G, B, A order on any machine, so rows can be copied
            // straight into the image.
            rendered = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(glyphs);
        }
    }
    const int textW = rendered ? rendered->w : 0;
    const int textH = rendered ? rendered->h : 0;
    Image image;
    // Each axis is chosen separately: a 200x0 box around 150x48 text gives a 200x48 picture.
    image.width = boxW > 0 ? boxW : textW;
    image.height = boxH > 0 ? boxH : textH;
    // The box was checked above, so this catches text that is too large on an axis the box leaves
    // open.
    if (image.width > kMaxSide || image.height > kMaxSide) {
        log("TEXT: a text of %dx%d pixels is too large", image.width, image.height);
        image = {};
    }
    if (image.empty()) {
        // Rendered may be null here, which SDL_FreeSurface accepts.
        SDL_FreeSurface(rendered);
        return {};
    }
    // Starts fully transparent, so a box with no rendered text still yields a blank picture of its
    // size.
    image.rgba.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4, 0);
    if (rendered) {
        const int dx = alignedOffset(image.width, textW, static_cast<int>(style.hAlignment));
        const int dy = alignedOffset(image.height, textH, static_cast<int>(style.vAlignment));
        // Clips the text to the picture. With width 100 and centred text of 140, dx is -20, x0 is
        // 0 and x1 is 100, so copying starts at the text's column 20.
        const int x0 = std::max(0, dx), x1 = std::min(image.width, dx + textW);
        const int y0 = std::max(0, dy), y1 = std::min(image.height, dy + textH);
        SDL_LockSurface(rendered);
        for (int y = y0; y < y1 && x0 < x1; ++y) {
            // Source rows step by the surface's pitch, which may include padding; the image's rows
            // are packed at four bytes a pixel.
            const auto* src = static_cast<const std::uint8_t*>(rendered->pixels) +
                              static_cast<std::ptrdiff_t>(rendered->pitch) * (y - dy) + (x0 - dx) * 4;
            std::uint8_t* dst = image.rgba.data() + (static_cast<std::size_t>(y) * image.width + x0) * 4;
            std::memcpy(dst, src, static_cast<std::size_t>(x1 - x0) * 4);
        }
        SDL_UnlockSurface(rendered);
        SDL_FreeSurface(rendered);
    }
    return image;
}

} // namespace eng
