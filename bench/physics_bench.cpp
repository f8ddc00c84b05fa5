// The physics world under load: 1,000 boxes falling into a pile for 600
// steps through the engine's world (bodies bound to instances, instances
// following their bodies) beside the same scene written directly against
// Box2D, and 9,900 water particles settling in a container. Each row checks
// its scene first: the boxes fall into a pile on the floor (the engine's
// instances following their bodies), the particles are all there and falling
// inside the box.
#include <benchmark/benchmark.h>

#include "bench/bench_size.h"

#include <box2d/box2d.h>

#include <vector>

#include "engine/physics/physics_fixture.h"
#include "engine/physics/physics_softbody.h"
#include "engine/physics/physics_state.h"
#include "engine/physics/physics_world.h"
#include "engine/room/room.h"
#include "engine/value/instance.h"

namespace {

constexpr int32_t kBoxes = 1000;
const int32_t kSteps = int32_t(Bench_Size(600, 10));
constexpr float kScale = 0.1f;  // 10 pixels to the metre

// Box i of the pile: 25 columns, 0.5 m boxes 0.6 m apart, above a floor at y = 0.
b2Vec2 BoxPosition(int32_t i) { return b2Vec2(-7.2f + 0.6f * static_cast<float>(i % 25), -1.0f - 0.6f * (i / 25)); }

// The engine's scene: a room whose world holds the floor and the boxes, each
// bound to an instance.
struct EngineScene {
    CRoom room;
    std::vector<CInstance*> instances;

    EngineScene() {
        room.speed = 60;
        room.physicsWorld = new CPhysicsWorld(kScale, 60);
        Room_SetCurrent(&room, 0);
        Add(0, 5, 20.0f, 5.0f, 0.0f);  // floor: y from 0 to 10 m
        for (int32_t i = 0; i < kBoxes; ++i) {
            const b2Vec2 p = BoxPosition(i);
            Add(p.x, p.y, 0.25f, 0.25f, 1.0f);
        }
    }
    ~EngineScene() {
        Room_SetCurrent(nullptr, -1);
        delete room.physicsWorld;
        room.physicsWorld = nullptr;  // the room does not free it again
        for (CInstance* i : instances) delete i;
        Physics_ResetState();
    }
    void Add(float x, float y, float hw, float hh, float density) {
        auto* instance = new CInstance(x / kScale, y / kScale, 100001 + static_cast<int32_t>(instances.size()), -1, false);
        instances.push_back(instance);
        CPhysicsFixture* d = PhysicsFixture_Create();
        d->SetBoxShape(hw, hh);
        d->m_def->density = density;
        d->m_def->filter.groupIndex = 1;  // one positive group: everything collides
        room.physicsWorld->BindFixture(d, instance, 0, 0, false);
        PhysicsFixture_Delete(d->m_id);
    }
};

bool Check(benchmark::State& state, bool right, const char* what) {
    if (!right) state.SkipWithError(what);
    return right;
}

// Whether the boxes (centres in metres, in creation order) fell as a pile
// does: the pile as a whole lower than where it started, and none over the
// floor (x within 20 m of 0) through its top (y = 0; a box's half height
// above it at the lowest). The pile spreads as it falls, and the boxes
// pushed past the floor's ends fall on.
bool FellIntoAPile(const std::vector<b2Vec2>& centres) {
    constexpr float kHalf = 0.25f, kSlack = 0.05f, kOverFloor = 20.0f - 2 * kHalf;
    double moved = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(centres.size()); ++i) {
        const b2Vec2 c = centres[size_t(i)];
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) return false;
        if (std::fabs(c.x) < kOverFloor && c.y > -kHalf + kSlack) return false;
        moved += c.y - BoxPosition(i).y;
    }
    return !centres.empty() && moved > 0;
}

// Microseconds per world step: the inverted rate of steps is seconds per
// step, so each step counts as a millionth.
benchmark::Counter UsPerStep() {
    return benchmark::Counter(static_cast<double>(kSteps) * 1e-6,
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PhysicsBoxPileEngine(benchmark::State& state) {
    {
        EngineScene scene;
        for (int32_t s = 0; s < kSteps; ++s) scene.room.physicsWorld->Step(60, false);
        // The instances follow their bodies (the first is the floor).
        std::vector<b2Vec2> centres;
        for (size_t i = 1; i < scene.instances.size(); ++i) {
            centres.emplace_back(scene.instances[i]->m_x * kScale, scene.instances[i]->m_y * kScale);
        }
        if (!Check(state, FellIntoAPile(centres), "the boxes' instances did not fall into a pile")) return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto* scene = new EngineScene();
        state.ResumeTiming();
        for (int32_t s = 0; s < kSteps; ++s) scene->room.physicsWorld->Step(60, false);
        state.PauseTiming();
        delete scene;
        state.ResumeTiming();
    }
    state.counters["us_per_step"] = UsPerStep();
}
BENCHMARK(BM_PhysicsBoxPileEngine)->Unit(benchmark::kMillisecond);

// The same scene made directly in Box2D; the boxes' bodies in order.
b2World* Box2DScene(std::vector<b2Body*>* boxes) {
    auto* world = new b2World(b2Vec2(0.0f, 10.0f));
    b2BodyDef floorDef;
    floorDef.position.Set(0.0f, 5.0f);
    b2PolygonShape floorShape;
    floorShape.SetAsBox(20.0f, 5.0f);
    world->CreateBody(&floorDef)->CreateFixture(&floorShape, 0.0f);
    b2PolygonShape box;
    box.SetAsBox(0.25f, 0.25f);
    for (int32_t i = 0; i < kBoxes; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = BoxPosition(i);
        b2Body* body = world->CreateBody(&def);
        body->CreateFixture(&box, 1.0f);
        if (boxes != nullptr) boxes->push_back(body);
    }
    return world;
}

void StepBox2D(b2World* world) {
    for (int32_t s = 0; s < kSteps; ++s) {
        world->Step(1.0f / 60.0f, 10, 10);
        world->ClearForces();
    }
}

void BM_PhysicsBoxPileBox2D(benchmark::State& state) {
    {
        std::vector<b2Body*> boxes;
        b2World* world = Box2DScene(&boxes);
        StepBox2D(world);
        std::vector<b2Vec2> centres;
        for (b2Body* body : boxes) centres.push_back(body->GetPosition());
        delete world;
        if (!Check(state, FellIntoAPile(centres), "the boxes did not fall into a pile")) return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        b2World* world = Box2DScene(nullptr);
        state.ResumeTiming();
        StepBox2D(world);
        state.PauseTiming();
        delete world;
        state.ResumeTiming();
    }
    state.counters["us_per_step"] = UsPerStep();
}

BENCHMARK(BM_PhysicsBoxPileBox2D)->Unit(benchmark::kMillisecond);

// 9,900 water particles falling into a 30 m wide box: the lattice of 0.15 m
// the group lays over its 14.98 m square has 99 columns of 100.
constexpr int32_t kParticles = 99 * 100;
void BM_PhysicsWaterParticles(benchmark::State& state) {
    CRoom room;
    room.speed = 60;
    room.physicsWorld = new CPhysicsWorld(kScale, 60);
    Room_SetCurrent(&room, 0);
    std::vector<CInstance*> walls;
    auto wall = [&](float x, float y, float hw, float hh) {
        auto* instance = new CInstance(x / kScale, y / kScale, 100001 + static_cast<int32_t>(walls.size()), -1, false);
        walls.push_back(instance);
        CPhysicsFixture* d = PhysicsFixture_Create();
        d->SetBoxShape(hw, hh);
        room.physicsWorld->BindFixture(d, instance, 0, 0, false);
        PhysicsFixture_Delete(d->m_id);
    };
    wall(0, 1, 16, 1);      // floor, top at y = 0
    wall(-16, -15, 1, 16);  // walls
    wall(16, -15, 1, 16);
    CPhysicsSoftBodies& soft = room.physicsWorld->SoftBodies();
    soft.m_radius = 0.1f;
    SoftGroupDef def;
    def.x = 0;
    def.y = -8;
    def.shape.kind = SoftGroupShape::Box;
    def.shape.halfWidth = 7.49f;  // 100 lattice points of 0.15 m
    def.shape.halfHeight = 7.49f;
    soft.CreateGroup(def);
    // One step first: every particle of the lattice is there, and all have
    // begun to fall, none out of the box.
    room.physicsWorld->Step(60, false);
    bool right = soft.Count() == kParticles;
    for (int32_t i = 0; i < soft.Count() && right; ++i) {
        const SoftParticleView p = soft.Particle(i);
        right = std::isfinite(p.x) && std::isfinite(p.y) && p.vy > 0 && std::fabs(p.x) < 15 && p.y < 0;
    }
    if (Check(state, right, "the particles are not all there, falling inside the box")) {
        for (auto _ : state) room.physicsWorld->Step(60, false);
    }
    state.counters["particles"] = static_cast<double>(soft.Count());
    Room_SetCurrent(nullptr, -1);
    delete room.physicsWorld;
    room.physicsWorld = nullptr;  // the room does not free it again
    for (CInstance* i : walls) delete i;
    Physics_ResetState();
}
BENCHMARK(BM_PhysicsWaterParticles)->Unit(benchmark::kMillisecond)->Iterations(Bench_Size(300, 3));

}  // namespace
