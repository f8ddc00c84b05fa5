// Fixture of the physics tests: the instance fixture's objects and room,
// with a physics world of 10 pixels to the metre stepping at 60 per second
// under gravity (0, 10), the physics entries installed and the builtins
// registered, and helpers that give instances bodies.
#pragma once

#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/room/room.h"
#include "engine/value/physics_provider.h"
#include "tests/object/instance_fixture.h"
#include "tests/support/builtin_call.h"

struct TestMaterial {
    float density = 1.0f;
    float friction = 0.2f;
    float restitution = 0.0f;
    bool sensor = false;
    int32_t group = 0;
    bool kinematic = false;
    bool awake = true;
};

class PhysicsTest : public InstanceTest {
protected:
    void SetUp() override;
    void TearDown() override;

    CPhysicsWorld* World() const { return m_room->physicsWorld; }
    // A fresh world (the old one's bodies go with it).
    void ResetWorld(float gravityX = 0.0f, float gravityY = 10.0f);
    // A new instance of the object at (x, y) pixels with a box of half sizes
    // (hw, hh) pixels, or a circle of radius r pixels.
    CInstance* Box(CObject* object, float x, float y, float hw, float hh, const TestMaterial& m = {});
    CInstance* Circle(CObject* object, float x, float y, float r, const TestMaterial& m = {});
    PhysicsBodyState State(CInstance* instance);
    // World steps at a game speed.
    void Step(int32_t count, int32_t speed = 60);
    CValue Call(const char* name, std::vector<CValue> args, CInstance* self = nullptr) {
        return CallBuiltinByName(name, std::move(args), self, self);
    }

    static constexpr float kScale = 0.1f;

private:
    CInstance* Bind(CObject* object, float x, float y, int32_t shapeKind, float a, float b, const TestMaterial& m);
    struct Saved;
    Saved* m_saved = nullptr;
};
