// Builtin-variable table: names such as `x`, `room` or `alarm` that scripts
// use like variables, each backed by a getter and (when writable) a setter
// over engine state; plus the two routines through which compiled code reads
// and writes a variable of one object by id.
//
// Indexes are fixed by registration order: the instance variables first
// (0 up to the instance-builtin end), then the game-wide ones. Variable ids
// below 100000 are these indexes; user variables start at 100000.
//
// Main thread only. The table is written during start-up
// (BuiltinVariable_RegisterAll, engine/room/builtin_variable_registration.h)
// and shut-down (BuiltinVariable_Clear) only.
#pragma once

#include <cstdint>

struct GameVariableRows;
struct RValue;
class IBuiltinVariableProvider;
enum class SpriteMeasure : uint8_t;
class ZMObjectBase;
class CInstance;

// Getter: writes the variable into result (the table set it to unset first).
// Setter: converts and stores value. arrayIndex is ARRAY_INDEX_NONE
// (0x80000000) when the variable is used whole. Game-wide variables ignore
// self. Both return false when the access failed.
using BuiltinVariableGetter = bool (*)(ZMObjectBase* self, int32_t arrayIndex, RValue* result);
using BuiltinVariableSetter = bool (*)(ZMObjectBase* self, int32_t arrayIndex, RValue* value);

// An instance variable whose getter, given an instance, only reads one field
// of the instance record: compiled code reads the field itself and gives the
// same value the getter would, without calling it. Any other self still goes
// through the getter (except for kGlobalReference, whose getter ignores self).
enum class BuiltinFieldKind : uint8_t {
    kNone,
    kReal,         // a float field, as a real
    kInteger,      // an int32 field, as a real
    kFlag,         // a bit of the instance flags: 1 or 0
    // An int32 field, as a reference of type `refType` to that index (the
    // instance id, sprite_index and mask_index as sprite references).
    kReference,
    // The measure `spriteMeasure` of the instance's sprite (SpriteMetrics
    // through the instance provider) times the float field `real` (its
    // scale), as a real; 0 when the sprite does not exist.
    kSpriteMeasure,
    // A game-wide int32 at `global`, as a reference of type `refType` (room):
    // read for any self, as its getter ignores self.
    kGlobalReference,
};
struct BuiltinField {
    BuiltinFieldKind kind = BuiltinFieldKind::kNone;
    float CInstance::*real = nullptr;
    int32_t CInstance::*integer = nullptr;
    uint32_t flag = 0;
    SpriteMeasure spriteMeasure{};  // kSpriteMeasure (the first, width, by default)
    int32_t refType = 0;                        // kReference, kGlobalReference
    const int32_t* global = nullptr;            // kGlobalReference
    // kReal: the setter, given an instance and a number, stores the number
    // as a float in `real` and does nothing else (gravity, image_speed).
    bool plainStore = false;
};

struct BuiltinVariable {
    char* name;                    // owned copy (memory manager)
    BuiltinVariableGetter getter;  // always present
    BuiltinVariableSetter setter;  // null: read-only
    uint8_t settable;              // 1 when a setter was given
    BuiltinField field;            // set by BuiltinVariable_SetField only
};

constexpr int32_t kBuiltinVariableCapacity = 500;

// Reference types of the values getters make (kind 15, payload
// (type << 32) | index as an unsigned 32-bit number).
constexpr int32_t kRefTypeSprite = 0x1000001;
constexpr int32_t kRefTypeRoom = 0x1000003;
constexpr int32_t kRefTypePath = 0x1000005;
constexpr int32_t kRefTypeDsMap = 0x2000002;
constexpr int32_t kRefTypeInstance = 0x4000001;
// result := reference of `type` to `index` (-1 gives index 0xFFFFFFFF).
void BuiltinVariable_SetRef(RValue* result, int32_t type, int32_t index);
// The setters' number N: a real's value, else RValue_ToReal (which reports).
double BuiltinVariable_Number(const RValue* value);

// --- registration --------------------------------------------------------------
// The whole table is registered by BuiltinVariable_RegisterAll
// (engine/room/builtin_variable_registration.h), which sees every area that
// contributes variables: BuiltinVariable_BeginTable, the instance variables
// (engine/object/instance_variables.h), the game-wide ones, then
// BuiltinVariable_EndTable.
// Makes the name map and zeroes the table.
void BuiltinVariable_BeginTable();
// Installs the table's provider, through which the variable names find the
// table's names (engine/value/builtin_variable_provider.h).
void BuiltinVariable_EndTable();
IBuiltinVariableProvider& BuiltinVariable_EngineProvider();
// The game-wide variables (the game-variable module), the room's among them
// (roomRows, from the room area). It begins with BuiltinVariable_MarkInstanceEnd().
void BuiltinVariable_RegisterGlobal(const GameVariableRows& roomRows);
// Records the current count as the instance-builtin end: entries below it are
// instance variables, the rest game-wide.
void BuiltinVariable_MarkInstanceEnd();
// Appends one entry (name copied) and maps name -> index; a name added twice
// keeps both entries and maps to the later one. The fourth argument is not
// read. A 501st entry shows "INTERNAL ERROR: Adding too many variables" and
// is not added.
void BuiltinVariable_Add(const char* name, BuiltinVariableGetter getter, BuiltinVariableSetter setter,
                         int32_t unused = 0);
// Marks the getter of entry `index` as a plain read of `field` (see
// BuiltinField); the entry's getter must give exactly that value for an
// instance. An index outside the table is ignored.
void BuiltinVariable_SetField(int32_t index, const BuiltinField& field);
// Shut-down: frees the names, zeroes the table, count 0, drops the name map.
void BuiltinVariable_Clear();

// --- look-up -----------------------------------------------------------------
// Index of an exact, case-sensitive name; -1 when absent (or null).
int32_t BuiltinVariable_Find(const char* name);
// The entry's name; "<unknown built-in variable>" outside 0 .. count-1.
const char* BuiltinVariable_GetName(int32_t index);
// Changes whenever the table changes (an add or a clear): an id remembered
// with the generation it was found in stands while the generation does.
namespace builtin_variable_detail {
extern uint32_t g_generation;
}  // namespace builtin_variable_detail
inline uint32_t BuiltinVariable_Generation() { return builtin_variable_detail::g_generation; }
int32_t BuiltinVariable_GetCount();
int32_t BuiltinVariable_GetInstanceEnd();
// Null outside 0 .. count-1.
const BuiltinVariable* BuiltinVariable_GetEntry(int32_t index);

// --- access ------------------------------------------------------------------
// result := unset, then the getter's answer; false (result unset) for an index
// outside the table.
bool BuiltinVariable_Get(ZMObjectBase* self, int32_t index, int32_t arrayIndex, RValue* result);
// The setter's answer; false (nothing changes) outside the table or when the
// entry is read-only.
bool BuiltinVariable_Set(ZMObjectBase* self, int32_t index, int32_t arrayIndex, RValue* value);

// Reads variable id of one object. An instance builtin on an instance goes to
// its getter; anything else is a slot look-up (own slots, then prototypes, or
// the running code's statics when the object has no prototype). With
// prepareWrite the result is a reference to the element, and a missing
// variable is made an empty array first. False (result unset) when absent.
bool Variable_GetOnObject(ZMObjectBase* object, int32_t id, int32_t arrayIndex, RValue* result,
                          bool prepareWrite = false, bool grow = false);
// Writes value into variable id of one object (arrayIndex ARRAY_INDEX_NONE:
// whole). A read-only instance builtin reports "unable to set built in
// variable %s\n" and gives false.
bool Variable_SetOnObject(ZMObjectBase* object, int32_t id, int32_t arrayIndex, RValue* value);
// The name of a target for error messages ("<unknown_object>", the object
// name, "accessor", "function", "struct" or a class name). id is not used.
const char* Variable_TargetName(ZMObjectBase* self, ZMObjectBase* other, int32_t target, int32_t id);

// The object that owns the slot an element access is working on (the write
// barrier's holder when that access makes or copies an array); null when idle.
ZMObjectBase* Variable_GetSlotHolder();
void Variable_SetSlotHolder(ZMObjectBase* holder);

// The object definition's name of an instance; null for anything else and
// for an instance of no object.
const char* Variable_InstanceObjectName(const ZMObjectBase* object);
