// Builtin variables of instances: the 90 entries that
// BuiltinVariable_RegisterInstance puts first in the builtin-variable table
// (position, motion, image, bounding box, paths, timelines, physics, layers,
// sequences, and five game-wide values registered among them).
//
// Getters and setters work on CInstance fields and call the instance
// operations, the collision tree and the frame passes directly. What belongs
// to the layers above the objects goes through their providers: sprites
// through SpriteFacts_Provider(), the device through GraphicsFacts_Provider(),
// the events' data through Sequence_Provider() and Skeleton_Provider(), the
// depth list and layers through Room_Provider(), physics through
// Physics_Provider().
// Given a self that is not an instance, an instance variable reads and
// writes the name as an ordinary member of that object.
#pragma once

#include <cstdint>

class CInstance;

// Flags-word bit 10: the instance is on a layer.
constexpr uint32_t INSTANCE_FLAG_ON_LAYER = 1u << 10;

constexpr int32_t kInstanceVariableCount = 90;

// Registers the instance variables (the first entries of the table).
void BuiltinVariable_RegisterInstance();

