// Global variables: the global object's variables read and written by id and
// the per-global flag bytes.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <vector>

struct RValue;
class ZMObjectBase;

// Flag bytes made at start-up.
constexpr int32_t VARIABLE_GLOBAL_FLAG_COUNT = 10000;

// result := unset (not released), then reads global `id` (own slot of the global object, made unset when absent).
// prepareWrite and grow as for Variable_GetOnObject. A global never set whose
// name is a builtin function's reads as a method value calling that builtin.
// False when there is no global object or it has no slots.
bool Variable_GetGlobal(int32_t id, int32_t arrayIndex, RValue* result, bool prepareWrite = false,
                        bool grow = false);
// Stores into global `id`; a slot that was unset gets the flags word 7, an
// existing one keeps its flags. False when there is no global object or it
// has no slots.
bool Variable_SetGlobal(int32_t id, int32_t arrayIndex, RValue* value);

// Per-global flag bytes, indexed by id - 100000.
void Variable_InitGlobalFlags();
uint8_t Variable_GlobalFlag(int32_t id);
int32_t Variable_GlobalFlagCount();
// The flag bytes, and their replacement by a loaded set (empty frees them).
const std::vector<uint8_t>& Variable_GlobalFlags();
void Variable_ReplaceGlobalFlags(std::vector<uint8_t>&& flags);

// The object's own slot for id: its direct slot array when it covers the id,
// else its variable map. Null when absent.
RValue* Variable_FindOwnSlot(ZMObjectBase* obj, int32_t id);

// Variable id of global i of the global-name list; -1 for a missing entry.
int32_t Variable_GlobalId(int32_t index);
