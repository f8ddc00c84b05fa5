// Code objects: every piece of game code the engine runs (a script, an object
// event, room or instance creation code, a script file's initialiser, the
// game-end code) is a CCode. A code object either holds its compiled
// function's code-table entry, or a bytecode buffer, or a constant value.
//
// Also here: the room-code table (Code_Add), running a code object
// (Code_Execute) and the statics structs of scripts.
//
// Main thread only.
#pragma once

#include <cstdint>

#include "engine/code/code_link.h"
#include "engine/value/value.h"

struct CodeTableEntry;
struct VMBuffer;

// CCode kinds.
constexpr int32_t CODE_KIND_RUN = 1;  // 1 or 2: code to run
constexpr int32_t CODE_KIND_RUN_ALT = 2;
constexpr int32_t CODE_KIND_CONSTANT = 3;

// Top bit of a code index given at construction; kept in flag bit 31.
constexpr uint32_t CODE_INDEX_FLAG = 0x80000000u;
constexpr uint32_t CODE_FLAG_TOP_BIT = 0x80000000u;
// Entry word of a compiled code object that uses the script signature.
constexpr int32_t CODE_ENTRY_SCRIPT_SIGNATURE = 1;

class CCode {
public:
    // `index` may carry CODE_INDEX_FLAG; `kindByte` + 1 is the kind. With
    // compiled code the index selects the code-table entry; an index outside
    // the table is reported ("Code index %d is outside the code table (%u
    // entries)") and leaves an object with nothing to run. A negative index
    // (-1) makes an object that is not put on the global list.
    CCode(int32_t index, uint8_t kindByte);
    virtual ~CCode();
    CCode(const CCode&) = delete;
    CCode& operator=(const CCode&) = delete;

    // Takes the object off the global list (its destructor then leaves the
    // list alone).
    void Unlist();

    CCode* m_pNext = nullptr;
    CCode* m_pPrev = nullptr;  // the global list is doubly linked: removal takes no walk
    int32_t m_kind = 0;
    const char* m_source = "";
    RValue m_value;
    CodeLink<VMBuffer> m_pVM;  // the bytecode (engine/code/code_link.h)
    VMBuffer* m_pDebugInfo = nullptr;
    const char* m_name = nullptr;
    int32_t m_codeIndex = 0;
    const CodeTableEntry* m_entry = nullptr;
    bool m_unlisted = false;
    int32_t m_entryWord = 0;
    int32_t m_localsCount = 0;
    int32_t m_argCount = 0;
    uint32_t m_flags = 0;
    ZMObjectBase* m_statics = nullptr;
};

// --- global list -----------------------------------------------------------------
CCode* Code_ListHead();
int32_t Code_ListCount();

// --- data-file facts --------------------------------------------------------------
// Set by the pre-scan when the data file has a non-empty code chunk, with the
// number of its entries.
void Code_SetCodeChunk(bool present, int32_t entryCount);
bool Code_HasCodeChunk();

// --- room-code table --------------------------------------------------------------
// Appends a code object for `index` (or null for -1, or when there is no code
// at all) and returns its slot; -1 when the table cannot grow.
int32_t Code_Add(int32_t index, uint8_t kindByte);
// The code object of a room-code slot; null outside the table.
CCode* Code_GetByIndex(int32_t slot);
int32_t Code_RoomCodeCount();
// Deletes the room-code table and its code objects (shut-down, tests).
void Code_FreeRoomCode();

// --- running ----------------------------------------------------------------------
// Runs a code object with self and other; the result receives a script's
// result or a constant. Returns true (also when nothing could run). A null
// code object runs nothing.
bool Code_Execute(ZMObjectBase* self, ZMObjectBase* other, CCode* code, RValue* result);
bool Code_ExecuteReport(ZMObjectBase* self, ZMObjectBase* other, CCode* code, RValue* result);
bool Code_ExecuteOrError(ZMObjectBase* self, ZMObjectBase* other, CCode* code, RValue* result);

// The argument count and vector a bytecode run reads (set by Script_Perform).
struct CodeArguments {
    int32_t count = 0;
    RValue** vector = nullptr;
};
CodeArguments& Code_CurrentArguments();

// Bytecode: a code object of the code chunk is filled from the data file's
// code chunk by the interpreter (buffer, name, counts and flags; see
// VMCode_Load, engine/code/vm/vm_buffer.h), which also runs and releases it.
// True when a code object holds bytecode but no compiled function.
bool Code_HasBytecode(const CCode* code);

// --- statics ----------------------------------------------------------------------
// The statics struct of function index `index` (scripts only: 100000 + i),
// created on first use; null below 100000 or for an unknown script. The
// answer, null included, is cached.
ZMObjectBase* Code_GetStatics(int32_t index);
// A new statics struct: extensible, class "[[Method]]", prototype the root
// "Object" prototype, a collector root.
ZMObjectBase* Function_CreateStatics();
