// Writer of the OBJT chunk: uint32 slot count, one entry offset per slot (0
// for an empty slot). An entry is the name, sprite, visible, managed, solid,
// depth, persistent, parent, mask; from format 6 the physics fields (uses
// physics, sensor, shape, density, restitution, group, linear and angular
// damping, point count; from format 9 friction, awake and kinematic) and the
// points; then the event table: uint32 type count and one handler-list
// offset per event type. A handler list is a uint32 count and the handler
// offsets; a handler is its subtype, a uint32 action count and the action
// offsets; an action is 14 words of which the ninth (offset 32) is the code
// index the engine runs.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "tools/datafile/datafile.h"

namespace datafile {

struct ObjectHandler {
    int32_t subtype = 0;
    // The code index of its single action; nullopt writes no action at all.
    std::optional<uint32_t> codeIndex = 0u;
};

struct ObjectPoint {
    float x = 0.0f, y = 0.0f;
};

struct ObjectRecord {
    Text name;
    int32_t sprite = -1;
    bool visible = true;
    bool managed = false;
    bool solid = false;
    int32_t depth = 0;
    bool persistent = false;
    int32_t parent = -1;
    int32_t mask = -1;
    // Format 6 and later.
    bool usesPhysics = false;
    bool sensor = false;
    int32_t shape = 1;
    float density = 0.5f;
    float restitution = 0.1f;
    int32_t group = 0;
    float linearDamping = 0.1f;
    float angularDamping = 0.1f;
    std::vector<ObjectPoint> points;
    // Format 9 and later.
    float friction = 0.2f;
    bool awake = true;
    bool kinematic = false;
    // events[t]: the handlers of event type t (every type up to the last
    // one used gets a list, possibly empty).
    std::vector<std::vector<ObjectHandler>> events;

    // Adds a handler of (type, subtype) running `codeIndex`.
    ObjectRecord& On(int32_t type, int32_t subtype, uint32_t codeIndex);
};

// The physics layout follows `layoutVersion` (default: the writer's format
// version; the older layouts below 8 can be written only this way).
void WriteObjects(DataFileWriter& writer, const std::vector<std::optional<ObjectRecord>>& objects,
                  int32_t layoutVersion = -1);

}  // namespace datafile
