// Global variables: the global object's variables read and written by id, the
// per-global flag bytes, and the global section of a saved game.
//
// Global section layout (every integer a signed 32-bit buffer field, each
// value in the value stream of engine/value/serialise.h):
//   n            global count at save time
//   n values     global i's value, in global-name-list order (the value of
//                the real variable id of global i; unset when absent)
//   m            number of per-global flag bytes
//   m flags      each flag byte, 0 or 1
// A load checks every count against the running game and the bytes that are
// there, reads the whole section aside first, and changes nothing unless all
// of it reads.
//
// Main thread only.
#pragma once

#include <cstdint>

struct RValue;
class IBuffer;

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
// Frees the flag bytes (count 0); shut-down (BuiltinVariable_Clear).
void Variable_FreeGlobalFlags();

// Variable id of global i of the global-name list; -1 for a missing entry.
int32_t Variable_GlobalId(int32_t index);

// Appends the global section. False when the buffer refused a field.
bool Variable_Global_Save(IBuffer* buffer);
// Reads the global section. A different global count reports "Save game
// format has changed"; a damaged section reports "Save game data is damaged:
// ..."; either way false, with every global, the flag bytes and the buffer
// position as they were.
bool Variable_Global_Load(IBuffer* buffer);
