// Fills the lower layers' physics entries with the real world.
#include "engine/physics/physics_install.h"

#include "engine/core/error.h"
#include "engine/core/seam_fill.h"
#include "engine/datafile/general_settings.h"
#include "engine/object/frame_passes.h"
#include "engine/object/instance.h"
#include "engine/object/instance_variables.h"
#include "engine/physics/physics_box2d.h"
#include "engine/physics/physics_fixture.h"
#include "engine/physics/physics_object.h"
#include "engine/room/room.h"
#include "engine/room/room_services.h"
#include "engine/value/gc.h"
#include "engine/value/instance.h"

namespace {

CPhysicsWorld* CreateWorld(float scale, int32_t rate, float gx, float gy) {
    auto* world = new CPhysicsWorld(scale, rate);
    world->SetGravity(gx, gy);
    return world;
}
CPhysicsWorld* CopyWorld(CPhysicsWorld* source) { return source ? CPhysicsWorld::CopyFrom(*source) : nullptr; }
void FreeWorld(CPhysicsWorld* world) { delete world; }

void RemovePhysics(ZMObjectBase* object) {
    if (object != nullptr && object->m_kind == OBJECT_KIND_INSTANCE) PhysicsObject_Free(static_cast<CInstance*>(object));
}
void DestroyBody(CInstance* instance) { PhysicsObject_Free(instance); }

bool Step() {
    CPhysicsWorld* world = Physics_CurrentWorld();
    if (world == nullptr) return false;
    bool anyPath = false;
    for (CInstance* i = Room_Current()->activeInstances.head; i != nullptr && !anyPath; i = i->m_pRoomNext) {
        anyPath = i->m_pPathAndTimeline != nullptr && i->m_pPathAndTimeline->pathIndex >= 0;
    }
    world->Step(Physics_GameSpeed(), anyPath);
    return true;
}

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
    CPhysicsFixture* d = PhysicsFixture_Create();
    bool shaped = false;
    if (f.shape == 0) {
        shaped = d->SetCircleShape(f.radius);
    } else {
        d->SetPolygonShape();
        for (int32_t i = 0; i < f.pointCount; ++i) d->AddPoint(f.points[2 * i], f.points[2 * i + 1]);
        shaped = true;
    }
    if (shaped) {
        d->m_def->density = std::isfinite(f.density) && f.density > 0.0f ? f.density : 0.0f;
        d->m_def->restitution = std::isfinite(f.restitution) ? f.restitution : 0.0f;
        d->m_def->friction = std::isfinite(f.friction) && f.friction > 0.0f ? f.friction : 0.0f;
        d->m_def->filter.groupIndex = static_cast<int16>(f.group);
        d->m_def->isSensor = f.sensor;
        d->m_linearDamping = std::isfinite(f.linearDamping) && f.linearDamping > 0.0f ? f.linearDamping : 0.0f;
        d->m_angularDamping = std::isfinite(f.angularDamping) && f.angularDamping > 0.0f ? f.angularDamping : 0.0f;
        d->m_awake = f.awake;
        d->m_kinematic = f.kinematic;
        world->BindFixture(d, instance, f.offsetX, f.offsetY, true);
    }
    PhysicsFixture_Delete(d->m_id);
}

PhysicsWorldState WorldState(float* scale) {
    CRoom* room = Room_Current();
    if (room == nullptr) return PhysicsWorldState::NoRoom;
    if (room->physicsWorld == nullptr) return PhysicsWorldState::NoWorld;
    *scale = room->physicsWorld->m_scale;
    return PhysicsWorldState::Ready;
}

b2Body* BodyOf(CInstance* instance) {
    return instance->m_pPhysicsObject ? instance->m_pPhysicsObject->m_body : nullptr;
}

void SetPosition(CInstance* instance, float x, float y) {
    if (instance->m_pPhysicsObject) instance->m_pPhysicsObject->SetPosition(x, y);
}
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
        case PhysicsBodySwitch::Active: body->SetEnabled(on); break;
    }
}

}  // namespace

void Physics_InitAssertHandler() {}

void Physics_AssertHook(bool condition, const char* conditionText) {
    if (!condition) ReportError("%s %s", conditionText != nullptr ? conditionText : "", "");
}

void Physics_Install() {
    RoomServices& room = Room_Services();
    Seam_SetIfEmpty(room.createPhysicsWorld, CreateWorld);
    Seam_SetIfEmpty(room.copyPhysicsWorld, CopyWorld);
    Seam_SetIfEmpty(room.freePhysicsWorld, FreeWorld);
    Seam_SetIfEmpty(GC_Services().removePhysics, RemovePhysics);
    Seam_SetIfEmpty(FramePass_Services().physicsStep, Step);
    InstanceAssetServices& instance = Instance_AssetServices();
    Seam_SetIfEmpty(instance.physicsWorldScale, WorldScale);
    Seam_SetIfEmpty(instance.bindFixture, BindObjectFixture);
    Seam_SetIfEmpty(instance.destroyPhysicsBody, DestroyBody);
    InstanceVariableServices& variables = InstanceVariable_Services();
    Seam_SetIfEmpty(variables.physicsWorld, WorldState);
    Seam_SetIfEmpty(variables.physicsBody, PhysicsObject_State);
    Seam_SetIfEmpty(variables.physicsSetPosition, SetPosition);
    Seam_SetIfEmpty(variables.physicsSetAngle, SetAngle);
    Seam_SetIfEmpty(variables.physicsSetLinearVelocity, SetLinearVelocity);
    Seam_SetIfEmpty(variables.physicsSetAngularVelocity, SetAngularVelocity);
    Seam_SetIfEmpty(variables.physicsSetDamping, SetDamping);
    Seam_SetIfEmpty(variables.physicsSetSwitch, SetSwitch);
    Seam_SetIfEmpty(variables.contactPointCount, PhysicsContact_GetPointCount);
    Seam_SetIfEmpty(variables.contactPoint, PhysicsContact_GetPoint);
    Seam_SetIfEmpty(variables.contactNormal, PhysicsContact_GetNormal);
    Seam_SetIfEmpty(GeneralSettings_Services().installPhysicsAssertHandler, Physics_InitAssertHandler);
}
