// Builtin variables of instances: the 90 entries that
// BuiltinVariable_RegisterInstance puts first in the builtin-variable table
// (position, motion, image, bounding box, paths, timelines, physics, layers,
// sequences, and five game-wide values registered among them).
//
// Getters and setters work on CInstance fields. What belongs to subsystems
// built elsewhere (instance operations, sprites, collision tree, depth
// list, physics, layers, asynchronous events) goes through
// InstanceVariable_Services(); a null entry keeps the minimal behaviour noted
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

// Snapshot of an instance's physics body (metres, radians, seconds).
struct PhysicsBodyState {
    float angle, x, y;                  // body angle and position
    float angularVelocity, vx, vy;      // radians per second, metres per second
    float angularDamping, linearDamping;
    bool bullet, fixedRotation, active, awake;
    int32_t type;                       // 0 static, 1 kinematic, 2 dynamic
    float mass, inertia;                // inertia about the centre of mass
    float localCentreX, localCentreY;   // centre of mass in body coordinates
    float worldCentreX, worldCentreY;   // centre of mass in world coordinates
    float previousX, previousY;         // the physics object's previous position
};
constexpr int32_t PHYSICS_BODY_STATIC = 0;
constexpr int32_t PHYSICS_BODY_KINEMATIC = 1;
constexpr int32_t PHYSICS_BODY_DYNAMIC = 2;

// The current room's physics world as the variables see it.
enum class PhysicsWorldState { NoRoom, NoWorld, Ready };

enum class PhysicsBodySwitch { Bullet, FixedRotation, Active };

struct InstanceVariableServices {
    // --- instance operations (objects subsystem) --------------------------------
    // x, y := the values; bounding box out of date; queueCollisionUpdate.
    void (*setPosition)(CInstance* instance, float x, float y) = nullptr;
    // The component; speed and direction recomputed from hspeed and vspeed.
    void (*setHSpeed)(CInstance* instance, float value) = nullptr;
    void (*setVSpeed)(CInstance* instance, float value) = nullptr;
    // Direction wrapped into 0..360 / speed; hspeed and vspeed recomputed.
    void (*setDirection)(CInstance* instance, float value) = nullptr;
    void (*setSpeed)(CInstance* instance, float value) = nullptr;
    // The field, updateSimpleDrawFlag, bounding box out of date.
    void (*setImageXScale)(CInstance* instance, float value) = nullptr;
    void (*setImageYScale)(CInstance* instance, float value) = nullptr;
    void (*setImageAngle)(CInstance* instance, float value) = nullptr;
    // Null: nothing (the record keeps no simple-draw flag yet).
    void (*updateSimpleDrawFlag)(CInstance* instance) = nullptr;
    // The field; bounding box out of date (the skeleton and image-index
    // adjustments belong to the objects subsystem).
    void (*setSpriteIndex)(CInstance* instance, int32_t sprite) = nullptr;
    void (*setMaskIndex)(CInstance* instance, int32_t sprite) = nullptr;
    // Null: the image_index field / the sprite's frame count (0 without one).
    float (*getImageIndex)(CInstance* instance) = nullptr;
    float (*getImageNumber)(CInstance* instance) = nullptr;

    // --- collision tree and bounding box ----------------------------------------
    void (*queueCollisionUpdate)(CInstance* instance) = nullptr;  // nothing
    void (*removeFromCollisionTree)(CInstance* instance) = nullptr;  // nothing
    bool (*objectTakesCollisions)(CInstance* instance) = nullptr;  // false
    bool (*collisionTreeHoldsAll)() = nullptr;                     // false
    // Recomputes the box and clears the out-of-date bit (null: only clears it).
    void (*computeBoundingBox)(CInstance* instance, bool updateTree) = nullptr;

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
    // Map index of the asynchronous event / event data being delivered (null: -1).
    int32_t (*asyncLoadMap)() = nullptr;
    int32_t (*eventDataMap)() = nullptr;
    // Multisample counts the device supports as 2|4|8|16 (null: 0).
    int32_t (*displayAAMask)() = nullptr;

    // --- physics -------------------------------------------------------------------
    // The current room's physics world and its scale in metres per room unit
    // (null: no room).
    PhysicsWorldState (*physicsWorld)(float* scale) = nullptr;
    // Body snapshot of an instance with a physics object (null: false).
    bool (*physicsBody)(CInstance* instance, PhysicsBodyState* out) = nullptr;
    // CPhysicsObject operations (null: nothing).
    void (*physicsSetPosition)(CInstance* instance, float x, float y) = nullptr;
    void (*physicsSetAngle)(CInstance* instance, float degrees) = nullptr;
    void (*physicsSetLinearVelocity)(CInstance* instance, float vx, float vy) = nullptr;
    void (*physicsSetAngularVelocity)(CInstance* instance, float degreesPerSecond) = nullptr;
    void (*physicsSetDamping)(CInstance* instance, bool angular, float value) = nullptr;
    void (*physicsSetSwitch)(CInstance* instance, PhysicsBodySwitch which, bool on) = nullptr;
    // Contacts of the collision being handled for the instance (null: none).
    int32_t (*contactPointCount)(CInstance* instance) = nullptr;
    bool (*contactPoint)(CInstance* instance, int32_t index, float* x, float* y) = nullptr;
    bool (*contactNormal)(CInstance* instance, int32_t index, float* x, float* y) = nullptr;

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
