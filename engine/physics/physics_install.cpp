// The physics area's provider: the rooms' worlds, instances' bodies and
// fixtures, the physics instance variables and the particle systems, as the
// layers below reach them.
#include "engine/physics/physics_install.h"

#include "engine/core/error.h"
#include "engine/particles/particle.h"
#include "engine/particles/particle_assets.h"
#include "engine/particles/particle_effects.h"
#include "engine/particles/particle_layers.h"
#include "engine/particles/particle_sequence_track.h"
#include "engine/physics/physics_box2d.h"
#include "engine/physics/physics_fixture.h"
#include "engine/physics/physics_object.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_types.h"
#include "engine/room/room.h"
#include "engine/value/instance.h"
#include "engine/value/physics_provider.h"

namespace {

// Connects the engine's lower layers to physics and particles through one provider object.
// Physics_Install registers it, and from then on calls arrive at CPhysicsProvider, whose methods
// forward to the helpers above it or to the physics and particle functions. The helpers deal with
// absent rooms, worlds and bodies, mostly by doing nothing or returning false or null, so callers
// need not test whether an instance has a body. The provider holds no data itself; state stays in
// the rooms, instances and particle systems.
CPhysicsWorld* CreateWorld(float scale, int32_t rate, float gx, float gy) {
    auto* world = new CPhysicsWorld(scale, rate);
    world->SetGravity(gx, gy);
    return world;
}
CPhysicsWorld* CopyWorld(CPhysicsWorld* source) { return source ? CPhysicsWorld::CopyFrom(*source) : nullptr; }

// Advances the current world by one step and returns false when there is none, which lets the
// caller tell a room without physics from one that was stepped.
bool Step() {
    CPhysicsWorld* world = Physics_CurrentWorld();
    if (world == nullptr) return false;
    bool anyPath = false;
    // Looks for one active instance that follows a path; a negative pathIndex means none. The
    // search ends at the first hit, since the world only needs a yes or no.
    for (CInstance* i = Room_Current()->activeInstances.head; i != nullptr && !anyPath; i = i->m_pRoomNext) {
        anyPath = i->m_pPathAndTimeline != nullptr && i->m_pPathAndTimeline->pathIndex >= 0;
    }
    world->Step(Physics_GameSpeed(), anyPath);
    return true;
}

// On false, *scale is left untouched, so the caller must test the result before using it.
bool WorldScale(CRoom* room, float* scale) {
    if (room == nullptr || room->physicsWorld == nullptr) return false;
    *scale = room->physicsWorld->m_scale;
    return true;
}

// An object's own fixture: a circle or a polygon with its material values,
// bound in object mode and thrown away.
void BindObjectFixture(CRoom* room, CInstance* instance, const InstancePhysicsFixture& f) {
    CPhysicsWorld* world = room ? room->physicsWorld : nullptr;
    if (world == nullptr) return;
    // A temporary definition made through the ordinary registry, so the same checks apply as for
    // fixtures built by scripts. Each call uses up one fixture number.
    CPhysicsFixture* d = PhysicsFixture_Create();
    bool shaped = false;
    // Shape 0 is a circle; any other value is treated as a polygon.
    if (f.shape == 0) {
        shaped = d->SetCircleShape(f.radius);
    } else {
        d->SetPolygonShape();
        // Coordinates lie in x, y pairs: point 2 is read from f.points[4] and f.points[5], so the
        // array must hold at least 2 * pointCount values.
        for (int32_t i = 0; i < f.pointCount; ++i) d->AddPoint(f.points[2 * i], f.points[2 * i + 1]);
        // SetPolygonShape has no failure result, so only a refused circle radius skips the bind
        // here.
        shaped = true;
    }
    if (shaped) {
        // Box2D asserts on a negative or non-finite density, so -2, NaN and infinity all become 0.
        // Friction and both dampings below get the same treatment.
        d->m_def->density = std::isfinite(f.density) && f.density > 0.0f ? f.density : 0.0f;
        // Only finiteness is required here; a negative restitution is passed on as it is.
        d->m_def->restitution = std::isfinite(f.restitution) ? f.restitution : 0.0f;
        d->m_def->friction = std::isfinite(f.friction) && f.friction > 0.0f ? f.friction : 0.0f;
        // Box2D holds the group in 16 bits, so only values from -32768 to 32767 keep their
        // meaning.
        d->m_def->filter.groupIndex = static_cast<int16>(f.group);
        d->m_def->isSensor = f.sensor;
        d->m_linearDamping = std::isfinite(f.linearDamping) && f.linearDamping > 0.0f ? f.linearDamping : 0.0f;
        d->m_angularDamping = std::isfinite(f.angularDamping) && f.angularDamping > 0.0f ? f.angularDamping : 0.0f;
        d->m_awake = f.awake;
        d->m_kinematic = f.kinematic;
        world->BindFixture(d, instance, f.offsetX, f.offsetY, true);
    }
    // Also runs when the circle was refused, so no temporary definition stays behind in the
    // registry.
    PhysicsFixture_Delete(d->m_id);
}

// Tells a missing room apart from a room without a world. *scale is written only together with
// Ready.
PhysicsWorldState WorldState(float* scale) {
    CRoom* room = Room_Current();
    if (room == nullptr) return PhysicsWorldState::NoRoom;
    if (room->physicsWorld == nullptr) return PhysicsWorldState::NoWorld;
    *scale = room->physicsWorld->m_scale;
    return PhysicsWorldState::Ready;
}

// The instance must not be null; a missing physics object gives a null body, which SetDamping and
// SetSwitch take as nothing to do.
b2Body* BodyOf(CInstance* instance) {
    return instance->m_pPhysicsObject ? instance->m_pPhysicsObject->m_body : nullptr;
}

void SetPosition(CInstance* instance, float x, float y) {
    if (instance->m_pPhysicsObject) instance->m_pPhysicsObject->SetPosition(x, y);
}
// The angle is handed on in degrees, although Box2D itself works in radians, so do not call the
// body directly from here with this value.
void SetAngle(CInstance* instance, float degrees) {
    if (instance->m_pPhysicsObject) PhysicsBody_SetRotation(instance->m_pPhysicsObject, degrees);
}
void SetLinearVelocity(CInstance* instance, float vx, float vy) {
    if (instance->m_pPhysicsObject) instance->m_pPhysicsObject->SetLinearVelocity(vx, vy);
}
void SetAngularVelocity(CInstance* instance, float degreesPerSecond) {
    if (instance->m_pPhysicsObject) PhysicsBody_SetAngularVelocity(instance->m_pPhysicsObject, degreesPerSecond);
}
void SetDamping(CInstance* instance, bool angular, float value) {
    b2Body* body = BodyOf(instance);
    // Box2D asserts on negative or non-finite damping.
    if (body == nullptr || !std::isfinite(value) || value < 0.0f) return;
    if (angular) {
        body->SetAngularDamping(value);
    } else {
        body->SetLinearDamping(value);
    }
}
void SetSwitch(CInstance* instance, PhysicsBodySwitch which, bool on) {
    b2Body* body = BodyOf(instance);
    if (body == nullptr) return;
    switch (which) {
        case PhysicsBodySwitch::Bullet: body->SetBullet(on); break;
        case PhysicsBodySwitch::FixedRotation: body->SetFixedRotation(on); break;
        // A disabled body stays in the world but is neither simulated nor collided with until it
        // is enabled again.
        case PhysicsBodySwitch::Active: body->SetEnabled(on); break;
    }
}

// Several methods share their name with a helper above. The leading :: in their bodies is needed,
// because a plain name would find the method itself and not the helper. Helpers with names of
// their own, such as BindObjectFixture and WorldState, are called without it.
class CPhysicsProvider final : public IPhysicsProvider {
public:
    // --- worlds and bodies -------------------------------------------------------------
    CPhysicsWorld* CreateWorld(float pixelsToMetres, int32_t updateRate, float gravityX, float gravityY) override {
        return ::CreateWorld(pixelsToMetres, updateRate, gravityX, gravityY);
    }
    CPhysicsWorld* CopyWorld(CPhysicsWorld* source) override { return ::CopyWorld(source); }
    // The caller gives up the world here and must drop its pointer; a null world is harmless, as
    // delete ignores null.
    void FreeWorld(CPhysicsWorld* world) override { delete world; }
    bool Step() override { return ::Step(); }
    void InstallAssertHandler() override { Physics_InitAssertHandler(); }
    bool WorldScale(CRoom* room, float* pixelsToMetres) override { return ::WorldScale(room, pixelsToMetres); }
    void BindFixture(CRoom* room, CInstance* instance, const InstancePhysicsFixture& fixture) override {
        BindObjectFixture(room, instance, fixture);
    }
    void FreeBody(CInstance* instance) override { PhysicsObject_Free(instance); }
    PhysicsWorldState CurrentWorld(float* scale) override { return WorldState(scale); }
    bool BodyState(CInstance* instance, PhysicsBodyState* out) override { return PhysicsObject_State(instance, out); }
    void SetPosition(CInstance* instance, float x, float y) override { ::SetPosition(instance, x, y); }
    void SetAngle(CInstance* instance, float degrees) override { ::SetAngle(instance, degrees); }
    void SetLinearVelocity(CInstance* instance, float vx, float vy) override { ::SetLinearVelocity(instance, vx, vy); }
    void SetAngularVelocity(CInstance* instance, float degreesPerSecond) override {
        ::SetAngularVelocity(instance, degreesPerSecond);
    }
    void SetDamping(CInstance* instance, bool angular, float value) override { ::SetDamping(instance, angular, value); }
    void SetSwitch(CInstance* instance, PhysicsBodySwitch which, bool on) override { ::SetSwitch(instance, which, on); }
    int32_t ContactPointCount(CInstance* instance) override { return PhysicsContact_GetPointCount(instance); }
    bool ContactPoint(CInstance* instance, int32_t index, float* x, float* y) override {
        return PhysicsContact_GetPoint(instance, index, x, y);
    }
    bool ContactNormal(CInstance* instance, int32_t index, float* x, float* y) override {
        return PhysicsContact_GetNormal(instance, index, x, y);
    }

    // --- particle systems ----------------------------------------------------------------
    // A room's layer-data element: a system from its asset, ended with the room.
    void CreateElementSystem(CLayerParticleElement* element) override {
        ParticleSystem_CreateFromAsset(element->assetIndex, -1, false, element);
    }
    bool SystemFacts(int32_t index, float* x, float* y, float* angle, bool* autoDraw) override {
        const CParticleSystem* s = ParticleSystem_Get(index);
        // An unknown index returns before any output is written, so the four values are valid only
        // after true.
        if (!s) return false;
        *x = s->x;
        *y = s->y;
        *angle = s->angle;
        *autoDraw = s->autoDraw;
        return true;
    }
    void DrawSystem(int32_t index, const float world[16], uint32_t colour, float alpha) override {
        // The matrix has to be set before the draw, because ParticleSystem_Draw takes only the
        // colour and alpha and no placement.
        ParticleSystem_SetMatrix(index, world);
        ParticleSystem_Draw(index, colour, alpha);
    }
    void RoomEnd() override {
        // Particle systems take part in room changes only while the layer system is on; otherwise
        // the room end is ignored here.
        if (Layer_SystemOn()) Particle_RoomEnd();
    }
    void RoomStart() override {
        if (Layer_SystemOn()) Particle_RoomStart();
        // Outside the layer test, so effects are cleared at each room start even when the layer
        // system is off.
        Effect_Clear();
    }
    void ApplyParticleTrack(CSequenceInstance* instance, CSequenceBaseTrack* track, CSequence* sequence, float head,
                            const float world[16]) override {
        // Applying a track takes the world matrix and the head position, while drawing it takes
        // the head, colour and alpha but no matrix. Placement therefore has to reach the track
        // through this call.
        ParticleTrack_Apply(instance, track, sequence, head, world);
    }
    void DrawParticleTrack(CSequenceInstance* instance, CSequenceBaseTrack* track, CSequence* sequence, float head,
                           uint32_t colour, float alpha) override {
        ParticleTrack_Draw(instance, track, sequence, head, colour, alpha);
    }
    void FreeParticleTracks(CSequenceInstance* instance) override { ParticleTrack_FreeInstance(instance); }
};

// The single provider instance. It has static lifetime, so the pointer given to
// Physics_SetProvider stays valid while the program runs and nobody has to free it.
CPhysicsProvider g_provider;

}  // namespace

void Physics_InitAssertHandler() {}

void Physics_AssertHook(bool condition, const char* conditionText) {
    // The text goes in as an argument and not as the format, so a condition containing a percent
    // sign, such as a % b, is printed unchanged. A null text is replaced because %s must not
    // receive a null pointer.
    if (!condition) ReportError("%s %s", conditionText != nullptr ? conditionText : "", "");
}

// Returns the object itself and does not depend on Physics_Install having run.
IPhysicsProvider& Physics_EngineProvider() { return g_provider; }

void Physics_Install() {
    Physics_SetProvider(&g_provider);
}
