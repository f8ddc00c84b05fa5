// Function table: every builtin the script code can call, registered by name
// at start-up, and the one index space shared by builtins, scripts and
// extension functions.
//
// Index space (32-bit):
//   0 .. count-1        builtins, in registration order
//   100000 + i          script i of the script table
//   500000 + i          extension function i
//   -1                  none
//
// The table is filled once (Function_RegisterAll) before any name is linked and
// is only read afterwards, apart from Function_Rebind. Main thread only.
#pragma once

#include <cstdint>

#include "engine/value/builtin_routine.h"  // BuiltinRoutine, BUILTIN(name)

constexpr int32_t FUNCTION_INDEX_NONE = -1;
constexpr int32_t FUNCTION_INDEX_SCRIPT_BASE = 100000;
constexpr int32_t FUNCTION_INDEX_EXTENSION_BASE = 500000;
// Argument count of a builtin that takes any number of arguments.
constexpr int32_t FUNCTION_ARGS_ANY = -1;

// One function-table entry. The name is not copied: registration passes
// constant texts that live as long as the program.
struct RFunction {
    const char* name;
    BuiltinRoutine routine;
    int32_t argCount;  // -1: any number; not enforced on calls
    bool reachesOutside = false;  // touches files, processes or the network
    // The least argument count a call may run the routine with straight from
    // this entry: argCount, or FUNCTION_DIRECT_NEVER while the entry has no
    // routine or is refused (outside access denied). Kept by the table.
    int32_t directArgc = INT32_MAX;
};
constexpr int32_t FUNCTION_DIRECT_NEVER = INT32_MAX;

// The part of the code area's state every builtin call reads: the table,
// the running builtin (named by the argument readers' reports) and the
// debugger's outside-access switch. It is kept beside the rest of the code
// area's record (engine/code/code_state.h), which has the registration side
// of the table, so that the inline call paths below reach it by its address
// without that header; Code_ResetState resets both.
struct FunctionCallState {
    struct Table {
        RFunction* entries = nullptr;
        int32_t count = 0;
        int32_t capacity = 0;
    };
    Table table;
    const RFunction* currentBuiltin = nullptr;
    bool outsideDenied = false;
    // The routine that gives the text of its one argument (`string`), as its
    // area registered it: the interpreter's compact form joins that text
    // into the text it is added to at once, without the call, while the
    // builtin called is still this routine. Null until registered.
    BuiltinRoutine valueTextRoutine = nullptr;
};
namespace code_state_detail {
extern FunctionCallState g_calls;  // defined with the record, code_state.cpp
}  // namespace code_state_detail
inline FunctionCallState& Function_CallState() { return code_state_detail::g_calls; }

// The entry a call of builtin `index` with `argc` arguments may run straight:
// a registered routine, allowed now, given at least the arguments it takes.
// Null sends the call to Code_CallBuiltinValues (its reports, its padding).
inline const RFunction* Function_DirectEntry(int32_t index, int argc) noexcept {
    const FunctionCallState& state = Function_CallState();
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(state.table.count)) return nullptr;
    const RFunction* entry = &state.table.entries[index];
    // One compare settles the routine, the argument count and the refusal.
    return argc >= entry->directArgc ? entry : nullptr;
}

// Makes a builtin the running one for its call and puts the one before back
// when the call ends, also when a script exception leaves it.
class RunningBuiltinScope {
public:
    explicit RunningBuiltinScope(const RFunction* entry) noexcept
        : m_previous(Function_CallState().currentBuiltin) {
        Function_CallState().currentBuiltin = entry;
    }
    ~RunningBuiltinScope() { Function_CallState().currentBuiltin = m_previous; }
    RunningBuiltinScope(const RunningBuiltinScope&) = delete;
    RunningBuiltinScope& operator=(const RunningBuiltinScope&) = delete;

private:
    const RFunction* m_previous;
};

// --- registration ------------------------------------------------------------
// One row of an area's binding table: the builtin's name, its routine and its
// argument count (FUNCTION_ARGS_ANY: any number).
struct BuiltinEntry {
    const char* name;
    BuiltinRoutine routine;
    int32_t argCount;
};
// Appends the rows in order (each takes the next index; the table grows by 500
// entries when full). Duplicate names are kept; look-ups find the first.
void RegisterBuiltins(const BuiltinEntry* entries, int32_t count);
template <decltype(sizeof 0) N>
void RegisterBuiltins(const BuiltinEntry (&entries)[N]) {
    RegisterBuiltins(entries, static_cast<int32_t>(N));
}
// A table built at compile time (a std::array of rows).
template <typename Table>
    requires requires(const Table& table) {
        table.data();
        table.size();
    }
void RegisterBuiltins(const Table& entries) {
    RegisterBuiltins(entries.data(), static_cast<int32_t>(entries.size()));
}

// --- the registration of every builtin -----------------------------------------
// Frees the table and runs the registration provider's RegisterAll
// (engine/code/registration_provider.h). False when the table is empty
// afterwards: none is installed, or it registered nothing.
bool Function_RegisterAll();

// What the general header tells registration: the sandbox flag (information
// flag bit 12) and the major engine version 2 or more. `-steam` on the command
// line sandboxes external functions as well (Process_Settings).
struct FunctionRegistrationContext {
    bool externalSandboxed = false;  // general chunk information flag bit 12
    bool version2 = true;            // major engine version >= 2
};
void Function_SetRegistrationContext(const FunctionRegistrationContext& context);
const FunctionRegistrationContext& Function_GetRegistrationContext();

// Names the routine of the builtin that gives its one argument's text
// (FunctionCallState::valueTextRoutine); the string area registers it with
// the builtin. Function_FreeTable forgets it.
void Function_SetValueTextRoutine(BuiltinRoutine routine);

// --- look-up -----------------------------------------------------------------
// Script of that exact name (100000 + i), else extension function
// (500000 + i), else the first builtin entry of that name. Null or empty
// names, and unknown names, give false with *index = -1.
bool Function_FindByName(const char* name, int32_t* index);
// Convenience form: the index or -1.
int32_t Function_IndexOf(const char* name);
// The first builtin entry of that name (scripts and extension functions left
// out), or -1.
int32_t Function_FindBuiltin(const char* name);

// Entry fields for 0 <= index < count; false (nothing written) otherwise.
// Any out pointer may be null.
bool Function_GetInfo(int32_t index, const char** name, BuiltinRoutine* routine, int32_t* argCount);
// The entry for 0 <= index < count, else null.
const RFunction* Function_GetEntry(int32_t index);
int32_t Function_Count();

// Replaces the routine of the first entry named `name`; no entry: nothing.
void Function_Rebind(const char* name, BuiltinRoutine routine);

// Frees the table (shut-down, restart, tests): count and capacity become 0.
void Function_FreeTable();

// --- builtins that reach outside the game ------------------------------------------
// Registration marks the builtins that touch files, processes or the network:
// a range of entries (a whole category) or every entry of a name.
void Function_MarkReachesOutside(int32_t first, int32_t end);
void Function_MarkReachesOutsideByName(const char* name);
// While denied (a debugger watch runs), a call of such a builtin or of an
// extension function is refused with an error and does nothing.
void Function_DenyOutsideAccess(bool denied);
bool Function_OutsideAccessDenied();
// True, after reporting the refusal, when access is denied and `routine` is
// that of a builtin marked as reaching outside (calls through function values).
bool Function_RefuseOutsideRoutine(BuiltinRoutine routine);

// --- extension functions -------------------------------------------------------
// Function_FindByName asks the extension tables for a name's extension
// function number (Extension_FindFunctionId, engine/code/extension.h).

// --- current builtin entry -------------------------------------------------------
// The entry of the builtin being run, set by the builtin call paths (compiled
// code and the interpreter); the argument readers print its name. Null while
// no builtin runs.
const RFunction* Function_CurrentBuiltin();
void Function_SetCurrentBuiltin(const RFunction* entry);

// Makes `entry` the current builtin for its lifetime, then restores the
// previous one (also when a script exception passes through).
class CurrentBuiltinScope {
public:
    explicit CurrentBuiltinScope(const RFunction* entry) : m_previous(Function_CurrentBuiltin()) {
        Function_SetCurrentBuiltin(entry);
    }
    ~CurrentBuiltinScope() { Function_SetCurrentBuiltin(m_previous); }
    CurrentBuiltinScope(const CurrentBuiltinScope&) = delete;
    CurrentBuiltinScope& operator=(const CurrentBuiltinScope&) = delete;

private:
    const RFunction* m_previous;
};

// --- release mode ----------------------------------------------------------------
// Safety flag of data-structure and vertex builtins (on at start). Setting it
// rebinds each registered safe/fast pair to the variant it selects.
void ReleaseMode_Set(bool safe);
bool ReleaseMode_IsSafe();
// A builtin with a checked (safe) and an unchecked (fast) routine; the owning
// subsystem registers the pair once, after registering the builtin itself.
void ReleaseMode_AddRebind(const char* name, BuiltinRoutine safeRoutine, BuiltinRoutine fastRoutine);

// --- registration categories ------------------------------------------------------
// InitTSKFunctions calls these in this order (the start-up console label of
// each category is given). engine/host/builtin_categories.cpp composes the
// categories from each area's registration; a category whose subsystem the
// engine does not have registers nothing.
void Highscore_Load();                 // "HighScore.."
void Game_RegisterBuiltins();          // "Game.."
void Math_RegisterBuiltins();          // "Math.."
void Graphics_RegisterBuiltins();      // "Graphic.."
                                       // "Action..": nothing
void File_RegisterBuiltins();          // "File.."
void Resource_RegisterBuiltins();      // "Resource.." (calls Script_RegisterBuiltins)
void Interaction_RegisterBuiltins();   // "Interaction.."
void Matrix_RegisterBuiltins();        // "3D.."
void Particle_RegisterBuiltins();      // "Particle.."
void Misc_RegisterBuiltins();          // "Misc.."
void Time_RegisterBuiltins();          // "Time.."
void DS_RegisterBuiltins();            // "DS.."
void Audio_RegisterBuiltins();         // "Sound.."
void Physics_RegisterBuiltins();       // "Physics.."
void Gamepad_RegisterBuiltins();       // "Gamepad.."
void Buffer_RegisterBuiltins();        // "Buffers.."
void Vertex_RegisterBuiltins();        //   then the vertex-buffer builtins
void Network_RegisterBuiltins();       // "Networking.."
void Shader_RegisterBuiltins();        // "Shaders.."
void VertexFormat_RegisterBuiltins();  //   then the vertex formats
void Zumo_RegisterBuiltins();          // "Zumo.." (ends with JS_RegisterInternalBuiltins)
void Win8_RegisterBuiltins();          //   the tablet-platform stubs
void Layer_RegisterBuiltins();         //   then layers, tiles and tilemaps
void Rollback_RegisterBuiltins();      // "Multiplayer.."
void Wallpaper_RegisterBuiltins();     //   then wallpaper_set_config
// Internal builtins of the script runtime ("@@...@@"), called at the end of
// Zumo_RegisterBuiltins.
void JS_RegisterInternalBuiltins();

// Groups of the "Misc.." category whose routines belong to other subsystems;
// Misc_RegisterBuiltins calls them in order, under the conditions noted.
void Misc_RegisterEventBuiltins();
void Misc_RegisterExternalBuiltins();  // only when external functions are not sandboxed
void Misc_RegisterWindowDebugBuiltins();
void Misc_RegisterGifBuiltins();       // only with version-2 data
void Misc_RegisterAlarmBuiltins();
void Misc_RegisterVariableBuiltins();
void Misc_RegisterGCBuiltins();        // only with version-2 data
void Misc_RegisterClipboardBuiltins();
void Misc_RegisterDateBuiltins();
void Misc_RegisterGameSpeedBuiltins();
void Misc_RegisterExtensionBuiltins();
// External functions are sandboxed under -steam or with the data file's
// sandbox flag.
bool Misc_ExternalFunctionsSandboxed();
