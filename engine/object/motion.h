// Built-in motion: the friction and gravity half of the per-frame motion step
// and the motion builtins (motion_add, motion_set, move_towards_point, the
// contact, outside and bounce moves, snapping, random placement, wrapping and
// move_and_collide).
//
// All motion arithmetic is 32-bit float with pi as 3.1415927; positions are
// written through Instance_SetPosition so the bounding box and the collision
// tree follow every move. Main thread only, inside the frame lock.
#pragma once

#include <cstdint>

class CInstance;

// Friction on speed (never through zero), then gravity along
// gravity_direction, each recomputing the other form of the velocity.
void Instance_ApplyFrictionGravity(CInstance* instance);

// Workers of the builtins (the instance is an instance; nothing is checked).
void Motion_Add(CInstance* instance, float direction, float speed);
void Motion_Set(CInstance* instance, float direction, float speed);
void Motion_TowardsPoint(CInstance* instance, float x, float y, float speed);
// Unit steps along the direction: up to a contact, or out of whatever the
// instance overlaps. maxDistance <= 0 allows 1000 steps.
void Motion_Contact(CInstance* instance, float direction, float maxDistance, bool solidOnly);
void Motion_Outside(CInstance* instance, float direction, float maxDistance, bool solidOnly);
void Motion_Bounce(CInstance* instance, bool advanced, bool solidOnly);
void Motion_Snap(CInstance* instance, float hsnap, float vsnap);
void Motion_Random(CInstance* instance, int32_t hsnap, int32_t vsnap);
void Motion_Wrap(CInstance* instance, bool horizontal, bool vertical, float margin);

// motion_*, move_* and move_and_collide.
void Motion_RegisterBuiltins();
