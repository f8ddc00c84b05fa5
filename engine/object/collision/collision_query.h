// Collision and placement queries: which instances of a target collide with
// a shape, or with an instance placed elsewhere. They choose between the
// collision tree and the instance lists (CollisionTree_PrepareQuery) and run
// the tests of collision_test.h. The builtins (collision_builtins.cpp) and the
// built-in motion and motion planning call them.
//
// Conventions
// - Target: -3 (all), an instance id (100000 or more) or an object index with
//   its descendants; anything else finds nothing.
// - Candidates are instances that are neither destroyed, deactivated nor
//   marked destruction deferred.
// - With a list, every match is appended (in the order found) and the result
//   is null; without, the first match is returned.
// - Main thread only; not re-entrant (the tests run no game code).
#pragma once

#include <cstdint>
#include <vector>

class CInstance;
class CObject;
class ZMObjectBase;
struct RValue;

using CollisionFoundList = std::vector<CInstance*>;

constexpr int32_t QUERY_TARGET_ALL = -3;
constexpr int32_t QUERY_TARGET_NOONE = -4;

// True when the instance is a candidate of every query.
bool Query_IsCandidate(const CInstance* instance);
// True when the instance is one the target names.
bool Query_MatchesTarget(const CInstance* instance, int32_t target);

CInstance* Query_CollisionPoint(ZMObjectBase* self, float x, float y, int32_t target, bool precise, bool notMe,
                                CollisionFoundList* list);
// The shape queries. A caller that has looked the target up may pass its
// object as `targetObject` when it has instances (its descendants' counted)
// and is not walked for a rollback; the query then needs no look-up of its own.
CInstance* Query_CollisionEllipse(ZMObjectBase* self, float x1, float y1, float x2, float y2, int32_t target,
                                  bool precise, bool notMe, CollisionFoundList* list, CObject* targetObject = nullptr);
CInstance* Query_CollisionRectangle(ZMObjectBase* self, float x1, float y1, float x2, float y2, int32_t target,
                                    bool precise, bool notMe, CollisionFoundList* list,
                                    CObject* targetObject = nullptr);
CInstance* Query_CollisionLine(ZMObjectBase* self, float x1, float y1, float x2, float y2, int32_t target,
                               bool precise, bool notMe, CollisionFoundList* list, CObject* targetObject = nullptr);
// Self placed at (x, y) against the target; self's position and box are the
// same afterwards. Reports "current self is not an instance" for any other self.
CInstance* Query_InstancePlace(ZMObjectBase* self, float x, float y, int32_t target, CollisionFoundList* list);
// Instances whose masks (per pixel) contain the point.
CInstance* Query_InstancePosition(float x, float y, int32_t target, CollisionFoundList* list);
// Some instance of the target contains the point (per pixel); the tree is
// searched when the target takes part in collisions.
bool Query_PositionMeeting(float x, float y, int32_t target);
// No instance of the target meets self placed at (x, y). True without a room;
// reports "current self is not an instance" (and is true) for any other self.
bool Query_PlaceEmpty(ZMObjectBase* self, float x, float y, int32_t target);
// No solid instance meets self placed at (x, y).
bool Query_PlaceFree(ZMObjectBase* self, float x, float y);


// Registers the collision, placement, distance and geometry builtins
// ("Game.." category).
void Collision_RegisterBuiltins();
