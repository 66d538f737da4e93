// Physics frame cost: our world's step (poses from nodes, Box2D step, contact
// routing through our bitmasks to a listener, poses back to nodes) against a bare
// Box2D world stepping the same bodies, in the same run.
//
// Scenario: boxes dropped from a grid onto a floor; each benchmark iteration is one
// 60 Hz frame, and the drop starts again every two seconds of simulated time, so the
// figures cover falling, landing and piling up.
//
// Argument: the number of boxes.

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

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
constexpr int kEpisode = 120; // frames between drops
constexpr float kSide = 20.0f, kSpacing = 30.0f, kGravity = -980.0f;
constexpr int kColumns = 40;
const eng::Vec2 kFloorAt{600, 20};
const eng::Size kFloorSize{1400, 40};

eng::Vec2 boxPosition(int i) {
    return {kSpacing * static_cast<float>(i % kColumns) + 15.0f, 100.0f + kSpacing * static_cast<float>(i / kColumns)};
}

// Our world: a running physics scene with one node per box and the game's kind of listener.
class EngineDrop {
public:
    explicit EngineDrop(int boxes) {
        eng::Director* director = eng::Director::getInstance();
        director->reset();
        _scene = eng::Scene::createWithPhysics();
        _scene->getPhysicsWorld()->setGravity({0, kGravity});
        director->runWithScene(_scene.get());
        eng::Node* layer = eng::Node::create();
        _scene->addChild(layer);
        eng::ContactListener* listener = eng::ContactListener::create();
        // The game's handler decides by tag; this one lets every pair collide.
        listener->onContactBegin = [](eng::PhysicsContact& contact) { return contact.getBodyA()->getTag() >= 0; };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
        layer->addChild(makeBox(kFloorAt, kFloorSize, false));
        for (int i = 0; i < boxes; ++i) layer->addChild(makeBox(boxPosition(i), {kSide, kSide}, true));
    }
    ~EngineDrop() { eng::Director::getInstance()->reset(); }
    void step() { _scene->stepPhysics(kDt); }

private:
    static eng::Node* makeBox(eng::Vec2 at, eng::Size size, bool dynamic) {
        eng::Node* node = eng::Node::create();
        node->setContentSize(size);
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition(at);
        eng::PhysicsBody* body = eng::PhysicsBody::createBox(size);
        body->setDynamic(dynamic);
        body->setTag(dynamic ? 1 : 2);
        node->setPhysicsBody(body);
        return node;
    }
    eng::RefPtr<eng::Scene> _scene;
};

// The same bodies in a bare Box2D world, in the same metres.
class Box2dDrop {
public:
    explicit Box2dDrop(int boxes) : _world(eng::physics::toMetres({0, kGravity})) {
        addBox(kFloorAt, kFloorSize, false);
        for (int i = 0; i < boxes; ++i) addBox(boxPosition(i), {kSide, kSide}, true);
    }
    void step() { _world.Step(kDt, 8, 3); }

private:
    void addBox(eng::Vec2 at, eng::Size size, bool dynamic) {
        b2BodyDef def;
        def.type = dynamic ? b2_dynamicBody : b2_staticBody;
        def.position = eng::physics::toMetres(at);
        def.fixedRotation = false;
        b2Body* body = _world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(size.width * 0.5f / eng::physics::kUnitsPerMetre, size.height * 0.5f / eng::physics::kUnitsPerMetre);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.density = 1.0f;
        fixture.friction = 1.0f;
        body->CreateFixture(&fixture);
    }
    b2World _world;
};

template <class Drop>
void runDrop(benchmark::State& state) {
    const int boxes = static_cast<int>(state.range(0));
    std::unique_ptr<Drop> drop;
    int frame = kEpisode;
    for (auto _ : state) {
        if (frame == kEpisode) {
            state.PauseTiming();
            drop.reset();
            drop = std::make_unique<Drop>(boxes);
            frame = 0;
            state.ResumeTiming();
        }
        drop->step();
        ++frame;
    }
    state.counters["bodies"] = boxes;
}

void BM_EngineWorldStep(benchmark::State& state) { runDrop<EngineDrop>(state); }
void BM_Box2dAloneStep(benchmark::State& state) { runDrop<Box2dDrop>(state); }

// Whole drops per measurement, so both sides average over the same phases.
BENCHMARK(BM_Box2dAloneStep)->Arg(50)->Arg(500)->Arg(2000)->Iterations(kEpisode * 5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineWorldStep)->Arg(50)->Arg(500)->Arg(2000)->Iterations(kEpisode * 5)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
