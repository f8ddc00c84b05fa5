// Friction and gravity, the velocity builtins (motion_add, motion_set,
// move_towards_point) and the position builtins that need no collision test
// (move_snap, move_wrap), and the registration of every motion builtin.
#include "engine/object/motion.h"

#include <cmath>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/code/game_variables.h"
#include "engine/core/error.h"
#include "engine/object/frame_passes.h"
#include "engine/object/instance.h"
#include "engine/object/instance_lists.h"
#include "engine/object/motion_internal.h"
#include "engine/value/value.h"

namespace {

// Changes an instance's velocity, which is stored in two forms that must agree: horizontal and
// vertical speed, and speed with direction. Code that writes one form directly calls
// Instance_ComputeHVSpeed or Instance_ComputeSpeedDirection straight after, to rebuild the other.
// The builtins read their arguments, resolve self to an instance and hand over to the Motion_
// workers. Angles are in degrees and y grows downwards, which is why the sine term is subtracted
// from the vertical speed.
constexpr float kPi = 3.1415927f;

BUILTIN(F_MotionAdd) {
    const float direction = Arg_GetFloat(args, 0), speed = Arg_GetFloat(args, 1);
    if (CInstance* instance = Motion_SelfInstance(self)) Motion_Add(instance, direction, speed);
}

BUILTIN(F_MotionSet) {
    const float direction = Arg_GetFloat(args, 0), speed = Arg_GetFloat(args, 1);
    if (CInstance* instance = Motion_SelfInstance(self)) Motion_Set(instance, direction, speed);
}

BUILTIN(F_MoveTowardsPoint) {
    const float x = Arg_GetFloat(args, 0), y = Arg_GetFloat(args, 1), speed = Arg_GetFloat(args, 2);
    if (CInstance* instance = Motion_SelfInstance(self)) Motion_TowardsPoint(instance, x, y, speed);
}

BUILTIN(F_MoveSnap) {
    const float hsnap = Arg_GetFloat(args, 0), vsnap = Arg_GetFloat(args, 1);
    // Reports an error when self is not an instance, where the other builtins here do nothing.
    if (CInstance* instance = Motion_RequireInstance(self, "current self is not an instance")) {
        Motion_Snap(instance, hsnap, vsnap);
    }
}

BUILTIN(F_MoveWrap) {
    const bool horizontal = Arg_GetBool(args, 0), vertical = Arg_GetBool(args, 1);
    const float margin = Arg_GetFloat(args, 2);
    if (CInstance* instance = Motion_SelfInstance(self)) Motion_Wrap(instance, horizontal, vertical, margin);
}

}  // namespace

CInstance* Motion_SelfInstance(ZMObjectBase* self) {
    return self && self->m_kind == OBJECT_KIND_INSTANCE ? static_cast<CInstance*>(self) : nullptr;
}

CInstance* Motion_RequireInstance(ZMObjectBase* self, const char* message) {
    CInstance* instance = Motion_SelfInstance(self);
    if (!instance) ReportError("%s", message);
    return instance;
}

void Instance_ApplyFrictionGravity(CInstance* instance) {
    const float friction = instance->m_friction, speed = instance->m_speed;
    if (friction != 0.0f && speed != 0.0f) {
        // Friction pulls towards zero from either sign: speed 3 with friction 0.5 gives 2.5, while
        // -0.3 gives 0.2, a changed sign, so the speed becomes 0.
        const float slowed = speed > 0.0f ? speed - friction : speed + friction;
        // Crossing zero (or landing on it) stops the instance.
        const bool crossed = slowed == 0.0f || (slowed > 0.0f) != (speed > 0.0f);
        instance->m_speed = crossed ? 0.0f : slowed;
        // Has to come before gravity, which adds to the horizontal and vertical speeds and would
        // otherwise start from the values before friction.
        Instance_ComputeHVSpeed(instance);
    }
    if (instance->m_gravity != 0.0f) {
        // Gravity 0.5 at direction 270 has a sine of -1, so the vertical speed grows by 0.5 and
        // the instance accelerates down the screen.
        const float g = instance->m_gravityDirection * kPi / 180.0f;
        instance->m_hspeed = instance->m_hspeed + std::cos(g) * instance->m_gravity;
        instance->m_vspeed = instance->m_vspeed - std::sin(g) * instance->m_gravity;
        Instance_ComputeSpeedDirection(instance);
    }
}

void Motion_Add(CInstance* instance, float direction, float speed) {
    const float d = direction * kPi / 180.0f;
    instance->m_hspeed = instance->m_hspeed + std::cos(d) * speed;
    instance->m_vspeed = instance->m_vspeed - std::sin(d) * speed;
    Instance_ComputeSpeedDirection(instance);
}

void Motion_Set(CInstance* instance, float direction, float speed) {
    // fmod keeps the sign of its input, so -90 stays -90 and needs the turn added to become 270;
    // 450 becomes 90 directly.
    float d = std::fmod(direction, 360.0f);
    if (d < 0.0f) d += 360.0f;
    instance->m_direction = d;
    // Turns the old speed into the new direction first; the requested speed is applied after that.
    Instance_ComputeHVSpeed(instance);
    Instance_SetSpeed(instance, speed);
}

void Motion_TowardsPoint(CInstance* instance, float x, float y, float speed) {
    // The offset to the point serves as a temporary velocity that supplies the direction. From
    // (10, 10) to (13, 14) it is (3, 4), of length 5, which the last call replaces with the
    // requested speed.
    Instance_SetHSpeed(instance, x - instance->m_x);
    Instance_SetVSpeed(instance, y - instance->m_y);
    Instance_SetSpeed(instance, speed);
}

void Motion_Snap(CInstance* instance, float hsnap, float vsnap) {
    float x = instance->m_x, y = instance->m_y;
    // A snap of zero or less leaves its axis alone. With a snap of 16, x = 37 goes to 32; halfway
    // values go to the even multiple under the default rounding mode, so 40 also gives 32.
    if (hsnap > 0.0f) x = std::nearbyint(x / hsnap) * hsnap;
    if (vsnap > 0.0f) y = std::nearbyint(y / vsnap) * vsnap;
    Instance_SetPosition(instance, x, y);
}

void Motion_Wrap(CInstance* instance, bool horizontal, bool vertical, float margin) {
    const LegacyRoomFields* room = InstanceLists_CurrentRoom().fields;
    if (!room) return;
    const float w = static_cast<float>(room->width), h = static_cast<float>(room->height);
    if (horizontal) {
        // In a room 640 wide with margin 16, x = -20 becomes 652: the overshoot of 4 is kept
        // inside the right limit of 656, so the next test does not send it back. One call wraps an
        // axis by one span at most.
        if (instance->m_x < -margin) Instance_SetPosition(instance, instance->m_x + w + 2.0f * margin, instance->m_y);
        if (instance->m_x > w + margin) Instance_SetPosition(instance, instance->m_x - w - 2.0f * margin, instance->m_y);
    }
    if (vertical) {
        if (instance->m_y < -margin) Instance_SetPosition(instance, instance->m_x, instance->m_y + h + 2.0f * margin);
        if (instance->m_y > h + margin) Instance_SetPosition(instance, instance->m_x, instance->m_y - h - 2.0f * margin);
    }
}

void Motion_RegisterBuiltins() {
    // The order of the game category: moves, then motion_set and motion_add.
    static const BuiltinEntry kEntries[] = {
        {"move_random", F_MoveRandom, 2},
        {"move_snap", F_MoveSnap, 2},
        {"move_towards_point", F_MoveTowardsPoint, 3},
        {"move_contact_solid", F_MoveContactSolid, 2},
        {"move_contact_all", F_MoveContactAll, 2},
        {"move_outside_solid", F_MoveOutsideSolid, 2},
        {"move_outside_all", F_MoveOutsideAll, 2},
        {"move_and_collide", F_MoveAndCollide, 5},
        {"move_bounce_solid", F_MoveBounceSolid, 1},
        {"move_bounce_all", F_MoveBounceAll, 1},
        {"move_wrap", F_MoveWrap, 3},
        {"motion_set", F_MotionSet, 2},
        {"motion_add", F_MotionAdd, 2},
    };
    RegisterBuiltins(kEntries);
}
