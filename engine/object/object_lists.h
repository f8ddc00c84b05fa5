// Object lists: for every event type and subtype the engine fires, the
// ascending indexes of the objects that handle it (own or inherited), so a
// pass visits only those objects. Also the collision pair set and the
// "takes part in collision events" object flag.
//
// Built when the game starts, rebuilt by object_set_parent and
// object_event_clear, freed at shut-down. Main thread only.
#pragma once

#include <cstdint>

constexpr int32_t OBJECT_LIST_TYPES = 15;
constexpr int32_t OBJECT_LIST_SUBTYPES = 256;

void ObjectLists_Build();
void ObjectLists_BuildType(int32_t type, int32_t lastSubtype);
void CreateColPairs();
void ObjectLists_Free();

// The list of (type, subtype): its count and items; 0 / null outside the table.
int32_t ObjectLists_Count(int32_t type, int32_t subtype);
const int32_t* ObjectLists_Items(int32_t type, int32_t subtype);

// The collision pair set: keys max(a, b) << 32 | min(a, b) (unsigned compare).
int64_t ColPairs_Key(int32_t a, int32_t b);
bool ColPairs_Contains(int32_t a, int32_t b);
int32_t ColPairs_Count();
// Calls fn on every key (order not fixed).
void ColPairs_ForEach(void (*fn)(int64_t key, void* context), void* context);
