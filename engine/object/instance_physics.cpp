// The physics fixture a physics object gives each of its instances: the
// object's shape points scaled into metres by the instance's image scale.
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/code/sprite_facts_provider.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/value/gc_unlinked.h"
#include "engine/value/physics_provider.h"

namespace {

// Turns an object's shape points into a physics fixture for one of its instances and hands it to
// the physics provider. Rebuilding first frees the body the instance already has, then creates a
// new one if its object still uses physics. Creation works through a chain of checks, and a failed
// check leaves the instance without a fixture; only bad shape data is reported.
const char* ObjectNameOf(const CObject* object) { return object->m_name ? object->m_name : ""; }

void ReportShapeError(const char* format, const CObject* object) {
    char text[512];
    std::snprintf(text, sizeof text, format, ObjectNameOf(object));
    ReportErrorText(text);
}

}  // namespace

// Does not look for an existing body, so a caller replacing one goes through
// Instance_RebuildPhysics.
void Instance_CreatePhysicsFixture(CInstance* instance, CRoom* room) {
    const CObject* object = instance->m_pObject;
    if (!object || !object->m_usesPhysics || !room) return;
    InstanceSpriteInfo info;
    // The sprite facts themselves are not used here; the look-up only makes an existing sprite a
    // condition for having a fixture.
    if (!SpriteFacts_Provider().SpriteInfo(instance->m_spriteIndex, &info)) return;
    float scale = 0.0f;
    if (!Physics_Provider().WorldScale(room, &scale)) return;
    const int32_t count = object->m_physicsPointCount;
    const float* points = object->m_physicsPoints;
    if (count < 1 || !points) {
        DebugConsole->Output("Physics data with no vertices found, ignoring\n");
        return;
    }
    const float xs = instance->m_imageXScale, ys = instance->m_imageYScale;
    InstancePhysicsFixture fixture;
    fixture.shape = object->m_physicsShape;
    std::vector<float> scaled;
    if (fixture.shape == OBJECT_PHYSICS_CIRCLE) {
        // A circle takes two points: the first gives the offset and the x of the second gives the
        // radius.
        if (count < 2) {
            ReportShapeError("Corrupt shape data for %s\n", object);
            return;
        }
        // A circle has a single radius, so both axes must share one scale, sign included: scales 2
        // and -2 differ by 4 and are refused.
        if (!(std::fabs(xs - ys) < 0.0001f)) {
            ReportShapeError("Image scale for physics object using circle collision should not vary across axes: %s\n",
                             object);
            return;
        }
        fixture.radius = scale * points[2] * xs;
        fixture.offsetX = -points[0] * xs;
        fixture.offsetY = -points[1] * xs;
    } else if (fixture.shape == OBJECT_PHYSICS_BOX || fixture.shape == OBJECT_PHYSICS_POLYGON) {
        // A mirrored shape keeps its winding.
        const bool mirrored = xs * ys < 0.0f;
        scaled.reserve(static_cast<size_t>(count) * 2);
        for (int32_t i = 0; i < count; ++i) {
            // Scaling by a negative product reverses the winding, so the points are read backwards
            // to restore it. With 4 points, i = 0 reads point 3. Scales of -1 and -1 multiply to 1
            // and keep the order, since two mirrorings cancel out.
            const int32_t p = mirrored ? count - 1 - i : i;
            scaled.push_back(scale * points[2 * p] * xs);
            scaled.push_back(scale * points[2 * p + 1] * ys);
        }
        // The fixture borrows this buffer, which is freed when the function returns.
        fixture.points = scaled.data();
        fixture.pointCount = count;
    }
    fixture.linearDamping = object->m_physicsLinearDamping;
    fixture.angularDamping = object->m_physicsAngularDamping;
    fixture.sensor = object->m_physicsSensor;
    fixture.group = object->m_physicsGroup;
    fixture.density = object->m_physicsDensity;
    fixture.restitution = object->m_physicsRestitution;
    fixture.friction = object->m_physicsFriction;
    fixture.awake = object->m_physicsAwake;
    fixture.kinematic = object->m_physicsKinematic;
    GC_NoteLinked(instance);
    Physics_Provider().BindFixture(room, instance, fixture);
}

void Instance_RebuildPhysics(CInstance* instance, CRoom* room) {
    if (instance->m_pPhysicsObject) {
        Physics_Provider().FreeBody(instance);
        // Cleared before the creation below, which can return early and would otherwise leave a
        // pointer to the freed body.
        instance->m_pPhysicsObject = nullptr;
    }
    if (instance->m_pObject && instance->m_pObject->m_usesPhysics) Instance_CreatePhysicsFixture(instance, room);
}
