// Taking one variable out of an object's variable map.
#pragma once

#include <cstdint>

class ZMObjectBase;

// Takes variable `id` out of the object's variable map and releases its value
// and slot; false when the map has no such variable.
bool ZMObjectBase_RemoveVar(ZMObjectBase* obj, int32_t id);
