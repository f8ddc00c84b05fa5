// Code objects, the room-code table, running code and statics structs.
#include "engine/code/code.h"

#include <cstring>

#include "engine/code/code_state.h"
#include "engine/code/link_record.h"
#include "engine/code/script.h"
#include "engine/code/vm/vm_buffer.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/process.h"
#include "engine/memory/hash_map.h"
#include "engine/memory/memory_manager.h"
#include "engine/memory/profiler_hooks.h"
#include "engine/value/compiled_call.h"
#include "engine/value/gc.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"

namespace {

using StaticsCache = CodeState::CodeObjects::StaticsCache;
using RoomCodeTable = CodeState::CodeObjects::RoomCodeTable;

// Builds code objects around a compiled table entry or a bytecode buffer, keeps the listed ones on
// a doubly linked list, runs them and hands out statics structs by script index. The CCode
// constructor settles which form an object holds, and Code_Execute later picks its path from the
// fields it finds set. Code_Add appends room code to a growing table that owns its objects. These
// parts share one CodeObjects record, so Code_SetCodeChunk must run before bytecode objects are
// built: the constructor checks their index against the entry count.
CodeState::CodeObjects& State() { return Code_State().code; }

// The number of code entries there are: the link record's with compiled code,
// else the data file's code chunk.
int32_t CodeCount() {
    if (Code_HasCompiledCode()) {
        const CodeLinkTable* record = Code_GetLinkTable();
        return record ? static_cast<int32_t>(record->codeCount) : 0;
    }
    return State().codeChunkEntries;
}

void ListRemove(CCode* code) {
    CodeState::CodeObjects& state = State();
    // An object with no predecessor that is not the head is unlinked already. Both links are
    // cleared below, so a repeated removal stops here and the count stays right.
    if (code->m_pPrev == nullptr && state.listHead != code) return;  // not on the list
    (code->m_pPrev ? code->m_pPrev->m_pNext : state.listHead) = code->m_pNext;
    if (code->m_pNext != nullptr) code->m_pNext->m_pPrev = code->m_pPrev;
    code->m_pNext = nullptr;
    code->m_pPrev = nullptr;
    --state.listCount;
}

// A new empty struct with the link record's instance slot count.
// (Struct_CreateValue of the calling interface makes the same object.)
ZMObjectBase* NewStruct() {
    return ZMObjectBase_Alloc(Code_GetInstanceSlotCount(), VALUE_UNSET, OBJECT_KIND_STRUCT, false);
}

void RunCompiled(ZMObjectBase* self, ZMObjectBase* other, const CodeTableEntry* entry, RValue* result) {
    if (CodeKind_UsesScriptSignature(entry->kind)) {
        // Compiled scripts started this way get zero arguments. The event signature below has no
        // result parameter, so an event leaves the caller's result untouched.
        if (entry->script != nullptr) CompiledScript_Call(entry->script, self, other, result, 0, nullptr);
    } else if (entry->event != nullptr) {
        entry->event(self, other);
    }
}

void RunBytecode(ZMObjectBase* self, ZMObjectBase* other, CCode* code, RValue* result) {
    // The arguments come from the shared record, not from parameters, so they must be in place
    // before Code_Execute is called.
    const CodeArguments& arguments = State().arguments;
    VMCode_Run(self, other, code, result, arguments.count, arguments.vector);
}

}  // namespace

// --- CCode ---------------------------------------------------------------------------

CCode::CCode(int32_t index, uint8_t kindByte) {
    RValue_InitUnset(&m_value);
    // Byte 0 becomes kind 1, code to run, and byte 2 becomes kind 3, a constant.
    m_kind = kindByte + 1;
    // Index 0x80000005 becomes 5 with the flag kept in m_flags. For -1 the mask leaves 2147483647,
    // which is never below the chunk's entry count, so no bytecode is loaded for it.
    m_codeIndex = static_cast<int32_t>(static_cast<uint32_t>(index) & ~CODE_INDEX_FLAG);
    if (static_cast<uint32_t>(index) & CODE_INDEX_FLAG) m_flags |= CODE_FLAG_TOP_BIT;

    if (Code_HasCompiledCode()) {
        m_entry = Code_GetTableEntry(m_codeIndex);
        if (m_entry != nullptr) {
            m_name = m_entry->name;
            // The entry's kind decides the signature (room and instance
            // creation code take the script signature as well).
            m_entryWord = CodeKind_UsesScriptSignature(m_entry->kind) ? CODE_ENTRY_SCRIPT_SIGNATURE : 0;
        } else if (index != -1) {
            const CodeLinkTable* record = Code_GetLinkTable();
            ReportError("Code index %d is outside the code table (%u entries)", m_codeIndex,
                        record ? record->codeCount : 0u);
        }
    } else if (m_codeIndex < State().codeChunkEntries) {
        VMCode_Load(this);
    }

    // This tests the index as given, not the masked one: every index with the top bit set is
    // negative and stays unlisted.
    if (index >= 0) {
        CodeState::CodeObjects& state = State();
        m_pNext = state.listHead;
        if (m_pNext != nullptr) m_pNext->m_pPrev = this;
        state.listHead = this;
        ++state.listCount;
    } else {
        m_unlisted = true;
    }
}

CCode::~CCode() {
    // Moving the generation on makes call entries that remember this object look their callee up
    // again instead of following a dangling pointer.
    Code_LinksChanged();
    if (!m_unlisted) ListRemove(this);
    if (m_pVM != nullptr || m_pDebugInfo != nullptr) VMCode_Release(this);
    RValue_FreeIfNeeded(&m_value);
}

void CCode::Unlist() {
    if (m_unlisted) return;
    ListRemove(this);
    m_unlisted = true;
}

CCode* Code_ListHead() { return State().listHead; }
int32_t Code_ListCount() { return State().listCount; }

void Code_SetCodeChunk(bool present, int32_t entryCount) {
    State().hasCodeChunk = present;
    // An absent chunk or a negative count is stored as 0, so the constructor then loads no
    // bytecode for any index.
    State().codeChunkEntries = present && entryCount > 0 ? entryCount : 0;
}

bool Code_HasCodeChunk() { return State().hasCodeChunk; }

bool Code_HasBytecode(const CCode* code) { return code != nullptr && code->m_entry == nullptr && code->m_pVM != nullptr; }

CodeArguments& Code_CurrentArguments() { return State().arguments; }

// --- room-code table ---------------------------------------------------------------------

int32_t Code_Add(int32_t index, uint8_t kindByte) {
    RoomCodeTable& table = State().roomCode;
    if (table.count >= table.capacity) {
        // The first allocation has room for every code entry; later ones grow by half, rounded up,
        // so 10 becomes 15. With no code entries the first size would be 0, and the next line
        // raises it to count + 1.
        int32_t capacity = table.capacity == 0 ? CodeCount() : (3 * table.capacity + 1) / 2;
        if (capacity <= table.count) capacity = table.count + 1;
        void* block = table.slots;
        // The table's own fields change only after the block has grown, so a failure leaves count
        // and capacity as they were.
        if (MemoryManager::ReallocInto(&block, sizeof(CCode*) * capacity, VANTOR_HERE) == nullptr) return -1;
        table.slots = static_cast<CCode**>(block);
        table.capacity = capacity;
    }
    CCode* code = nullptr;
    if (index != -1 && (Code_HasCodeChunk() || Code_HasCompiledCode())) code = new CCode(index, kindByte);
    // A null entry takes a slot too, so slot numbers follow the order of the calls even where
    // there is no code.
    table.slots[table.count] = code;
    return table.count++;
}

CCode* Code_GetByIndex(int32_t slot) {
    const RoomCodeTable& table = State().roomCode;
    if (slot < 0 || slot >= table.count) return nullptr;
    return table.slots[slot];
}

int32_t Code_RoomCodeCount() { return State().roomCode.count; }

void Code_FreeRoomCode() {
    RoomCodeTable& table = State().roomCode;
    // Each destructor also takes its object off the global list, and deleting a null slot does
    // nothing.
    for (int32_t i = 0; i < table.count; ++i) delete table.slots[i];
    MemoryManager::Free(table.slots);
    table = RoomCodeTable{};
}

// --- running ---------------------------------------------------------------------------------

bool Code_Execute(ZMObjectBase* self, ZMObjectBase* other, CCode* code, RValue* result) {
    if (!Process_Settings().codeExecutionEnabled || code == nullptr) return true;
    // The flag is cleared only when code is about to be considered; a disabled or null call
    // returns before this and leaves it alone.
    Error_State().raised = false;
    if (code->m_kind == CODE_KIND_RUN || code->m_kind == CODE_KIND_RUN_ALT) {
        ProfilerScope marker(kProfileKindCode, code->m_codeIndex);
        if (code->m_entry != nullptr) {
            RunCompiled(self, other, code->m_entry, result);
        } else if (code->m_pVM != nullptr) {
            RunBytecode(self, other, code, result);
        }
    } else if (code->m_kind == CODE_KIND_CONSTANT && result != nullptr) {
        // The old value is released before the constant replaces it, so result must already hold
        // an initialised value.
        RValue_FreeIfNeeded(result);
        RValue_Copy(result, &code->m_value);
    }
    return true;
}

bool Code_ExecuteReport(ZMObjectBase* self, ZMObjectBase* other, CCode* code, RValue* result) {
    return Code_Execute(self, other, code, result);
}

bool Code_ExecuteOrError(ZMObjectBase* self, ZMObjectBase* other, CCode* code, RValue* result) {
    return Code_Execute(self, other, code, result);
}

// --- statics ---------------------------------------------------------------------------------

ZMObjectBase* Function_CreateStatics() {
    const bool model = JS_ObjectModelOn();
    ZMObjectBase* prototype = model ? JS_GetObjectPrototype() : nullptr;
    ZMObjectBase* statics = NewStruct();
    statics->m_flags |= OBJECT_FLAG_EXTENSIBLE;
    statics->m_class = "[[Method]]";
    statics->m_prototype = prototype;
    statics->m_getOwnProperty = model ? JS_DefaultGetOwnProperty : nullptr;
    // As a root the struct outlives collections even while only m_statics and the cache point at
    // it.
    GC_AddRoot(statics);
    return statics;
}

ZMObjectBase* Code_GetStatics(int32_t index) {
    if (index < 100000) return nullptr;
    const int32_t scriptIndex = index - 100000;
    CodeState::CodeObjects& state = State();
    if (state.statics == nullptr) state.statics = new StaticsCache(8);
    // A hit may hold null, which is returned without another search. Answers last until
    // Code_ResetState deletes the cache.
    if (ZMObjectBase** cached = state.statics->FindValue(scriptIndex)) return *cached;

    ZMObjectBase* statics = nullptr;
    if (CScript* script = Script_GetByIndex(scriptIndex)) {
        if (script->m_statics == nullptr) script->m_statics = Function_CreateStatics();
        statics = script->m_statics;
    } else {
        // Without a script of that index, 100005 is matched as code index 5 among the listed
        // objects. New objects go in at the head, so the newest match wins, and unlisted ones are
        // never found.
        for (CCode* code = state.listHead; code != nullptr; code = code->m_pNext) {
            if (code->m_codeIndex == scriptIndex) {
                if (code->m_statics == nullptr) code->m_statics = Function_CreateStatics();
                statics = code->m_statics;
                break;
            }
        }
    }
    state.statics->Insert(scriptIndex, statics);
    return statics;
}

