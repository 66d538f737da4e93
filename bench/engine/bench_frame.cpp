// Frame cost of animated sprites on both kinds of drawing players get: the engine's
// software device (headless, and a window without an accelerated renderer) and SDL's
// OpenGL renderer (Mesa under a virtual X server stands in for a GPU: run this program
// under xvfb-run; without a display the OpenGL cases are skipped). Against each, plain
// SDL loops draw the same sprites with the same pictures in the same run:
//
//   plainSdlCopy      SDL_RenderCopy, and SDL_RenderCopyEx for turned sprites. On SDL's
//                     software renderer the turned ones take its slow path (a turned
//                     copy of the picture made for every sprite).
//   plainSdlGeometry  all sprites as one SDL_RenderGeometry batch of triangles, as the
//                     engine submits them: on SDL's software renderer, its triangle path.
//
// Arguments: sprite count, 1 for sprites turned by 30 degrees, 1 for OpenGL.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "engine/actions/animate.h"
#include "engine/actions/repeat_forever.h"
#include "engine/backend/backend.h"
#include "engine/backend/sdl/sdl_render_device.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/render/animation.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace {
constexpr int kWidth = 640, kHeight = 1136;
constexpr int kFrames = 4, kSide = 64;
constexpr float kFrameDelay = 0.1f, kDt = 1.0f / 60.0f, kAngle = 30.0f;

eng::Image sheetImage() {
    eng::Image sheet;
    sheet.width = kSide * kFrames;
    sheet.height = kSide;
    sheet.rgba.resize(static_cast<std::size_t>(sheet.width) * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < sheet.width; ++x) {
            std::uint8_t* p = &sheet.rgba[(static_cast<std::size_t>(y) * sheet.width + x) * 4];
            const int dx = x % kSide - kSide / 2, dy = y - kSide / 2;
            const bool inside = dx * dx + dy * dy < (kSide / 2) * (kSide / 2);
            p[0] = static_cast<std::uint8_t>(60 * (x / kSide + 1));
            p[1] = static_cast<std::uint8_t>(y * 4);
            p[2] = 200;
            p[3] = inside ? 255 : 0; // round sprites with transparent corners, as game art has
        }
    }
    return sheet;
}

// One view and one sheet of four 64 x 64 frames per kind of drawing; the plain loops draw
// on SDL's software renderer into a surface of their own, or on the view's OpenGL renderer.
struct Stage {
    explicit Stage(bool withOpenGl) : openGl(withOpenGl) {
        eng::Director::getInstance()->reset();
        eng::BackendConfig config;
        config.headless = !openGl;
        config.width = kWidth;
        config.height = kHeight;
        config.vsync = false;
        config.resizable = false;
        if (openGl) setenv("SDL_RENDER_DRIVER", "opengl", 1);
        eng::View::setDefaultConfig(config);
        eng::View::setBackendOpener(eng::openBackend);
        eng::View* view = eng::View::create("bench");
        auto* device = view ? dynamic_cast<eng::SdlRenderDevice*>(&view->getBackend().device()) : nullptr;
        if (!view || openGl != (device != nullptr)) return;
        eng::Director::getInstance()->setView(view);
        view->setDesignResolutionSize(kWidth, kHeight, eng::ResolutionPolicy::FixedWidth);

        const eng::Image sheet = sheetImage();
        texture = eng::Texture::create(sheet);
        for (int i = 0; i < kFrames; ++i) {
            frames.pushBack(
                eng::SpriteFrame::create(texture.get(), eng::Rect(float(i * kSide), 0, kSide, kSide)));
        }
        if (openGl) {
            plain = device->getRenderer();
            plainTexture = static_cast<SDL_Texture*>(texture->getHandle());
        } else {
            surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
            plain = SDL_CreateSoftwareRenderer(surface);
            plainTexture = SDL_CreateTexture(plain, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             sheet.width, sheet.height);
            SDL_UpdateTexture(plainTexture, nullptr, sheet.rgba.data(), sheet.width * 4);
            SDL_SetTextureBlendMode(plainTexture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(plainTexture, SDL_ScaleModeLinear);
        }
        ready = true;
    }
    ~Stage() {
        if (surface) {
            SDL_DestroyTexture(plainTexture);
            SDL_DestroyRenderer(plain);
            SDL_FreeSurface(surface);
        }
        frames.clear();
        texture.reset();
        eng::Director::getInstance()->reset();
        eng::Director::getInstance()->setView(nullptr);
        eng::AutoreleasePool::instance().drain();
    }
    bool openGl;
    bool ready = false;
    eng::RefPtr<eng::Texture> texture;
    eng::RefVector<eng::SpriteFrame> frames;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* plain = nullptr;
    SDL_Texture* plainTexture = nullptr;
};

// Switching between software and OpenGL opens a new view; the cases are ordered to switch little.
std::unique_ptr<Stage> current;

Stage* stage(benchmark::State& state) {
    const bool openGl = state.range(2) != 0;
    if (!current || current->openGl != openGl) {
        current.reset();
        current = std::make_unique<Stage>(openGl);
    }
    if (!current->ready) {
        state.SkipWithError(openGl ? "no OpenGL renderer: run under xvfb-run" : "no headless view");
        return nullptr;
    }
    return current.get();
}

struct Placement {
    float x, y;
    int firstFrame;
};

std::vector<Placement> placements(int count) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0, kWidth), y(0, kHeight);
    std::vector<Placement> out;
    for (int i = 0; i < count; ++i)
        out.push_back({x(random), y(random), i % kFrames});
    return out;
}

void engineFrame(benchmark::State& state) {
    Stage* s = stage(state);
    if (!s) return;
    const auto count = static_cast<int>(state.range(0));
    const bool turned = state.range(1) != 0;
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    eng::Scene* scene = eng::Scene::create();
    std::vector<eng::SpriteFrame*> frames(s->frames.begin(), s->frames.end());
    for (const Placement& p : placements(count)) {
        std::vector<eng::SpriteFrame*> cycle;
        for (int k = 0; k < kFrames; ++k)
            cycle.push_back(frames[static_cast<std::size_t>((p.firstFrame + k) % kFrames)]);
        eng::Sprite* sprite = eng::Sprite::createWithSpriteFrame(cycle[0]);
        sprite->setPosition(eng::Vec2(p.x, p.y));
        if (turned) sprite->setRotation(kAngle);
        sprite->runAction(
            eng::RepeatForever::create(eng::Animate::create(eng::Animation::create(cycle, kFrameDelay))));
        scene->addChild(sprite);
    }
    director->runWithScene(scene);
    director->drawFrame(kDt);
    for (auto _ : state)
        director->drawFrame(kDt);
    state.counters["draw_calls"] = director->getRenderer()->getDrawCalls();
    director->reset();
}

// A sprite of the plain loops: where it stands and which frame it shows.
struct Plain {
    SDL_FRect dst;
    int frame;
    float clock;
    void advance() {
        clock += kDt;
        if (clock >= kFrameDelay) {
            clock -= kFrameDelay;
            frame = (frame + 1) % kFrames;
        }
    }
};

std::vector<Plain> plainSprites(int count) {
    std::vector<Plain> sprites;
    for (const Placement& p : placements(count)) {
        sprites.push_back(
            {{p.x - kSide / 2.0f, float(kHeight) - p.y - kSide / 2.0f, kSide, kSide}, p.firstFrame, 0});
    }
    return sprites;
}

void plainSdlCopy(benchmark::State& state) {
    Stage* s = stage(state);
    if (!s) return;
    const bool turned = state.range(1) != 0;
    std::vector<Plain> sprites = plainSprites(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SDL_SetRenderDrawColor(s->plain, 0, 0, 0, 255);
        SDL_RenderClear(s->plain);
        for (Plain& sprite : sprites) {
            sprite.advance();
            const SDL_Rect src{sprite.frame * kSide, 0, kSide, kSide};
            if (turned) {
                SDL_RenderCopyExF(s->plain, s->plainTexture, &src, &sprite.dst, kAngle, nullptr,
                                  SDL_FLIP_NONE);
            } else {
                SDL_RenderCopyF(s->plain, s->plainTexture, &src, &sprite.dst);
            }
        }
        SDL_RenderPresent(s->plain);
    }
}

void plainSdlGeometry(benchmark::State& state) {
    Stage* s = stage(state);
    if (!s) return;
    const float angle = state.range(1) != 0 ? kAngle * std::numbers::pi_v<float> / 180.0f : 0.0f;
    const float c = std::cos(angle), sn = std::sin(angle);
    std::vector<Plain> sprites = plainSprites(static_cast<int>(state.range(0)));
    std::vector<SDL_Vertex> vertices(sprites.size() * 4);
    std::vector<int> indices;
    for (int i = 0; i < static_cast<int>(sprites.size()); ++i) {
        for (int k : {0, 1, 2, 2, 1, 3})
            indices.push_back(4 * i + k);
    }
    const float half = kSide / 2.0f, sheetWidth = kSide * kFrames;
    for (auto _ : state) {
        SDL_SetRenderDrawColor(s->plain, 0, 0, 0, 255);
        SDL_RenderClear(s->plain);
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            Plain& sprite = sprites[i];
            sprite.advance();
            const float cx = sprite.dst.x + half, cy = sprite.dst.y + half;
            const float u0 = static_cast<float>(sprite.frame * kSide) / sheetWidth,
                        u1 = u0 + kSide / sheetWidth;
            const float px[4] = {-half, half, -half, half}, py[4] = {half, half, -half, -half};
            const float u[4] = {u0, u1, u0, u1}, v[4] = {1, 1, 0, 0};
            for (int k = 0; k < 4; ++k) {
                // Turned clockwise on screen, as the engine turns a sprite.
                vertices[4 * i + k] = {{cx + px[k] * c - py[k] * sn, cy + px[k] * sn + py[k] * c},
                                       {255, 255, 255, 255},
                                       {u[k], v[k]}};
            }
        }
        SDL_RenderGeometry(s->plain, s->plainTexture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        SDL_RenderPresent(s->plain);
    }
}

void sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"sprites", "turned", "gl"});
    for (int gl : {0, 1}) {
        for (int turned : {0, 1}) {
            for (int count : {100, 1000, 5000})
                b->Args({count, turned, gl});
        }
    }
    b->Unit(benchmark::kMillisecond);
}
} // namespace

BENCHMARK(engineFrame)->Apply(sizes);
BENCHMARK(plainSdlCopy)->Apply(sizes);
BENCHMARK(plainSdlGeometry)->Apply(sizes);

// The view goes before the engine's singletons and SDL do.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    current.reset();
    benchmark::Shutdown();
    return 0;
}
