// Variable names and ids: the tables that give a variable name its id and an
// id its name.
//
// Ids form one space: 0 up to the builtin-variable count are builtin-variable
// indexes; 100000 + k is the user variable named by entry k of the
// instance-name list (or, with the older name-table format, of the
// linked-name list). Instance variables, struct members and globals all take
// ids from the user range.
//
// Main thread only. Nothing here reports errors: -1, "<unknown variable>" and
// "<unknown built-in variable>" are answers the callers interpret.
#pragma once

#include <cstddef>
#include <cstdint>

class ZMObjectBase;

// First id of the user-variable range.
constexpr int32_t kVariableUserIdBase = 100000;
// Buckets of a fresh name map and grow step of the name lists.
constexpr int32_t kVariableNameMapBuckets = 128;
constexpr int32_t kVariableNameListGrowStep = 8;
// First general-chunk format version with the current name-table layout.
constexpr int32_t kVariableCurrentNameFormat = 15;

// --- builtin-variable names ------------------------------------------------
// The builtin-variable table answers name -> index and index -> name through
// BuiltinVariable_Provider() (engine/value/builtin_variable_provider.h); an
// index below 100000 it gives no name reads "<unknown built-in variable>".

// --- tables ------------------------------------------------------------------
// (Re)makes the global-name list (globalCount null entries), the instance-name
// list (instanceCapacity null entries) and a new, empty name map of 128
// buckets. maxLocals is not used.
void Variable_InitTables(int32_t globalCount, int32_t instanceCapacity, int32_t maxLocals);
// True once the name map exists (the first Variable_InitTables has run); the
// runtime error routine takes this as the sign that loading got that far.
bool Variable_NameTableExists();
// Selects the name-table layout from the general chunk's format version.
void Variable_SetNameFormat(int32_t formatVersion);
int32_t Variable_GetNameFormat();
// Drops every name and the map (process end, tests); the lists return to
// their start-up state (capacity 8, empty) and the map no longer exists.
void Variable_FreeTables();
// Moves on whenever the name map changes (a name mapped, the map made again
// or dropped): an id found while it stays the same is still the name's id.
namespace variable_names_detail {
inline uint64_t g_generation = 0;  // (variable_names.cpp moves it on)
}  // namespace variable_names_detail
inline uint64_t Variable_NameGeneration() { return variable_names_detail::g_generation; }

// --- load time -----------------------------------------------------------------
// Global-name list first, then the name map, then the builtin index, else a
// new user id. instanceType and variableId are not used.
int32_t Variable_FindOrAddGlobal(const char* name, int32_t instanceType = 0, int32_t variableId = 0);
// Older link format: builtin index, else the linked-name list entry with the
// same text, else a new entry at the end of the linked-name list.
int32_t Variable_FindOrAddName(const char* name);
// Inserts a copy of name -> id into the name map.
void Variable_AddName(const char* name, int32_t id);
// Appends a copy of a global's name to the global-name list (first null
// entry; the list grows by 8 when full). Returns the global's index, or -1
// for a null name.
int32_t Variable_AddGlobalName(const char* name);
// Global i's name, or null.
const char* Variable_GetGlobalName(int32_t index);
int32_t Variable_GetGlobalCount();
// Makes the linked-name list: `count` null entries.
void Variable_InitLinkedNames(int32_t count);
// A link record's fixed id (>= 100000): a copy of the name goes into that
// slot of the linked-name list and of the instance-name list (both grown to
// cover it) and into the name map. False for an id below the user range.
bool Variable_SetFixedName(const char* name, int32_t id);

// --- run time ------------------------------------------------------------------
// Name map, then builtin index, else a new user id (first free entry of the
// instance-name list). Never fails for a non-null name; -1 for null.
// The object is not used.
int32_t Variable_GetId(ZMObjectBase* object, const char* name);
// The name map's id, -1 when absent; builtin names are not consulted.
int32_t Variable_FindId(const char* name);
int32_t Variable_FindIdOf(ZMObjectBase* object, const char* name);
// Member look-up id: the builtin index when the name is a builtin variable's,
// else the name map's id; -1 for a name never seen.
int32_t Variable_FindMemberId(const char* name);
// The name of an id; the context is not used.
const char* Variable_GetName(const void* context, int32_t id);
// Debugger look-up: builtin index, else for kinds 0, 1, 2 and 4 the name
// map's id or -1; any other kind -1.
int32_t Variable_FindIdByKind(const char* name, int32_t kind);

// Instance-name list: count, capacity and entry k (null when absent).
int32_t Variable_GetInstanceNameCount();
int32_t Variable_GetInstanceNameCapacity();
const char* Variable_GetInstanceName(int32_t k);

// --- code locals ---------------------------------------------------------------
// Reads the code-locals section of the function chunk: uint32 code count C;
// C times uint32 local count n, uint32 code-name offset, n pairs of uint32
// (unused value, local-name offset). Offsets are from the start of the data
// file image [file, file + fileSize). False (table unchanged) when the
// section or an offset does not fit.
bool Code_LoadLocals(const uint8_t* section, size_t sectionSize, const uint8_t* file, size_t fileSize);

struct CCodeLocals {
    char* codeName;
    int32_t localCount;
    char** localNames;
};
int32_t Code_GetLocalsCount();
const CCodeLocals* Code_GetLocals(int32_t index);
