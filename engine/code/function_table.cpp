// Function table: registration, name look-up, rebinding and release mode.
#include "engine/code/function_table.h"

#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/code/code_state.h"
#include "engine/code/extension.h"
#include "engine/code/registration_provider.h"
#include "engine/code/script.h"
#include "engine/core/error.h"
#include "engine/memory/memory_manager.h"

namespace {

// Holds the builtins in one growing array and resolves names to indexes for scripts, extension
// functions and builtins. An entry's index is its position in registration order, and byName maps
// a name to the first entry that has it. Each entry also carries directArgc, derived from its
// routine, argument count and outside-access refusal, so code that changes any of these must
// refresh it. Function_RegisterAll empties everything before registering, which also drops the
// recorded release-mode rebinds.
constexpr int32_t kTableGrowStep = 500;

using FunctionTable = FunctionCallState::Table;
using ReleaseRebind = CodeState::Functions::ReleaseRebind;
using FunctionTableState = CodeState::Functions;

FunctionTableState& State() { return Code_State().functions; }
FunctionCallState& Calls() { return Function_CallState(); }

// The entry's direct-call bound from its routine, argument count and
// refusal (see RFunction::directArgc).
void RefreshDirect(RFunction& entry, bool outsideDenied) {
    const bool runs = entry.routine != nullptr && !(entry.reachesOutside && outsideDenied);
    // A null routine or a refused entry gets FUNCTION_DIRECT_NEVER; any other gets its own
    // argument count.
    entry.directArgc = runs ? entry.argCount : FUNCTION_DIRECT_NEVER;
}

void RefreshAllDirect() {
    FunctionCallState& state = Calls();
    for (int32_t i = 0; i < state.table.count; ++i) RefreshDirect(state.table.entries[i], state.outsideDenied);
}

int32_t FindBuiltin(const char* name) {
    const auto& byName = State().byName;
    const auto found = byName.find(std::string_view(name));
    return found != byName.end() ? found->second : FUNCTION_INDEX_NONE;
}

// Appends one entry; the table grows by kTableGrowStep entries when full.
void RegisterBuiltinFunction(const char* name, BuiltinRoutine routine, int32_t argCount) {
    FunctionTable& table = Calls().table;
    if (table.count == table.capacity) {
        const int32_t capacity = table.capacity + kTableGrowStep;
        // Capacity goes 0, 500, 1000 and so on. Growing may move the array, so an RFunction
        // pointer taken earlier must not be used after another registration.
        MemoryManager::ReallocInto(reinterpret_cast<void**>(&table.entries), sizeof(RFunction) * capacity, VANTOR_HERE);
        table.capacity = capacity;
    }
    // emplace keeps an existing key, so a repeated name still finds its first entry, though the
    // later one gets an index of its own. The key is a view of the caller's text, which must
    // outlive the table. An entry with a null name can be reached only by index.
    if (name != nullptr) State().byName.emplace(std::string_view(name), table.count);
    RFunction& entry = table.entries[table.count++];
    entry = RFunction{name, routine, argCount};
    RefreshDirect(entry, Calls().outsideDenied);
}

}  // namespace

void RegisterBuiltins(const BuiltinEntry* entries, int32_t count) {
    for (int32_t i = 0; i < count; ++i) RegisterBuiltinFunction(entries[i].name, entries[i].routine, entries[i].argCount);
}

int32_t Function_FindBuiltin(const char* name) { return name != nullptr ? FindBuiltin(name) : FUNCTION_INDEX_NONE; }

bool Function_FindByName(const char* name, int32_t* index) {
    int32_t found = FUNCTION_INDEX_NONE;
    if (name != nullptr && name[0] != '\0') {
        // Scripts come first, then extension functions, then builtins, so a script hides a builtin
        // of the same name. The base added to the number tells the kinds apart: script 3 becomes
        // FUNCTION_INDEX_SCRIPT_BASE + 3.
        const int32_t script = Script_FindIndexByName(name);
        if (script >= 0) {
            found = FUNCTION_INDEX_SCRIPT_BASE + script;
        } else {
            const int32_t extension = Extension_FindFunctionId(name);
            found = extension >= 0 ? FUNCTION_INDEX_EXTENSION_BASE + extension : FindBuiltin(name);
        }
    }
    // Written on failure too, as FUNCTION_INDEX_NONE, so the caller never keeps an old index.
    if (index != nullptr) *index = found;
    return found != FUNCTION_INDEX_NONE;
}

int32_t Function_IndexOf(const char* name) {
    int32_t index = FUNCTION_INDEX_NONE;
    Function_FindByName(name, &index);
    return index;
}

bool Function_GetInfo(int32_t index, const char** name, BuiltinRoutine* routine, int32_t* argCount) {
    const RFunction* entry = Function_GetEntry(index);
    if (entry == nullptr) return false;
    // Each output pointer may be null when the caller doesn't need that part; on false none is
    // written.
    if (name != nullptr) *name = entry->name;
    if (routine != nullptr) *routine = entry->routine;
    if (argCount != nullptr) *argCount = entry->argCount;
    return true;
}

const RFunction* Function_GetEntry(int32_t index) {
    const FunctionTable& table = Calls().table;
    // Indexes of scripts and extension functions are not entries here; one outside the table gives
    // null.
    if (index < 0 || index >= table.count) return nullptr;
    return &table.entries[index];
}

int32_t Function_Count() { return Calls().table.count; }

void Function_MarkReachesOutside(int32_t first, int32_t end) {
    FunctionTable& table = Calls().table;
    // The range is half open and clamped to the table: first 2 and end 5 mark entries 2, 3 and 4.
    // The flag is only ever set, never cleared, by these marking functions.
    for (int32_t i = first < 0 ? 0 : first; i < end && i < table.count; ++i) table.entries[i].reachesOutside = true;
    RefreshAllDirect();
}

void Function_MarkReachesOutsideByName(const char* name) {
    if (name == nullptr) return;
    const std::string_view wanted(name);
    FunctionTable& table = Calls().table;
    // No entry before the first of that name has it.
    const int32_t first = FindBuiltin(name);
    if (first == FUNCTION_INDEX_NONE) return;
    // Goes on past the first match because later entries with the same name can still be called by
    // index and need the mark as well.
    for (int32_t i = first; i < table.count; ++i)
        if (table.entries[i].name != nullptr && wanted == table.entries[i].name) table.entries[i].reachesOutside = true;
    RefreshAllDirect();
}

void Function_DenyOutsideAccess(bool denied) {
    // Without a change of state every directArgc is already right, and the walk over the table is
    // spared.
    if (Calls().outsideDenied == denied) return;
    Calls().outsideDenied = denied;
    RefreshAllDirect();
}
bool Function_OutsideAccessDenied() { return Calls().outsideDenied; }

bool Function_RefuseOutsideRoutine(BuiltinRoutine routine) {
    if (!Calls().outsideDenied || routine == nullptr) return false;
    const FunctionTable& table = Calls().table;
    for (int32_t i = 0; i < table.count; ++i) {
        const RFunction& entry = table.entries[i];
        // Matched by routine, not by name: a routine shared by several entries is refused as soon
        // as one of them is marked, and the report gives that entry's name.
        if (entry.routine == routine && entry.reachesOutside) {
            ReportError("%s: not allowed while the debugger evaluates a watch", entry.name);
            return true;
        }
    }
    return false;
}

void Function_Rebind(const char* name, BuiltinRoutine routine) {
    if (name == nullptr) return;
    // Only the first entry of that name is changed, and an unknown name is ignored. The entry
    // keeps its index, argument count and outside mark, so indexes already resolved reach the new
    // routine.
    const int32_t index = FindBuiltin(name);
    if (index < 0) return;
    RFunction& entry = Calls().table.entries[index];
    entry.routine = routine;
    RefreshDirect(entry, Calls().outsideDenied);
}

void Function_SetValueTextRoutine(BuiltinRoutine routine) { Calls().valueTextRoutine = routine; }

void Function_FreeTable() {
    FunctionTableState& state = State();
    FunctionCallState& calls = Calls();
    MemoryManager::Free(calls.table.entries);
    calls.table = FunctionTable{};
    // The stored indexes refer to the freed entries, and currentBuiltin may point into them, so
    // both go together with the table. The outsideDenied flag is left as it is and applies to
    // whatever is registered next.
    state.byName.clear();
    calls.currentBuiltin = nullptr;
    calls.valueTextRoutine = nullptr;
    state.rebinds.clear();
    state.releaseSafe = true;
}

bool Function_RegisterAll() {
    // Every registration starts from an empty table: no builtin of an earlier
    // one stands in for a registration that is missing or registers nothing.
    Function_FreeTable();
    Registration_Provider().RegisterAll();
    // False when the provider registered nothing.
    return Calls().table.count > 0;
}

void Function_SetRegistrationContext(const FunctionRegistrationContext& context) { State().registration = context; }

const FunctionRegistrationContext& Function_GetRegistrationContext() { return State().registration; }

const RFunction* Function_CurrentBuiltin() { return Calls().currentBuiltin; }

void Function_SetCurrentBuiltin(const RFunction* entry) { Calls().currentBuiltin = entry; }

void ReleaseMode_AddRebind(const char* name, BuiltinRoutine safeRoutine, BuiltinRoutine fastRoutine) {
    // Only recorded here; the entry's routine changes at the next ReleaseMode_Set.
    State().rebinds.push_back(ReleaseRebind{name, safeRoutine, fastRoutine});
}

void ReleaseMode_Set(bool safe) {
    FunctionTableState& state = State();
    state.releaseSafe = safe;
    // Applied in the order added, so if a name was recorded twice the later pair wins. Names not
    // in the table are passed over by Function_Rebind.
    for (const ReleaseRebind& rebind : state.rebinds) {
        Function_Rebind(rebind.name, safe ? rebind.safeRoutine : rebind.fastRoutine);
    }
}

bool ReleaseMode_IsSafe() { return State().releaseSafe; }
