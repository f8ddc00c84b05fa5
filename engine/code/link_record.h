// Link record of the compiled game code: the names and entry points of every
// compiled function, and the name slots through which that code reads the
// runtime ids of the variables and functions it uses.
//
// The compiled code (the game's, or test code bound to a fixture file)
// installs its constants once with Code_SetLinkSource; Code_InitLinkTable
// copies and checks them; Code_LinkNames gives every name slot its id once the
// data file's scripts, extensions and variable tables are loaded.
//
// Each code-table entry carries its kind, and the kind decides the one
// signature it is called through: scripts, script-file initialisers and room
// and instance creation code take the script signature, object events the
// event signature. An entry whose pointer does not match its kind is refused
// at load, so no function is ever called through a pointer of another type.
#pragma once

#include <cstdint>

struct RValue;
struct StackTraceFrame;
class ZMObjectBase;

// Script signature: (self, other, argument count, arguments) -> result. The
// arguments are one block of values the caller keeps owning; the result,
// returned in registers, is the caller's to own. Same alias as
// engine/value/object_base.h.
using CompiledScriptFunction = RValue (*)(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args);
// Event signature: (self, other).
using CompiledEventFunction = void (*)(ZMObjectBase* self, ZMObjectBase* other);

// Name slot: the compiled code reads `id` every time it uses the name.
// Variable slots hold -1, or a fixed id of 100000 or more; function slots hold
// 0 until linked. A variable slot also remembers the slot-block index its
// variable was last found at; the next access checks that the holder's layout
// holds the same id there and then goes straight to the slot. A function
// slot naming a compiled script remembers that script's function with the
// code-link generation it was found under (engine/code/code_link.h); calls go
// straight to it while the generation stands. Linking moves the generation on
// before it gives slots their ids, so a slot's id never changes under a
// remembered script.
struct NameSlot {
    const char* name;
    int32_t id;
    mutable int32_t blockIndex = -1;
    mutable uint64_t scriptGeneration = 0;
    mutable CompiledScriptFunction script = nullptr;
};
// The slot of a name the game registers as a script: a call through it
// expects the remembered script, and takes the long way (which also reaches a
// builtin or extension function of the name) whenever there is none.
struct ScriptNameSlot : NameSlot {};

enum class CodeKind : uint8_t {
    Script,            // tsk_Script_<name>
    GlobalScript,      // tsk_GlobalScript_<file>: a script file's initialiser
    ObjectEvent,       // tsk_Object_<object>_<event>_<number>
    RoomCreation,      // tsk_Room_<room>_Create
    InstanceCreation,  // tsk_RoomCC_<room>_<number>_Create
};

// True for kinds called with the script signature.
inline bool CodeKind_UsesScriptSignature(CodeKind kind) { return kind != CodeKind::ObjectEvent; }
const char* CodeKind_Name(CodeKind kind);
// The kind a code name's prefix implies; false for a name with no known prefix.
bool CodeKind_FromName(const char* name, CodeKind* kind);

// One entry of the code table. Exactly one of the two functions is set: the
// one the kind's signature calls.
struct CodeTableEntry {
    const char* name;
    CodeKind kind;
    CompiledScriptFunction script;
    CompiledEventFunction event;
    NameSlot* functionSlot;  // receives this code's own function index, or null
};

// The link record, fields in order.
struct CodeLinkTable {
    const uint8_t* embeddedData;  // null: the data file is read from disk
    uint32_t embeddedSize;
    uint32_t globalCount;    // global variable ids (slots of the global object)
    uint32_t instanceCount;  // instance variable ids (slots of every struct and instance)
    uint32_t codeCount;      // entries of codeTable
    NameSlot** variableSlots;  // null-terminated
    NameSlot** functionSlots;  // null-terminated
    CodeTableEntry* codeTable;
    StackTraceFrame** stackTraceHead;
};

// --- compiled-code side ------------------------------------------------------------
// Installs the compiled code's constants (null: the program carries no
// compiled code). The record must live as long as the program, or until the
// next call; its name slots and code table are written by linking.
void Code_SetLinkSource(const CodeLinkTable* source);
// True while compiled code is installed.
bool Code_HasCompiledCode();

// The game's compiled code that the program carries: the game code provider
// (engine/code/game_code_provider.h).

// --- engine side ---------------------------------------------------------------------
// Fills `record` from the installed constants after checking them: every code
// entry needs a name, a kind matching its name's prefix and the function of its
// kind's signature; the slot lists need names. Returns 0, or -1 after
// reporting "Link record error: ..." naming the first bad entry (the record is
// then left empty). Without compiled code the record is zeroed and 0 returned.
int Code_InitLinkTable(CodeLinkTable* record);

// The engine's record (null before Code_InitLinkTable succeeded, and after
// Code_FreeLinkData). Code_InitLinkTable on this record makes it current.
CodeLinkTable* Code_GetLinkTable();
// The link record's instance-variable count: slot count of new structs and
// instances (0 without a record).
uint32_t Code_GetInstanceSlotCount();
uint32_t Code_GetGlobalSlotCount();

// The code-table entry at `index`, or null when the index is outside the table.
const CodeTableEntry* Code_GetTableEntry(int32_t index);

// The link step at the end of loading: variable slots get their ids (fixed ids
// are registered under their names), function slots the index of their name
// (Function_FindByName), and code entries with a slot their own function
// index. A function name that resolves to nothing is a load error: every such
// name is reported as "Error on load\nUnable to find function %s (link slot
// %d)\n" and false is returned after all slots were tried (the unresolved
// slots keep -1).
bool Code_LinkNames();

// Forgets the link record (shut-down; the installed constants stay).
void Code_FreeLinkData();
