// Physics frame cost: our world's step (poses from nodes, Box2D step, contact
// routing through our bitmasks to a listener, poses back to nodes) against a bare
// Box2D world stepping the same bodies, in the same run. Each benchmark iteration
// is one 60 Hz frame; every two seconds of simulated time the scenario starts again.
//
// Scenarios (argument: the number of bodies):
// - Drop: boxes with gravity fall from a grid onto a floor, land and pile up.
// - Walk: bodies without gravity are moved by their nodes (as actions move the
//   game's enemies) toward a static box in the middle; walkers pass through one
//   another by their masks, and the centre box is contact-tested against them.

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_contact.h"
#include "engine/physics/physics_units.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kEpisode = 120;
constexpr float kGravity = -980.0f;

// One body of a scenario, in world units.
struct BodySpec {
    eng::Vec2 at;
    eng::Size size;
    bool dynamic = true;
    bool gravity = true;
    int tag = 0;
    std::uint32_t category = 0xffffffffu;
    std::uint32_t collision = 0xffffffffu;
    std::uint32_t contactTest = 0xffffffffu;
};

struct Drop {
    static float gravity() { return kGravity; }
    static std::vector<BodySpec> bodies(int count) {
        std::vector<BodySpec> specs{{.at = {600, 20}, .size = {1400, 40}, .dynamic = false, .tag = 2}};
        for (int i = 0; i < count; ++i) {
            specs.push_back({.at = {30.0f * float(i % 40) + 15.0f, 100.0f + 30.0f * float(i / 40)},
                             .size = {20, 20},
                             .tag = 1});
        }
        return specs;
    }
    // Nothing moves bodies but the world.
    static bool moves(int) { return false; }
    static eng::Vec2 place(int, int) { return {}; }
};

struct Walk {
    static constexpr float kSpeed = 300.0f;
    static constexpr eng::Vec2 kCentre{600, 600};
    static float gravity() { return 0.0f; }
    static std::vector<BodySpec> bodies(int count) {
        std::vector<BodySpec> specs{
            {.at = kCentre, .size = {80, 80}, .dynamic = false, .tag = 100, .category = 1, .contactTest = 2}};
        for (int i = 0; i < count; ++i) {
            specs.push_back({.at = place(i + 1, 0),
                             .size = {40, 40},
                             .gravity = false,
                             .tag = 200,
                             .category = 2,
                             .collision = 1,
                             .contactTest = 1});
        }
        return specs;
    }
    static bool moves(int body) { return body > 0; }
    // Walkers start on ten rings between 500 and 950 units out and walk inward.
    static eng::Vec2 place(int body, int frame) {
        const float angle = 2.399963f * static_cast<float>(body); // golden angle: an even spread
        const float radius =
            500.0f + 50.0f * static_cast<float>(body % 10) - kSpeed * kDt * static_cast<float>(frame);
        return {kCentre.x + radius * std::cos(angle), kCentre.y + radius * std::sin(angle)};
    }
};

// Our world: a running physics scene, a node per body, and a listener like the game's.
template <class Scenario> class EngineWorld {
public:
    explicit EngineWorld(int count) {
        eng::Director* director = eng::Director::getInstance();
        director->reset();
        _scene = eng::Scene::createWithPhysics();
        _scene->getPhysicsWorld()->setGravity({0, Scenario::gravity()});
        director->runWithScene(_scene.get());
        eng::Node* layer = eng::Node::create();
        _scene->addChild(layer);
        eng::ContactListener* listener = eng::ContactListener::create();
        // The game's handler decides by tag; this one lets every pair be processed.
        listener->onContactBegin = [](eng::PhysicsContact& contact) {
            return contact.getBodyA()->getTag() >= 0;
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
        for (const BodySpec& spec : Scenario::bodies(count))
            _nodes.push_back(addNode(layer, spec));
    }
    ~EngineWorld() { eng::Director::getInstance()->reset(); }

    void step(int frame) {
        for (std::size_t i = 0; i < _nodes.size(); ++i) {
            if (Scenario::moves(int(i))) _nodes[i]->setPosition(Scenario::place(int(i), frame));
        }
        _scene->stepPhysics(kDt);
    }

private:
    static eng::Node* addNode(eng::Node* layer, const BodySpec& spec) {
        eng::Node* node = eng::Node::create();
        node->setContentSize(spec.size);
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition(spec.at);
        eng::PhysicsBody* body = eng::PhysicsBody::createBox(spec.size);
        body->setDynamic(spec.dynamic);
        body->setGravityEnable(spec.gravity);
        body->setTag(spec.tag);
        body->setCategoryBitmask(spec.category);
        body->setCollisionBitmask(spec.collision);
        body->setContactTestBitmask(spec.contactTest);
        node->setPhysicsBody(body);
        layer->addChild(node);
        return node;
    }

    eng::RefPtr<eng::Scene> _scene;
    std::vector<eng::Node*> _nodes; // children of the layer
};

// The same bodies in a bare Box2D world, in the same metres; masks as Box2D filter bits.
template <class Scenario> class Box2dWorld {
public:
    explicit Box2dWorld(int count) : _world(eng::physics::toMetres({0, Scenario::gravity()})) {
        for (const BodySpec& spec : Scenario::bodies(count))
            _bodies.push_back(addBody(spec));
    }

    void step(int frame) {
        for (std::size_t i = 0; i < _bodies.size(); ++i) {
            if (!Scenario::moves(int(i))) continue;
            _bodies[i]->SetTransform(eng::physics::toMetres(Scenario::place(int(i), frame)), 0.0f);
            _bodies[i]->SetAwake(true);
        }
        _world.Step(kDt, 8, 3);
    }

private:
    b2Body* addBody(const BodySpec& spec) {
        b2BodyDef def;
        def.type = spec.dynamic ? b2_dynamicBody : b2_staticBody;
        def.position = eng::physics::toMetres(spec.at);
        def.gravityScale = spec.gravity ? 1.0f : 0.0f;
        def.allowSleep = !spec.dynamic || spec.gravity;
        b2Body* body = _world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(spec.size.width * 0.5f / eng::physics::kUnitsPerMetre,
                     spec.size.height * 0.5f / eng::physics::kUnitsPerMetre);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.density = 1.0f;
        fixture.friction = 1.0f;
        fixture.filter.categoryBits = static_cast<std::uint16_t>(spec.category);
        fixture.filter.maskBits = static_cast<std::uint16_t>(spec.collision);
        body->CreateFixture(&fixture);
        return body;
    }
    b2World _world;
    std::vector<b2Body*> _bodies;
};

template <class World> void runFrames(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::unique_ptr<World> world;
    int frame = kEpisode;
    for (auto _ : state) {
        if (frame == kEpisode) {
            state.PauseTiming();
            world.reset();
            world = std::make_unique<World>(count);
            frame = 0;
            state.ResumeTiming();
        }
        world->step(frame);
        ++frame;
    }
    state.counters["bodies"] = count;
}

void BM_DropBox2dAlone(benchmark::State& state) {
    runFrames<Box2dWorld<Drop>>(state);
}
void BM_DropEngineWorld(benchmark::State& state) {
    runFrames<EngineWorld<Drop>>(state);
}
void BM_WalkBox2dAlone(benchmark::State& state) {
    runFrames<Box2dWorld<Walk>>(state);
}
void BM_WalkEngineWorld(benchmark::State& state) {
    runFrames<EngineWorld<Walk>>(state);
}

// Whole scenarios per measurement, so both sides average over the same phases.
#define PHYSICS_BENCHMARK(fn)                                                                                \
    BENCHMARK(fn)->Arg(50)->Arg(500)->Arg(2000)->Iterations(kEpisode * 5)->Unit(benchmark::kMicrosecond)
PHYSICS_BENCHMARK(BM_DropBox2dAlone);
PHYSICS_BENCHMARK(BM_DropEngineWorld);
PHYSICS_BENCHMARK(BM_WalkBox2dAlone);
PHYSICS_BENCHMARK(BM_WalkEngineWorld);

} // namespace

BENCHMARK_MAIN();
