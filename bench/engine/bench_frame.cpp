// Frame cost of animated sprites: the engine's frame (actions, scene walk, batched
// submission, software drawing) against a plain SDL loop drawing the same sprites
// with the same textures on the same renderer, in the same run.
//
// Arguments: sprite count, then 1 for sprites turned by 30 degrees.

#include <benchmark/benchmark.h>

#include <SDL.h>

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

// One view and one sheet of four 64 x 64 frames for the whole run.
struct Stage {
    Stage() {
        eng::BackendConfig config;
        config.headless = true;
        config.width = kWidth;
        config.height = kHeight;
        eng::View::setDefaultConfig(config);
        eng::View::setBackendOpener(eng::openBackend);
        eng::View* view = eng::View::create("bench");
        eng::Director::getInstance()->setView(view);
        view->setDesignResolutionSize(kWidth, kHeight, eng::ResolutionPolicy::FixedWidth);
        renderer = dynamic_cast<eng::SdlRenderDevice&>(view->getBackend().device()).getRenderer();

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
        texture = eng::Texture::create(sheet);
        for (int i = 0; i < kFrames; ++i) {
            frames.pushBack(
                eng::SpriteFrame::create(texture.get(), eng::Rect(float(i * kSide), 0, kSide, kSide)));
        }
    }
    SDL_Renderer* renderer = nullptr;
    eng::RefPtr<eng::Texture> texture;
    eng::RefVector<eng::SpriteFrame> frames;
};

Stage& stage() {
    static Stage* s = new Stage();
    return *s;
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
    Stage& s = stage();
    const auto count = static_cast<int>(state.range(0));
    const bool turned = state.range(1) != 0;
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    eng::Scene* scene = eng::Scene::create();
    std::vector<eng::SpriteFrame*> frames(s.frames.begin(), s.frames.end());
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

void plainSdlFrame(benchmark::State& state) {
    Stage& s = stage();
    const auto count = static_cast<int>(state.range(0));
    const bool turned = state.range(1) != 0;
    auto* texture = static_cast<SDL_Texture*>(s.texture->getHandle());
    struct Plain {
        SDL_FRect dst;
        int frame;
        float clock;
    };
    std::vector<Plain> sprites;
    for (const Placement& p : placements(count)) {
        sprites.push_back(
            {{p.x - kSide / 2.0f, float(kHeight) - p.y - kSide / 2.0f, kSide, kSide}, p.firstFrame, 0});
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
        SDL_RenderClear(s.renderer);
        for (Plain& sprite : sprites) {
            sprite.clock += kDt;
            if (sprite.clock >= kFrameDelay) {
                sprite.clock -= kFrameDelay;
                sprite.frame = (sprite.frame + 1) % kFrames;
            }
            const SDL_Rect src{sprite.frame * kSide, 0, kSide, kSide};
            if (turned) {
                SDL_RenderCopyExF(s.renderer, texture, &src, &sprite.dst, kAngle, nullptr, SDL_FLIP_NONE);
            } else {
                SDL_RenderCopyF(s.renderer, texture, &src, &sprite.dst);
            }
        }
        SDL_RenderPresent(s.renderer);
    }
}

void sizes(benchmark::internal::Benchmark* b) {
    for (int turned : {0, 1}) {
        for (int count : {100, 1000, 5000})
            b->Args({count, turned});
    }
    b->Unit(benchmark::kMillisecond);
}
} // namespace

BENCHMARK(engineFrame)->Apply(sizes);
BENCHMARK(plainSdlFrame)->Apply(sizes);
BENCHMARK_MAIN();
