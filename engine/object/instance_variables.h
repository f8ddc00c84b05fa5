// Builtin variables of instances: the 90 entries that
// BuiltinVariable_RegisterInstance puts first in the builtin-variable table
// (position, motion, image, bounding box, paths, timelines, physics, layers,
// sequences, and five game-wide values registered among them).
//
// Getters and setters work on CInstance fields and call the instance
// operations, the collision tree and the frame passes directly. What belongs
// to the layers above the objects (sprites, depth list, graphics, layers,
// skeleton events) goes through InstanceVariable_Services(), and physics
// through Physics_Provider(); a null entry keeps the minimal behaviour noted
// beside it. Given a self that is not an instance, an instance variable reads
// and writes the name as an ordinary member of that object.
#pragma once

#include <cstdint>

class CInstance;

// Flags-word bit 10: the instance is on a layer.
constexpr uint32_t INSTANCE_FLAG_ON_LAYER = 1u << 10;

constexpr int32_t kInstanceVariableCount = 90;

struct SpriteMetrics {
    int32_t width, height, xOrigin, yOrigin;
};

// The layers above the objects, as the instance variables reach them. Filled
// once at start-up by InstanceVariable_Install (engine/host); displayAAMask
// stays null until the device reports its multisample counts.
struct InstanceVariableServices {
    // --- frame module ------------------------------------------------------------
    // Appends to the depth-change list unless already there (null: nothing).
    void (*queueDepthChange)(CInstance* instance) = nullptr;
    // Microseconds between the last two frame steps (null: 0).
    int64_t (*frameDelta)() = nullptr;

    // --- assets, graphics, events -----------------------------------------------
    // Sprite size and origin; false when the sprite does not exist (null: none does).
    bool (*spriteMetrics)(int32_t sprite, SpriteMetrics* out) = nullptr;
    // Number of sprite slots, for reference checks (null: not checked).
    int32_t (*spriteCount)() = nullptr;
    // Map index of the event data being delivered (null: -1).
    int32_t (*eventDataMap)() = nullptr;
    // Multisample counts the device supports as 2|4|8|16 (null: 0).
    int32_t (*displayAAMask)() = nullptr;

    // --- layers ------------------------------------------------------------------------
    // True when the id names a layer of the current room that was not made
    // automatically for a depth (null: false).
    bool (*layerIsStatic)(int32_t layerId) = nullptr;
    // Layer_RemoveInstance on the current room (null: nothing).
    void (*removeFromLayer)(CInstance* instance) = nullptr;
    // Layer_Find then Layer_AddInstanceToLayer; false when there is no such
    // layer (null: false).
    bool (*addToLayer)(CInstance* instance, int32_t layerId) = nullptr;
};
InstanceVariableServices& InstanceVariable_Services();
