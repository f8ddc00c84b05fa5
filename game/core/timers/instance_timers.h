// The shared step of the instance timer scripts.
#pragma once

#include <cstdint>

class CValue;
class ZMObjectBase;

// Sets timers `high` down to `low` of an instance idle: period 0, countdown 1.
// Nothing when `high` is not a number at or above `low`.
void Timers_Reset(ZMObjectBase* self, const CValue& high, int32_t low);
