// The code area's one set of run-time state: the code objects and the
// room-code table, the builtin function table, the link record, the script
// table, the builtin variables, the game-wide variables, the global flags,
// methods, the unhandled-exception handler, the running event and the texts
// naming events, the extension packages and their libraries and the
// with-statements' kept blocks.
// Internal to engine/code: included by its .cpp files and by tests.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/code/builtin_variables.h"
#include "engine/code/code.h"
#include "engine/code/dll.h"
#include "engine/code/error_context.h"
#include "engine/code/error_dialog.h"
#include "engine/code/extension.h"
#include "engine/code/function_table.h"
#include "engine/code/game_variables.h"
#include "engine/code/link_record.h"
#include "engine/code/method.h"
#include "engine/code/vm/vm_buffer.h"
#include "engine/code/vm/vm_debug.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/code/vm/vm_kept_locals_pool.h"
#include "engine/memory/hash_map.h"
#include "engine/value/value.h"

struct CScript;
class ZMObjectBase;

// The line table of one source text (vm_debug_lines.cpp).
struct SourceLineTable {
    std::vector<SourceLineEntry> entries;             // the last one is the sentinel
    std::vector<std::unique_ptr<std::string>> names;  // texts of the "#line " names
};

// The whole run-time state of the code area; Code_ResetState() brings it
// back to its start-up values.
struct CodeState {
    // The code objects (code.cpp): the list of live CCode objects, the data
    // file's code chunk size, the room-code table the room loader fills, the
    // statics structs of the scripts run so far, and the arguments of the
    // code being run. Main thread only.
    struct CodeObjects {
        struct RoomCodeTable {
            CCode** slots = nullptr;
            int32_t count = 0;
            int32_t capacity = 0;
        };
        using StaticsCache = CHashMap<int32_t, ZMObjectBase*, CHashIntKey>;
        CCode* listHead = nullptr;
        int32_t listCount = 0;
        bool hasCodeChunk = false;
        int32_t codeChunkEntries = 0;
        RoomCodeTable roomCode;
        StaticsCache* statics = nullptr;
        CodeArguments arguments;
    } code;

    // The builtin function table's registration side (function_table.cpp):
    // the registration context and the release-mode pairs, and the names
    // looked up when code links. The table itself, the running builtin and
    // the debugger's outside-access switch are the part every builtin call
    // reads: Function_CallState() (function_table.h), reset with the record.
    struct Functions {
        struct ReleaseRebind {
            const char* name;
            BuiltinRoutine safeRoutine;
            BuiltinRoutine fastRoutine;
        };
        FunctionRegistrationContext registration;  // set by the data file's settings
        bool releaseSafe = true;
        std::vector<ReleaseRebind> rebinds;
        // The first entry of every name (the table keeps the registered name
        // texts, which outlive it), so a data file naming thousands of
        // functions links in linear time.
        std::unordered_map<std::string_view, int32_t> byName;
    } functions;

    // The link record (link_record.cpp): the compiled code's constants the
    // data file binds, and the record made from them.
    struct Link {
        const CodeLinkTable* source = nullptr;
        CodeLinkTable* record = nullptr;
    } link;

    // The script table (script.cpp): made when the data file is read, with
    // its look-up caches, freed at shut-down.
    struct Scripts {
        using FunctionCache = CHashMap<const void*, CScript*, CHashPointerKey>;
        using CodeIndexCache = CHashMap<int32_t, CScript*, CHashIntKey>;
        // Script names to the last index that has each (the names are owned
        // by the scripts).
        using NameIndex = std::unordered_map<std::string_view, int32_t>;
        std::vector<CScript*> scripts;
        std::vector<CCode*> globalInit;
        FunctionCache* byFunction = nullptr;
        CodeIndexCache* byCodeIndex = nullptr;
        NameIndex* byName = nullptr;
        // By script index: the global variable id a "new" of the script
        // finds its constructor under, and the script-link and variable-name
        // generations it was found in (internal_builtins.cpp), and the entry
        // of the global's variable map the variable was last found at.
        struct ConstructorId {
            uint64_t links = 0;
            uint64_t names = 0;
            int32_t id = -1;
            uint32_t entry = 0;
        };
        std::vector<ConstructorId> constructorIds;
    } scripts;

    // The builtin variables (builtin_variables.cpp): registered at start-up;
    // the slot holder is set around each access to a struct's variables.
    struct BuiltinVariables {
        using NameMap = CHashMap<const char*, int32_t>;
        BuiltinVariable entries[kBuiltinVariableCapacity] = {};
        int32_t count = 0;
        int32_t instanceEnd = 0;
        NameMap* names = nullptr;  // name -> index; keys are the entries' own copies
        ZMObjectBase* slotHolder = nullptr;
    } builtinVariables;

    // The game-wide variables' values (game_variables*.cpp): written by
    // scripts, the data file's settings and the input update; the live
    // wallpaper's values struct is set by the wallpaper link.
    GameVariableState gameVariables;
    GameInputState gameInput;
    ZMObjectBase* wallpaperValues = nullptr;

    // The per-global flag bytes, indexed by variable id - 100000
    // (globals.cpp): made when the globals are set up, replaced by a load.
    std::vector<uint8_t> globalFlags;

    // Methods (method.cpp, method_builtins.cpp): the "[[Method]]" prototype,
    // made on first use, and the unbound methods made from a number, by
    // function index. Each cached object is a collector root, alive while the
    // root epoch is the one it was cached in.
    struct Methods {
        struct CachedMethod {
            ZMObjectBase* method;
            uint32_t epoch;
        };
        ZMObjectBase* prototype = nullptr;
        int32_t prototypeSlot = -1;
        std::unordered_map<int32_t, CachedMethod> unbound;
    } methods;

    // exception_set_handler's handler (exception.cpp).
    RValue unhandledHandler = {{0.0}, 0, VALUE_UNDEFINED};

    // The event being run (error_context.cpp), set by event dispatch.
    ErrorEventContext errorContext;

    // The texts the error messages' event-naming functions build and return
    // (error_event_names.cpp), overwritten by the next call of each.
    struct EventNames {
        char event[512] = {};
        char key[64] = {};
        char mouse[64] = {};
        char other[64] = {};
    } eventNames;

    // The debug companion file (debug_companion.cpp): read beside the data
    // file, forgotten by the next load.
    struct DebugCompanion {
        std::unique_ptr<uint8_t[]> bytes;
        size_t size = 0;
        const uint8_t* recordMap = nullptr;  // N uint32: record index of each code index
        uint32_t recordMapCount = 0;
        const uint8_t* recordOffsets = nullptr;  // M uint32: file offsets of the records
        uint32_t recordCount = 0;
        const uint8_t* scriptData = nullptr;
        size_t scriptLength = 0;
        const uint8_t* instanceData = nullptr;
        uint32_t instanceCount = 0;
        size_t instanceLength = 0;
    } debugCompanion;

    // External libraries (dll.cpp): the functions defined so far, the
    // program's folder (found on first use or set by a test) and the last
    // failed load's inspection.
    struct Libraries {
        struct FailureCache {
            std::string path;
            std::string inspection;
        };
        std::vector<std::unique_ptr<DLL_RFunction>> functions;
        std::string programFolder;  // "" until first asked
        bool programFolderOverridden = false;
        FailureCache failure;
    } libraries;

    // The extension packages (extension.cpp, extension_bind.cpp): read from
    // the data file; their functions' ids by name, and per function id the
    // library function it calls.
    struct Extensions {
        std::vector<std::unique_ptr<CExtensionPackage>> packages;
        // Function names to the id of the first function of that name
        // (packages, files and functions in list order), made when the
        // packages are read: the link looks up every name it meets here
        // before the builtins. The keys are the functions' own names.
        std::unordered_map<std::string_view, int32_t> functionIds;
        int32_t highestId = 0;
        std::vector<int32_t> libraryIndex;
        std::vector<int32_t> kind;
    } extensions;

    // The target blocks with-statements keep for the next one (with.cpp),
    // smallest first; a block's first word holds its capacity.
    struct WithBlocks {
        static constexpr int32_t kCount = 8;
        ZMObjectBase** blocks[kCount] = {};
        int32_t count = 0;
    } withBlocks;

    // Whether the last target access found no instance (variable_access.cpp),
    // read by the messages.
    bool noInstance = false;

    // The interpreter (engine/code/vm). Main thread only.
    struct VM {
        // The data file's code chunk (vm_code_chunk.cpp), set by its loader.
        VMCodeChunk chunk;
        bool haveChunk = false;

        // The tables prepared for each block of instruction words
        // (vm_buffer.cpp), by (words, size). Entries hold no reference: they
        // expire with their tables.
        std::map<std::pair<const uint8_t*, uint32_t>, std::weak_ptr<VMPrepared>> prepared;

        // The debugger's string table (push.ds, vm_interp.cpp).
        const std::vector<std::string>* debugStrings = nullptr;

        // The breakpoints (vm_debug_break.cpp), set by the debugger: the
        // patched instruction words and their conditions.
        struct BreakpointSlot {
            uint32_t savedWord = 0;
            uint8_t* address = nullptr;  // null: free
            std::vector<uint8_t> condition;
        };
        struct Breakpoints {
            BreakpointSlot slots[VM_BREAKPOINT_SLOTS];
            uint32_t polls = 0;
            bool suspended = false;
            bool armed = false;  // the break word is written at every used address
        } breakpoints;

        // The line tables of the source texts met (vm_debug_lines.cpp), by
        // source text; forgotten when the code chunk changes.
        std::unordered_map<const char*, std::unique_ptr<SourceLineTable>> sourceLines;

        // Whether each run prints its listing (vm_debug_listing.cpp).
        bool disassemble = false;

        // The interpreter runs and the profiled calls open now (vm_frames.cpp),
        // counted by their guards: the reset leaves them to the guards.
        int32_t nestedRuns = 0;
        int32_t profiledCalls = 0;

        // The holder of the array a pushac reference points into (the
        // collector context of the coming popaf), and the one savearef put
        // aside (vm_ops_variable_array.cpp).
        GCArrayThing* refHolder = nullptr;
        GCArrayThing* savedRefHolder = nullptr;

        // Stepping, the debugger's poll and a watch's instruction budget
        // (vm_debug_step.cpp), set by the debugger and its watches.
        struct InstructionBudget {
            bool on = false;
            uint32_t left = 0;
            bool exceeded = false;
        };
        VMStepState step;
        uint32_t sincePoll = 0;
        InstructionBudget budget;

        // Stack blocks of the first size kept for reuse (vm_stack.cpp): every
        // run takes one and gives it back, and script calls run nested, so a
        // few are in use at once.
        struct StackBlocks {
            static constexpr int kCount = 16;
            uint8_t* blocks[kCount] = {};
            uint8_t* types[kCount] = {};
            int count = 0;
            StackBlocks() = default;
            StackBlocks(const StackBlocks&) = delete;
            StackBlocks& operator=(const StackBlocks&) = delete;
            ~StackBlocks() { Free(); }
            void Free() {
                for (int i = 0; i < count; ++i) {
                    delete[] blocks[i];
                    delete[] types[i];
                }
                count = 0;
            }
        } stackBlocks;

        // The innermost frame running now, its outer links leading out
        // (vm_interp.cpp): each run links its frame for its lifetime, so the
        // reset leaves it to them.
        VMExecFrame* currentFrame = nullptr;

        // Why the interpreter runs word by word through the debugging checks
        // (VM_DEBUG_LOOP_* bits, vm_debug_step.cpp); nonzero keeps the
        // compact form aside. Read once per run and at each resync.
        uint8_t debugLoop = 0;
        // The compact form switched off (bit 0, vm_fast_run.cpp) or held off
        // while profiled calls are open (bit 1, left to their guards).
        uint8_t fastFormOff = 0;
        // Where the compact form's run loop keeps the code of each handler
        // (vm_fast_run.cpp): asked of the loop when a form is first bound.
        const void* const* fastHandlerCode = nullptr;

        // The handlers a prepared table binds to each handler id
        // (vm_buffer.cpp), set by whoever installs one (none by default).
        VMHandler handlers[VM_HANDLER_COUNT] = {};

        // The locals objects kept for reuse by frames and calls
        // (vm_kept_locals.h, vm_frames.cpp); the reset frees the idle ones.
        VMKeptLocals keptLocals;

        // The ids of builtin variables the interpreter looks for by name,
        // each kept while the builtin variable table is unchanged
        // (vm_fast_run.cpp, vm_ops_variable.cpp), and the id of the statics'
        // marker variable (vm_ops_variable_array.cpp).
        struct BuiltinId {
            int32_t id = -1;
            uint32_t generation = 0;
            bool known = false;
            // The id of builtin variable `name` (-1: none), found again
            // when the table changed.
            int32_t Of(const char* name) {
                const uint32_t now = BuiltinVariable_Generation();
                if (!known || generation != now) {
                    id = BuiltinVariable_Find(name);
                    generation = now;
                    known = true;
                }
                return id;
            }
        };
        struct BuiltinIds {
            BuiltinId argument0;
            BuiltinId argument;
            BuiltinId argumentRelative;
            int32_t staticsMarker = -1;
        } builtinIds;

        // The text Source_GetLineText returns (vm_debug_lines.cpp),
        // overwritten by its next call.
        char lineText[256] = {};
    } vm;

    // The runner interface's unused integer slot (runner_interface.cpp):
    // extensions are handed its address and may write it.
    int32_t runnerUnusedInteger = 0;
};

// The record is a namespace-scope object defined in code_state.cpp; the
// accessor inlines to its address, so the interpreter's and the builtins'
// paths pay nothing for it.
namespace code_state_detail {
extern CodeState g_code;
}  // namespace code_state_detail

inline CodeState& Code_State() { return code_state_detail::g_code; }
// Brings the whole code area back to its start-up state: frees the function
// table, the scripts, the builtin variables, the room code, the link record,
// the extensions and their libraries, the global flags, the statics structs
// and the kept with-blocks, and clears the game-wide variables, the method
// prototype and cache, the unhandled-exception handler, the event context,
// the debug companion and the interpreter's tables, breakpoints and stepping
// (tests, shut-down).
void Code_ResetState();
