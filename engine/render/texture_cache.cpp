#include "engine/render/texture_cache.h"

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
    Image fallback; // decoded here when the device cannot be written in place
    bool decoded = false;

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
    std::vector<std::size_t> owners; // the result each load fills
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
        const int width = load.decoder->width();
        const int height = load.decoder->height();
        if (width == 0) {
            log("IMAGE: cannot decode %s: %s", load.path.c_str(), load.decoder->error().c_str());
            continue;
        }
        load.texture = Texture::createForWriting(width, height, load.window);
        if (!load.texture) {
            load.fallback.width = width;
            load.fallback.height = height;
            load.fallback.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        }
        loads.push_back(std::move(load));
        owners.push_back(i);
    }

    {
        std::vector<std::jthread> workers;
        for (std::size_t k = 1; k < loads.size(); ++k)
            workers.emplace_back([&load = loads[k]] { load.decode(); });
        if (!loads.empty()) loads.front().decode();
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
        results[owners[k]] = texture;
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
