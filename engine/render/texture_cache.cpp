#include "engine/render/texture_cache.h"

#include <algorithm>
#include <memory>
#include <thread>
#include <unordered_set>

#include "engine/base/log.h"
#include "engine/files/files.h"
#include "engine/render/png_decoder.h"

namespace eng {
namespace {
// One picture on its way into a texture.
struct Load {
    std::string path;
    std::vector<std::uint8_t> bytes;
    std::unique_ptr<PngDecoder> decoder;
    RefPtr<Texture> texture;
    RenderDevice::PixelWindow window;
    Image fallback;        // decoded here when the device cannot be written in place
    std::size_t owner = 0; // the result it fills
    bool decoded = false;

    std::size_t pixels() const {
        return static_cast<std::size_t>(decoder->width()) * static_cast<std::size_t>(decoder->height());
    }
    // On the engine's thread: the texture to decode into, or memory when there is none.
    void prepare() {
        texture = Texture::createForWriting(decoder->width(), decoder->height(), window);
        if (texture) return;
        fallback.width = decoder->width();
        fallback.height = decoder->height();
        fallback.rgba.resize(pixels() * 4);
    }
    // On any thread.
    void decode() {
        if (texture) {
            decoded = decoder->decodeInto(window.pixels, window.pitch, window.order);
        } else {
            decoded = decoder->decodeInto(fallback.rgba.data(), fallback.width * 4, PixelOrder::RGBA);
        }
    }
};
} // namespace

Texture* TextureCache::remembered(const std::string& file) {
    const Files* files = Files::getInstance();
    if (files->getResourceRoot() != _namesRoot || files->getSearchPaths() != _namesSearchPaths) {
        _byName.clear();
        _namesRoot = files->getResourceRoot();
        _namesSearchPaths = files->getSearchPaths();
        return nullptr;
    }
    auto it = _byName.find(file);
    return it == _byName.end() ? nullptr : it->second;
}

void TextureCache::remember(const std::string& file, Texture* texture) {
    if (texture) _byName[file] = texture;
}

Texture* TextureCache::addImage(const std::string& file) {
    if (Texture* texture = remembered(file)) return texture;
    Texture* texture = addImages({file}).front();
    remember(file, texture);
    return texture;
}

std::vector<Texture*> TextureCache::addImages(const std::vector<std::string>& files) {
    std::vector<Texture*> results(files.size(), nullptr);
    std::vector<Load> loads;
    std::unordered_set<std::string> pending;
    Files* fileSystem = Files::getInstance();
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::string path = fileSystem->fullPathForFilename(files[i]);
        if (path.empty()) {
            log("TEXTURES: cannot find %s", files[i].c_str());
            continue;
        }
        if (auto it = _textures.find(path); it != _textures.end()) {
            results[i] = it->second.get();
            continue;
        }
        if (!pending.insert(path).second) continue; // filled in at the end
        Load load;
        load.path = std::move(path);
        load.bytes = fileSystem->getDataFromFile(load.path);
        if (load.bytes.empty()) {
            log("IMAGE: %s is empty", load.path.c_str());
            continue;
        }
        load.decoder = std::make_unique<PngDecoder>(load.bytes.data(), load.bytes.size());
        if (load.decoder->width() == 0) {
            log("IMAGE: cannot decode %s: %s", load.path.c_str(), load.decoder->error().c_str());
            continue;
        }
        load.owner = i;
        loads.push_back(std::move(load));
    }

    // Biggest first, each decoding as soon as its texture is there: making a texture
    // can cost as much as decoding a small picture, and the biggest sets the pace. The
    // smallest (a lone picture, most often) is decoded on this thread.
    std::sort(loads.begin(), loads.end(),
              [](const Load& a, const Load& b) { return a.pixels() > b.pixels(); });
    {
#ifdef __EMSCRIPTEN__
        // A page built without threads: each picture decodes in turn.
        for (Load& load : loads) {
            load.prepare();
            load.decode();
        }
#else
        std::vector<std::jthread> workers;
        for (std::size_t k = 0; k < loads.size(); ++k) {
            loads[k].prepare();
            if (k + 1 < loads.size()) workers.emplace_back([&load = loads[k]] { load.decode(); });
        }
        if (!loads.empty()) loads.back().decode();
#endif
    }

    for (std::size_t k = 0; k < loads.size(); ++k) {
        Load& load = loads[k];
        if (load.texture) load.texture->endWrite();
        if (!load.decoded) {
            log("IMAGE: cannot decode %s: %s", load.path.c_str(), load.decoder->error().c_str());
            continue;
        }
        Texture* texture = load.texture ? load.texture.get() : Texture::create(load.fallback);
        if (!texture) continue;
        _textures.emplace(load.path, texture);
        results[load.owner] = texture;
    }
    // A file named twice was loaded once; its later names find it now.
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!results[i]) results[i] = getTextureForKey(files[i]);
    }
    return results;
}

Texture* TextureCache::getTextureForKey(const std::string& file) const {
    const std::string path = Files::getInstance()->fullPathForFilename(file);
    auto it = _textures.find(path);
    return it == _textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeAllTextures() {
    _byName.clear();
    _textures.clear();
}

void TextureCache::removeUnusedTextures() {
    _byName.clear();
    std::erase_if(_textures, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

} // namespace eng
