// The collision tree: the spatial index of the boxes of the instances that
// can take part in collisions, kept current lazily through a queue of
// instances whose boxes changed, and the collision-check list the collision
// pass consumes. Also the bounding-box computation every box reader uses.
//
// Conventions
// - Main thread only; no locks, no errors reported.
// - The index is an R-tree (engine/object/rtree.h) over the normalised boxes;
//   an instance carries INSTANCE_FLAG_IN_COLLISION_TREE exactly while it has
//   an entry. An entry keeps the box it was entered with until the next
//   update; removals look under that box, then through the whole tree.
// - The queue and the check list are intrusive (the instance's first and
//   second list links): membership tests and removal are constant time, and
//   both are processed from the most recently added member.
// - Sprites reach this file through Mask_Provider() (mask_provider.h); its
//   null object means "no sprite exists". A nine-slice box comes from the
//   sprite through NineSliceBox. A skeleton mask is posed and tested through
//   the provider's skeleton members.
#pragma once

#include <cstddef>
#include <cstdint>

class CInstance;
class CObject;
struct CSkeletonInstance;

struct CollisionBox {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// Collision kinds of a sprite; any other value is an axis-aligned rectangle.
constexpr int32_t COLLISION_KIND_PRECISE = 1;
constexpr int32_t COLLISION_KIND_ROTATED_RECT = 2;
constexpr int32_t COLLISION_KIND_SKELETON = 3;

// The collision sprite's mask facts (mask_index when 0 or more, else sprite_index).
struct CollisionSpriteMask {
    int32_t frameCount = 0;  // 0: the sprite collides with nothing
    int32_t xOrigin = 0, yOrigin = 0;
    float maskLeft = 0, maskTop = 0, maskRight = 0, maskBottom = 0;  // right, bottom inclusive
    int32_t collisionKind = 0;  // COLLISION_KIND_*
    int32_t width = 0, height = 0;  // image (and mask bitmap) size in pixels
    bool nineSlice = false;         // an enabled nine-slice: boxes come from nineSliceBox
};

// One frame's collision mask bitmap: rows of (width + 7) / 8 bytes, pixel
// (c, r) is bit 7 - (c % 8) of byte r * stride + c / 8. `bits` null: the frame
// has no bitmap and every pixel counts as set. `size` is the byte count behind
// `bits`; a bit beyond it reads as clear.
struct CollisionFrameMask {
    const uint8_t* bits = nullptr;
    size_t size = 0;
};

// How a collision skeleton is posed: the frame, the instance's position,
// scales and angle (degrees), and the sprite whose frame rate turns frames
// into animation time (-1: none, the game speed).
struct CollisionSkeletonPose {
    float frame = 0, x = 0, y = 0, xscale = 1, yscale = 1, angle = 0;
    int32_t sprite = -1;
};


// Destroys the index, makes an empty one and empties both lists.
void CollisionTree_Reset();
// Computes the box (entering the instance when eligible) and adds it to the
// collision-check list.
void CollisionTree_AddInstance(CInstance* instance);
// Re-enters an eligible instance with its current box.
void CollisionTree_UpdateInstance(CInstance* instance, const CollisionBox& oldBox);
// Takes the instance out of the index and off both lists.
void CollisionTree_RemoveInstance(CInstance* instance);
// Refreshes every queued live instance and empties the queue.
void CollisionTree_Flush();
// A new index from the current room's active instances.
void CollisionTree_Rebuild(bool clearQueried);
// The first query against `all` sets it; while set every instance is eligible.
bool CollisionTree_HoldsAll();
void CollisionTree_SetHoldsAll(bool on);

// The rollback game's managed instances: include them in (or exclude them
// from) lazy entries and rebuilds, then rebuild with the queried marks cleared.
void CollisionTree_IncludeManaged();
void CollisionTree_ExcludeManaged();
// Flags that keep an instance out of lazy entries and rebuilds.
uint32_t CollisionTree_ExclusionMask();

// How a query finds its candidates. `target` is an object index, an instance
// id (100000 or more) or -3 (all); *outObject gets the object for an object
// index (null when none). Entering the target's instances on first use keeps
// them in the tree from then on.
constexpr int32_t COLLISION_QUERY_TREE = 1;
constexpr int32_t COLLISION_QUERY_WALK_LISTS = 2;
constexpr int32_t COLLISION_QUERY_NONE = -1;
int32_t CollisionTree_PrepareQuery(int32_t target, CObject** outObject);
// The same for a target object already looked up, which has instances (its
// descendants' counted) and is not walked for a rollback.
int32_t CollisionTree_PrepareObjectQuery(CObject* object);

// Queues the instance for a tree update (front of the queue) and puts it on
// the collision-check list; nothing when neither its object takes part in
// collisions nor it is solid.
void Instance_QueueCollisionUpdate(CInstance* instance);
// Front of the collision-check list when its object has collision events.
void Instance_AddToCollisionCheck(CInstance* instance);
// True when the instance's object takes part in collisions (flag 0x8 or 0x20).
bool Instance_ObjectTakesCollisions(const CInstance* instance);

// Recomputes the box and the precise flag, clears bbox dirty; with
// updateTree re-enters the instance in the index.
void Compute_BoundingBox(CInstance* instance, bool updateTree);

// Entries whose boxes overlap the given one (edges touching count), in tree
// order, until the visitor returns false; the number met. The entries are
// gathered before the first visit, so a visitor may change the tree.
uint32_t CollisionTree_Search(const CollisionBox& box, bool (*visit)(CInstance* instance, void* context),
                              void* context);
int32_t CollisionTree_EntryCount();
// Queue and check-list membership and sizes (tests, the collision pass).
bool CollisionTree_IsQueued(const CInstance* instance);
bool CollisionTree_IsOnCheckList(const CInstance* instance);
int32_t CollisionTree_QueueLength();
// The check list from the most recent member: first, and the one after.
CInstance* CollisionTree_CheckListFirst();
CInstance* CollisionTree_CheckListNext(const CInstance* instance);
// The collision pass: whether an index exists (made by a reset, a rebuild or
// the first entry), and taking one instance off the check list alone.
bool CollisionTree_Exists();
void CollisionTree_TakeOffCheckList(CInstance* instance);
