// Bytecode buffers: one VMBuffer per bytecode code object, the instruction
// words and their prepared tables (one handler per instruction, an index from
// 4-byte positions to instruction numbers), the handler registry the
// interpreter fills, and reading buffers out of the data file's code chunk.
//
// Preparation checks the code once: an unknown opcode, an instruction or
// operand running past the end, a branch leading outside the code or into
// the middle of an instruction and an entry offset off an instruction are
// refused with a load error naming the code entry and the offset; the buffer
// then stays unprepared and never runs.
//
// Buffers over the same instruction words (and size) share one set of
// prepared tables, held by reference count: the tables live until the last
// buffer holding them releases them.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/code/code_link.h"

class CCode;
class ZMObjectBase;
struct RValue;
struct VMExecFrame;
struct VMFastOp;

// Every handler takes the instruction word, the stack pointer, the operand
// bytes (those after the word) and the running frame; it returns the new
// stack pointer.
using VMHandler = uint8_t* (*)(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExecFrame* frame);

// Handler ids. 0-29 are the general handlers of dispatch indices 0-29; 30
// serves indices 30 and 31. The last four are the specialised handlers.
enum VMHandlerId : uint8_t {
    VM_HANDLER_PUSH = 0,
    VM_HANDLER_PUSH_LOCAL,
    VM_HANDLER_PUSH_GLOBAL,
    VM_HANDLER_PUSH_BUILTIN,
    VM_HANDLER_PUSH_IMMEDIATE,
    VM_HANDLER_POP,
    VM_HANDLER_DUP,
    VM_HANDLER_CONV,
    VM_HANDLER_MUL,
    VM_HANDLER_DIV,
    VM_HANDLER_REM,
    VM_HANDLER_MOD,
    VM_HANDLER_ADD,
    VM_HANDLER_SUB,
    VM_HANDLER_AND,
    VM_HANDLER_OR,
    VM_HANDLER_XOR,
    VM_HANDLER_NEG,
    VM_HANDLER_NOT,
    VM_HANDLER_SHL,
    VM_HANDLER_SHR,
    VM_HANDLER_SET,
    VM_HANDLER_BRANCH,
    VM_HANDLER_BRANCH_TRUE,
    VM_HANDLER_BRANCH_FALSE,
    VM_HANDLER_CALL,
    VM_HANDLER_PUSH_ENV,
    VM_HANDLER_POP_ENV,
    VM_HANDLER_RET,
    VM_HANDLER_EXIT,
    VM_HANDLER_POP_NULL,
    VM_HANDLER_CONV_INT_TO_VAR,
    VM_HANDLER_CALL_SCRIPT_FAST,
    VM_HANDLER_CALL_BUILTIN_FAST,
    VM_HANDLER_POP_LOCAL,
    VM_HANDLER_COUNT,
    VM_HANDLER_NONE = 0xFF,  // the spare entry after the last instruction
};

// The interpreter installs its handlers here (before any buffer is prepared:
// prepared tables copy the pointers).
void VM_SetHandler(VMHandlerId id, VMHandler handler);
VMHandler VM_GetHandler(VMHandlerId id);
// The handler a word selects (general or specialised); `operand` may be null
// when the word has no operand.
VMHandlerId VM_SelectHandler(uint32_t word, const uint8_t* operand);

// Checks bytecode: every word a known opcode, every instruction and operand
// inside the code, every branch on an instruction start or the end, the entry
// offset on an instruction start. On failure `error` gets
// "Error on load\nCode entry <name>: <what> at offset <n>..." and false is
// returned. Never reads outside [code, code + size).
bool VM_ValidateCode(const uint8_t* code, uint32_t size, uint32_t entryOffset, const char* name, std::string* error);

// The prepared tables of one instruction run.
struct VMPrepared;

// What VM_MemberStoresOf found the code to be (engine/code/vm/vm_member_stores.h),
// with the generations it was found in.
constexpr int32_t VM_MEMBER_STORES_MAX = 15;
struct VMMemberStores {
    uint64_t links = 0;      // the code link generation (0: not looked at yet)
    uint32_t variables = 0;  // the builtin variable generation
    int32_t count = -1;      // members stored; -1: the code is something else
    int32_t ids[VM_MEMBER_STORES_MAX] = {};
    // Where the ids, inserted in order into a new struct's empty variable
    // map of placedCapacity entries, are placed (0: not known).
    int32_t placedCapacity = 0;
    uint8_t placedAt[VM_MEMBER_STORES_MAX] = {};
    uint32_t placedHash[VM_MEMBER_STORES_MAX] = {};
};

struct VMBuffer {
    // Over instruction words that lie elsewhere (the loaded data file); not owned.
    VMBuffer(const uint8_t* code, uint32_t size, uint16_t localsCount, uint16_t argCount, const char* name);
    // Over an owned copy of `size` bytes at `code`.
    static std::unique_ptr<VMBuffer> Copy(const uint8_t* code, uint32_t size, uint16_t localsCount,
                                          uint16_t argCount, const char* name);
    virtual ~VMBuffer();
    VMBuffer(const VMBuffer&) = delete;
    VMBuffer& operator=(const VMBuffer&) = delete;

    // Builds (or shares) the prepared tables. False when the code fails the
    // checks: the buffer stays unprepared and Error() says why (the same
    // answer every later call).
    bool Prepare();
    // Drops this buffer's hold on the prepared tables (freed with the last).
    void ReleasePrepared();
    // The compact instruction form of the prepared code (engine/code/vm/vm_fast.h),
    // built on first use and shared with the prepared tables; null while
    // the buffer is unprepared.
    const VMFastOp* FastOps() {
        if (m_pFastOps == nullptr && m_pHandlers != nullptr) BuildFastOps();
        return m_pFastOps;
    }
    // The compact form when it is already built (null otherwise).
    const VMFastOp* BuiltFastOps() const { return m_pFastOps; }
    bool IsPrepared() const { return m_pHandlers != nullptr; }
    // The code was checked where it was read (VMCode_CreateBuffer): Prepare
    // does not check it again, so breakpoints armed before the first run
    // (break words over instructions with operands) do not fail it.
    void MarkChecked() { m_checked = true; }
    const std::string& Error() const { return m_error; }
    const char* Name() const { return m_name.c_str(); }

    // Prepared view (null / 0 before Prepare).
    int32_t InstructionCount() const { return m_instructionCount; }
    // Instruction number starting at byte `offset` (the end gives the count),
    // -1 where none starts or outside the code.
    int32_t InstructionAt(uint32_t offset) const;
    VMHandlerId HandlerIdOf(int32_t instruction) const;

    // The arguments the code declares (fixed when the buffer is made).
    uint16_t ArgCount() const { return m_argCount; }
    // Where running starts. Setting it moves the code link generation on
    // (engine/code/code_link.h), so call entries that kept the place of a
    // callee's entry find it again.
    uint32_t EntryOffset() const { return m_entryOffset; }
    void SetEntryOffset(uint32_t offset) {
        m_entryOffset = offset;
        Code_LinksChanged();
    }

    uint32_t m_size = 0;
    uint16_t m_localsCount = 0;
    const uint8_t* const m_pCode;  // the instruction words (never moved: a state running the buffer keeps them)
    // Prepared tables: (count + 1) handlers and ids, size / 4 + 1 index entries
    // (the spare entries: null handler, VM_HANDLER_NONE, and the count).
    VMHandler* m_pHandlers = nullptr;
    const uint8_t* m_pHandlerIds = nullptr;
    int32_t* m_pOffsetIndex = nullptr;
    int32_t m_instructionCount = 0;
    // Line information (pairs of bytecode offset and source position) and
    // the source text of the code; null when the program has none. Not
    // owned: the code object that holds this buffer owns them.
    const VMBuffer* m_pDebugInfo = nullptr;
    const char* m_pSource = nullptr;
    // Kept by VM_MemberStoresOf.
    VMMemberStores m_memberStores;

private:
    void BuildFastOps();
    uint16_t m_argCount = 0;
    uint32_t m_entryOffset = 0;
    const VMFastOp* m_pFastOps = nullptr;
    std::string m_name;
    std::string m_error;
    bool m_checked = false;
    std::unique_ptr<uint8_t[]> m_ownedCode;
    std::shared_ptr<VMPrepared> m_prepared;
};

// Buffers currently recorded in the prepared-table map (tests).
size_t VM_PreparedMapSize();

// ---- the data file's code chunk ---------------------------------------------------------
// A view of the CODE chunk inside a loaded file image: uint32 count, count x
// uint32 file offsets of entries. Entry (extended layout, format 15+): name
// (text offset), bytecode length, uint16 locals, uint16 argument word, int32
// offset of the bytecode from that field, uint32 entry offset; older layout:
// name, length, bytecode.
struct VMCodeChunk {
    const uint8_t* file = nullptr;
    size_t fileSize = 0;
    uint32_t chunkOffset = 0;  // first byte of the chunk data
    uint32_t chunkLength = 0;
    int32_t formatVersion = 17;
};

struct VMCodeEntryInfo {
    std::string name;
    uint32_t codeOffset = 0;  // file offset of the bytecode
    uint32_t size = 0;
    uint16_t localsCount = 0;
    uint16_t argumentWord = 0;  // bits 0-12 argument count
    uint32_t entryOffset = 0;
};

// Entry count of the chunk; false (with `error`) when the table runs past it.
bool VMCode_EntryCount(const VMCodeChunk& chunk, uint32_t* count, std::string* error);
// Reads entry `index`, checking the entry and its bytecode lie inside the chunk.
bool VMCode_ReadEntry(const VMCodeChunk& chunk, uint32_t index, VMCodeEntryInfo* info, std::string* error);
// A checked buffer over entry `index`'s bytecode (in the image, not copied);
// null with `error` when the entry or its code is damaged.
std::unique_ptr<VMBuffer> VMCode_CreateBuffer(const VMCodeChunk& chunk, uint32_t index, std::string* error);

// Reference chains of the VARI and FUNC chunks, checked before linking
// writes into them: every occurrence must lie on an instruction of a code
// entry of the chunk that carries a 4-byte operand, and every step must stay
// inside the chunk. `firstOffset` is the entry's file offset of the first
// occurrence as stored (the FUNC word lies there from format 15 on, 4 bytes
// further below; the VARI operand word always 4 bytes further).
enum class VMChainKind { Variable, Function };
bool VMCode_CheckChain(const VMCodeChunk& chunk, VMChainKind kind, const char* name, uint32_t firstOffset,
                       uint32_t count, std::string* error);

// The same check for many chains of one chunk: Build walks every entry's
// instructions once, then each Check costs the length of its chain.
class VMChainIndex {
public:
    bool Build(const VMCodeChunk& chunk, std::string* error);
    bool Check(VMChainKind kind, const char* name, uint32_t firstOffset, uint32_t count, std::string* error) const;
    bool Built() const { return m_built; }

private:
    struct Entry {
        uint32_t start;  // file offset of the bytecode
        uint32_t size;
        std::string name;
    };
    const Entry* EntryAt(uint64_t offset) const;

    VMCodeChunk m_chunk;
    std::vector<Entry> m_entries;         // by start
    std::vector<uint8_t> m_operandStarts; // per 4-byte word of the chunk: an instruction with a 4-byte operand starts there
    bool m_built = false;
};

// Finds the (non-empty) CODE chunk of a file image whose form was already
// checked; false when there is none or the chunk walk leaves the image.
bool VMCode_FindChunk(const uint8_t* file, size_t fileSize, int32_t formatVersion, VMCodeChunk* out);

// The code objects' bytecode: VMCode_Load builds a checked buffer for a
// code object's index from the chunk set here (nothing without a chunk; a
// damaged entry is reported through ReportError and leaves the object without
// bytecode) with the line information and source text of the debug companion
// file, VMCode_Release deletes its buffers, VMCode_Run interprets it
// (VM_Execute; nothing when it holds no bytecode).
//
// Debug companion: the DBGI record of a code index is its line information
// (uint32 word count, then pairs of bytecode offset and source position);
// the SCPT chunk is uint32 count, then count uint32 companion offsets of the
// zero-terminated source texts by code index (0: none).
void VMCode_SetChunk(const VMCodeChunk* chunk);
void VMCode_Load(CCode* code);
void VMCode_Release(CCode* code);
void VMCode_Run(ZMObjectBase* self, ZMObjectBase* other, CCode* code, RValue* result, int32_t argc, RValue** args);
