// Shared helpers of the game-variable files: the rows each concern file
// contributes to the registration, and the setter conventions (N, rounded,
// B1, the slot index rule) in one place.
#pragma once

#include <cstdint>

#include "engine/code/builtin_variables.h"

struct RValue;

// One registrable variable: setter null for read-only ones.
struct GameVariableRow {
    const char* name;
    BuiltinVariableGetter getter;
    BuiltinVariableSetter setter;
};

struct GameVariableRows {
    const GameVariableRow* rows;
    int32_t count;
};

// The rows of each concern, in no particular order (the registration order
// is one list in game_variables.cpp).
// (The room's rows, of room, backgrounds and views, come from the room area:
// GameVariables_RoomRows, engine/room/builtin_variable_registration.h.)
GameVariableRows GameVariables_ArgumentRows();   // arguments and constants
GameVariableRows GameVariables_StateRows();      // score..., input, clock, events
GameVariableRows GameVariables_IdentityRows();   // identity, directories, errors

// The names in registration order (119 entries).
const char* const* GameVariables_RegistrationOrder(int32_t* count);

// The getter that always reads 0 (transition_steps, os_type).
bool GameVariables_GetZero(ZMObjectBase* self, int32_t arrayIndex, RValue* result);

// --- conventions ------------------------------------------------------------------
// Rounded to nearest, ties to even; NaN and values outside int32 give INT32_MIN
// (the processor's answer), never undefined behaviour.
int32_t GV_Round(double n);
// The setters' number N (reports unconvertible values and goes on with 0).
double GV_Number(const RValue* value);
inline int32_t GV_RoundedN(const RValue* value) { return GV_Round(GV_Number(value)); }
// B1: rounded(N) > 0.5, that is at least 1.
inline uint8_t GV_B1(const RValue* value) { return GV_RoundedN(value) > 0 ? 1 : 0; }
// Slot of a background or view array index: 0 to 7, anything else 0.
inline int32_t GV_Slot(int32_t arrayIndex) {
    return arrayIndex >= 0 && arrayIndex < 8 ? arrayIndex : 0;
}

// result := (released first) a real, a string copy.
void GV_SetReal(RValue* result, double d);
void GV_SetText(RValue* result, const char* text);
// True for a string value; otherwise reports "<variable> must be set to a
// string, not a <kind>" and gives false.
bool GV_RequireString(const RValue* value, const char* variable);
