// Bytecode buffers: checking, preparing and sharing the prepared tables.
#include "engine/code/vm/vm_buffer.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "engine/code/bytecode.h"
#include "engine/code/code_link.h"
#include "engine/code/code_state.h"
#include "engine/code/function_table.h"
#include "engine/code/internal_builtins.h"
#include "engine/code/vm/vm_fast.h"
#include "engine/code/vm/vm_new_site.h"
#include "engine/memory/memory_manager.h"

namespace {

// The prepared-table map: (instruction words, size) to the tables built for
// them. Entries hold no reference: they disappear with their tables.
std::map<std::pair<const uint8_t*, uint32_t>, std::weak_ptr<VMPrepared>>& PreparedMap() {
    return Code_State().vm.prepared;
}

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
    // The message is cut to 511 characters and the terminator, so a very long code entry name
    // shortens the text instead of overrunning the buffer.
    char text[512];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// Returns false so that a failed check can report and leave in one statement; a null error pointer
// just drops the text.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

}  // namespace

// Owned through the shared pointers of the buffers using it, while the map only holds a weak one.
// Prepare fills the three arrays from MemoryManager, so the destructor gives them back there.
struct VMPrepared {
    VMPrepared(const uint8_t* code, uint32_t size) : key(code, size) {}
    ~VMPrepared() {
        MemoryManager::Free(handlers);
        MemoryManager::Free(ids);
        MemoryManager::Free(offsetIndex);
        auto& map = PreparedMap();
        auto it = map.find(key);
        // By the time the destructor runs, the last shared reference is gone, so this object's own
        // entry reads as expired. An entry that meanwhile names a newer, live set of tables under
        // the same key stays.
        if (it != map.end() && it->second.expired()) map.erase(it);
    }
    VMPrepared(const VMPrepared&) = delete;
    VMPrepared& operator=(const VMPrepared&) = delete;

    // The address of the words, not their contents: two copies of equal bytecode get separate
    // tables.
    std::pair<const uint8_t*, uint32_t> key;
    int32_t count = 0;
    VMHandler* handlers = nullptr;
    uint8_t* ids = nullptr;
    int32_t* offsetIndex = nullptr;
    std::vector<VMFastOp> fast;  // the compact form; empty until first used
    // What each "new" of the compact form found last (VMFastOp::newSite),
    // made with the form.
    std::vector<VMNewSite> newSites;
};

namespace {

// Gives each CALL_BUILTIN entry of the builtin "new" its own site.
void AttachNewSites(std::vector<VMFastOp>* ops, std::vector<VMNewSite>* sites) {
    // Recognises the builtin by its routine's address, after checking that the entry's index lies
    // inside the function table.
    const auto isNew = [](const VMFastOp& op) {
        if (op.kind != VM_FAST_CALL_BUILTIN || op.a < 0 || op.a >= Function_Count()) return false;
        const RFunction* entry = Function_GetEntry(op.a);
        return entry != nullptr && entry->routine == &F_JS_NewTSKObject;
    };
    // Counts first and sizes the vector once, because each entry then keeps a pointer into it;
    // growing it while handing out sites could move them and leave earlier pointers dangling.
    size_t count = 0;
    for (const VMFastOp& op : *ops) count += isNew(op) ? 1 : 0;
    sites->assign(count, VMNewSite{});
    size_t next = 0;
    for (VMFastOp& op : *ops)
        if (isNew(op)) op.newSite = &(*sites)[next++];
}

}  // namespace

void VM_SetHandler(VMHandlerId id, VMHandler handler) {
    if (id < VM_HANDLER_COUNT) Code_State().vm.handlers[id] = handler;
}

// Ids past the registry, VM_HANDLER_NONE among them, give null rather than reading beyond the
// array.
VMHandler VM_GetHandler(VMHandlerId id) { return id < VM_HANDLER_COUNT ? Code_State().vm.handlers[id] : nullptr; }

// The specialised cases are tested first; a word that meets none of their extra conditions falls
// through to the general handler, whose id equals its dispatch index.
VMHandlerId VM_SelectHandler(uint32_t word, const uint8_t* operand) {
    const uint32_t index = VM_DispatchIndex(word);
    if (index == 7 && VM_Mode(word) == 0 && ((word >> 16) & 0xFF) == 0x52) return VM_HANDLER_CONV_INT_TO_VAR;
    if (index == 25 && VM_Type1(word) == VM_TYPE_INT && VM_HasOperand(word) && operand != nullptr) {
        const int32_t m = int32_t(VM_ReadU32(operand));
        // Both ends of the range count as scripts, but the indirect index does not: it and
        // anything above the extension base take the general call handler.
        if (m >= VM_SCRIPT_INDEX_BASE && m <= VM_EXTENSION_INDEX_BASE && m != VM_SCRIPT_INDEX_INDIRECT)
            return VM_HANDLER_CALL_SCRIPT_FAST;
        if (m < VM_SCRIPT_INDEX_BASE) return VM_HANDLER_CALL_BUILTIN_FAST;
        return VM_HANDLER_CALL;
    }
    if (index == 5 && VM_Type1(word) == VM_TYPE_VARIABLE && VM_Type2(word) == VM_TYPE_VARIABLE &&
        VM_Immediate(word) == VM_INSTANCE_LOCAL_IMMEDIATE && VM_HasOperand(word))
        return VM_HANDLER_POP_LOCAL;
    // Index 31 must not reach the cast below: id 31 is VM_HANDLER_CONV_INT_TO_VAR, not a general
    // handler.
    if (index >= 30) return VM_HANDLER_POP_NULL;
    return VMHandlerId(index);
}

bool VM_ValidateCode(const uint8_t* code, uint32_t size, uint32_t entryOffset, const char* name,
                     std::string* error) {
    if (name == nullptr) name = "<unnamed>";
    if (size > 0 && code == nullptr)
        return Fail(error, Format("Error on load\nCode entry %s: no bytecode for %u bytes", name, size));
    // Instruction starts, one flag per 4-byte position (plus the end).
    std::vector<bool> starts(size / 4 + 1, false);
    // The first pass only finds instruction starts; branches wait for a second pass because a
    // forward branch may lead to a start not yet seen.
    uint32_t pc = 0;
    while (pc < size) {
        // Subtracting from size cannot wrap while pc is below it, whereas adding to pc could. With
        // size 10 and pc 8, only 2 bytes are left and the word is refused.
        if (size - pc < 4)
            return Fail(error, Format("Error on load\nCode entry %s: instruction word at offset %u runs past the "
                                      "end of the code (%u bytes)", name, pc, size));
        const uint32_t word = VM_ReadU32(code + pc);
        if (!VM_IsKnownOpcode(VM_Opcode(word)))
            return Fail(error, Format("Error on load\nCode entry %s: unknown opcode 0x%02X at offset %u", name,
                                      unsigned(VM_Opcode(word)), pc));
        const uint32_t step = VM_InstructionSize(word);
        if (size - pc < step)
            return Fail(error, Format("Error on load\nCode entry %s: operand of the instruction at offset %u runs "
                                      "past the end of the code (%u bytes)", name, pc, size));
        starts[pc / 4] = true;
        pc += step;
    }
    // The end counts as a start, so a branch or the entry offset may name it. Empty code therefore
    // passes with entry offset 0.
    starts[size / 4] = (size % 4) == 0;
    for (pc = 0; pc < size;) {
        const uint32_t word = VM_ReadU32(code + pc);
        // The leave-early form of popenv (type byte 0xF0) carries no branch.
        const bool leaveEarly = VM_Opcode(word) == VM_OP_POPENV && ((word >> 16) & 0xFF) == 0xF0;
        if (VM_IsBranch(word) && !leaveEarly) {
            // Computed in 64 bits so that a branch of -12 from offset 8 gives -4 and is refused,
            // instead of wrapping to a large unsigned offset.
            const int64_t target = int64_t(pc) + VM_BranchBytes(word);
            if (target < 0 || target > int64_t(size))
                return Fail(error, Format("Error on load\nCode entry %s: branch at offset %u leads to offset %" PRId64
                                          ", outside the code (%u bytes)", name, pc, target, size));
            if (!starts[size_t(target) / 4])
                return Fail(error, Format("Error on load\nCode entry %s: branch at offset %u leads to offset %" PRId64
                                          ", inside an instruction", name, pc, target));
        }
        pc += VM_InstructionSize(word);
    }
    // The range test comes first, which keeps the index into the start flags within bounds.
    if (entryOffset > size || (entryOffset % 4) != 0 || !starts[entryOffset / 4])
        return Fail(error, Format("Error on load\nCode entry %s: entry offset %u is not the start of an instruction "
                                  "(code of %u bytes)", name, entryOffset, size));
    return true;
}

// ---- VMBuffer ---------------------------------------------------------------------------

VMBuffer::VMBuffer(const uint8_t* code, uint32_t size, uint16_t localsCount, uint16_t argCount, const char* name)
    : m_size(size), m_localsCount(localsCount), m_pCode(code), m_argCount(argCount), m_name(name ? name : "") {}

std::unique_ptr<VMBuffer> VMBuffer::Copy(const uint8_t* code, uint32_t size, uint16_t localsCount,
                                         uint16_t argCount, const char* name) {
    // At least one byte is allocated, so even empty code has an address of its own to serve as map
    // key.
    std::unique_ptr<uint8_t[]> copy(new uint8_t[size > 0 ? size : 1]);
    if (size > 0) memcpy(copy.get(), code, size);
    auto buffer = std::make_unique<VMBuffer>(copy.get(), size, localsCount, argCount, name);
    buffer->m_ownedCode = std::move(copy);
    return buffer;
}

// Runs before the members are destroyed, so this buffer lets go of the tables while an owned copy
// of the words still exists.
VMBuffer::~VMBuffer() { ReleasePrepared(); }

bool VMBuffer::Prepare() {
    if (m_pHandlers != nullptr) return true;
    if (!m_checked) {
        // Set before checking, so the check runs once; after a failure, later calls are turned
        // away by the stored error text.
        m_checked = true;
        if (!VM_ValidateCode(m_pCode, m_size, m_entryOffset, m_name.c_str(), &m_error)) return false;
    }
    if (!m_error.empty()) return false;

    auto& map = PreparedMap();
    const auto key = std::make_pair(m_pCode, m_size);
    std::shared_ptr<VMPrepared> prepared;
    auto it = map.find(key);
    // The lock yields null when the tables are already gone, and they are then built anew.
    if (it != map.end()) prepared = it->second.lock();
    if (!prepared) {
        prepared = std::make_shared<VMPrepared>(m_pCode, m_size);
        int32_t count = 0;
        // This walk and the one below trust the instruction sizes, which is why the check has to
        // come first.
        for (uint32_t pc = 0; pc < m_size; pc += VM_InstructionSize(VM_ReadU32(m_pCode + pc))) ++count;
        const uint32_t slots = m_size / 4;
        prepared->count = count;
        prepared->handlers = static_cast<VMHandler*>(
            MemoryManager::Alloc(sizeof(VMHandler) * (size_t(count) + 1), "VMBuffer", 156, true));
        prepared->ids = static_cast<uint8_t*>(MemoryManager::Alloc(size_t(count) + 1, "VMBuffer", 156, true));
        prepared->offsetIndex =
            static_cast<int32_t*>(MemoryManager::Alloc(sizeof(int32_t) * (size_t(slots) + 1), "VMBuffer", 157, false));
        // Positions holding an operand keep -1. Instructions of 4, 8 and 4 bytes give the index 0,
        // 1, -1, 2, 3, the last being the end.
        for (uint32_t i = 0; i < slots; ++i) prepared->offsetIndex[i] = -1;
        // Branching to the end of the code lands on the spare entry: the end.
        prepared->offsetIndex[slots] = count;
        int32_t n = 0;
        for (uint32_t pc = 0; pc < m_size; ++n) {
            const uint32_t word = VM_ReadU32(m_pCode + pc);
            prepared->offsetIndex[pc / 4] = n;
            const VMHandlerId id = VM_SelectHandler(word, VM_OperandOf(word, m_pCode + pc));
            prepared->ids[n] = id;
            prepared->handlers[n] = Code_State().vm.handlers[id];
            pc += VM_InstructionSize(word);
        }
        prepared->ids[count] = VM_HANDLER_NONE;
        prepared->handlers[count] = nullptr;
        // Recorded only once the tables are complete; the assignment also replaces an expired
        // entry.
        map[key] = prepared;
    }
    m_prepared = std::move(prepared);
    // These plain pointers are borrowed from m_prepared and hold only as long as it does.
    m_pHandlers = m_prepared->handlers;
    m_pHandlerIds = m_prepared->ids;
    m_pOffsetIndex = m_prepared->offsetIndex;
    m_instructionCount = m_prepared->count;
    return true;
}

void VMBuffer::BuildFastOps() {
    if (!m_prepared) return;
    // The first buffer to ask builds the form for all sharers; later ones take the same array,
    // which must not be rebuilt while they point into it.
    if (m_prepared->fast.empty()) {
        m_prepared->fast = VM_BuildFastOps(m_pCode, m_size, m_prepared->offsetIndex, m_prepared->count);
        AttachNewSites(&m_prepared->fast, &m_prepared->newSites);
    }
    m_pFastOps = m_prepared->fast.data();
}

void VMBuffer::ReleasePrepared() {
    // Call entries may keep this buffer and its compact form.
    Code_LinksChanged();
    m_pFastOps = nullptr;
    m_pHandlers = nullptr;
    m_pHandlerIds = nullptr;
    m_pOffsetIndex = nullptr;
    m_instructionCount = 0;
    // If this was the last holder, the tables are freed here and their map entry goes too. Prepare
    // may be called again and skips the check already made.
    m_prepared.reset();
}

int32_t VMBuffer::InstructionAt(uint32_t offset) const {
    if (m_pOffsetIndex == nullptr || offset > m_size || (offset % 4) != 0) return -1;
    return m_pOffsetIndex[offset / 4];
}

VMHandlerId VMBuffer::HandlerIdOf(int32_t instruction) const {
    // The instruction count itself is accepted, as it names the spare entry, which holds
    // VM_HANDLER_NONE.
    if (m_pHandlerIds == nullptr || instruction < 0 || instruction > m_instructionCount) return VM_HANDLER_NONE;
    return VMHandlerId(m_pHandlerIds[instruction]);
}

size_t VM_PreparedMapSize() { return PreparedMap().size(); }
