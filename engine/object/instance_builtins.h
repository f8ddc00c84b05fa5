// The instance builtins: creating, copying, changing, destroying, finding,
// counting and (de)activating instances, with the workers they share with
// the collision queries (box distance, point in triangle, ids into a list).
//
// Conventions
// - Main thread only, inside the frame lock; everything works on the
//   current room. Errors go through ReportError and the builtin goes on with
//   its default result.
// - Targets: -1 self, -2 other, -3 all, 100000 or more an instance id, any
//   other value an object index (the object and its descendants).
// - Builtins that return an instance return an instance reference; noone is
//   the number -4.
#pragma once

#include <cstdint>
#include <vector>

class CInstance;
class ZMObjectBase;
struct RValue;

// --- creation -------------------------------------------------------------------------
// A new instance of `object` in the current room, with Pre-Create, the
// struct's variables (may be null) and Create run; null when there is no room,
// no such object or (on a layer) no such layer. `owner` (a sequence instance,
// may be null) marks it as made by a sequence.
CInstance* Instance_CreateAtDepth(int32_t object, float x, float y, int32_t depth, ZMObjectBase* owner,
                                  ZMObjectBase* variables);
CInstance* Instance_CreateOnLayerId(int32_t object, float x, float y, int32_t layerId, ZMObjectBase* owner,
                                    ZMObjectBase* variables);
CInstance* Instance_CreateOnLayerName(int32_t object, float x, float y, const char* layerName,
                                      ZMObjectBase* owner, ZMObjectBase* variables);

// --- finding and counting ------------------------------------------------------------
// The live instance of the target nearest to / furthest from the point; ties
// keep the first met. Null for an instance id, self, other or no candidate.
CInstance* Instance_Nearest(float x, float y, int32_t target);
CInstance* Instance_Furthest(float x, float y, int32_t target);
// Live instances of the target, counting at once those changed into the
// object or reactivated during this frame.
int32_t Instance_Number(int32_t target);

// --- at a point ------------------------------------------------------------------------
void Instance_PositionChange(float x, float y, int32_t object, bool runEvents);
void Instance_PositionDestroy(float x, float y);

// --- activation snapshots -----------------------------------------------------------------
// The live instances of the room's active list (and those reactivated this
// frame), or the deactivated ones (and those deactivated this frame). Cached
// between calls; rebuilt when activation or destruction changed, or when the
// room or its lists changed. A visitor forces a rebuild and sees each
// instance as it is added.
using InstanceVisitor = void (*)(CInstance* instance, void* context);
const std::vector<CInstance*>& Instance_GetActiveSnapshot(InstanceVisitor visitor, void* context);
const std::vector<CInstance*>& Instance_GetDeactivatedSnapshot(InstanceVisitor visitor, void* context);

// --- shared with the collision queries ---------------------------------------------------
// Distance between the boxes of a and b (0 when they overlap or touch);
// 1000000 when a is null, is b or is not live.
float Instance_BoxDistance(CInstance* a, CInstance* b);
bool Point_InTriangle(float px, float py, float x1, float y1, float x2, float y2, float x3, float y3);
// An id with its squared distance from a point; the order of the ordered
// _list queries (ascending distance).
struct InstanceDistance {
    int32_t id;
    float distance;
};
int Instance_CompareDistance(const InstanceDistance& a, const InstanceDistance& b);
// Appends references to the found instances (null entries give id -1) to a
// ds_list through DS_Provider().ListAppend: in found order, or by
// distance from (x, y) when ordered.
void Instance_AppendIdsToList(const std::vector<CInstance*>& found, int32_t list, float x, float y, bool ordered);

// --- called directly by compiled code ----------------------------------------------------
void F_InstanceDestroy(ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
bool F_InstanceExists(ZMObjectBase* self, ZMObjectBase* other, int32_t target);
void F_InstanceActivateObject(ZMObjectBase* self, ZMObjectBase* other, int32_t target);

// Registers the instance_*, position_change, position_destroy and transition_*
// builtins.
void Instance_RegisterBuiltins();
