// Bytecode buffers out of the data file's code chunk, the reference-chain
// check and the code objects' bytecode hooks.
#include <algorithm>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/code/bytecode.h"
#include "engine/code/code.h"
#include "engine/code/code_state.h"
#include "engine/code/debug_companion.h"
#include "engine/code/vm/vm_buffer.h"
#include "engine/code/vm/vm_debug.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/core/console.h"
#include "engine/core/error.h"

namespace {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

bool InChunk(const VMCodeChunk& chunk, uint64_t offset, uint64_t length) {
    return offset >= chunk.chunkOffset && offset + length <= uint64_t(chunk.chunkOffset) + chunk.chunkLength;
}

// A text of the image at `offset`, bounded by the image; "" for 0 or outside.
std::string TextAt(const VMCodeChunk& chunk, uint32_t offset) {
    if (offset == 0 || offset >= chunk.fileSize) return "";
    const char* text = reinterpret_cast<const char*>(chunk.file + offset);
    return std::string(text, strnlen(text, chunk.fileSize - offset));
}

bool ChunkUsable(const VMCodeChunk& chunk, std::string* error) {
    if (chunk.file == nullptr || uint64_t(chunk.chunkOffset) + chunk.chunkLength > chunk.fileSize)
        return Fail(error, Format("Error on load\nCODE chunk at offset %u (%u bytes) lies outside the file (%zu bytes)",
                                  chunk.chunkOffset, chunk.chunkLength, chunk.fileSize));
    return true;
}

}  // namespace

bool VMCode_EntryCount(const VMCodeChunk& chunk, uint32_t* count, std::string* error) {
    if (!ChunkUsable(chunk, error)) return false;
    if (chunk.chunkLength < 4) {
        *count = 0;
        return true;
    }
    const uint32_t n = VM_ReadU32(chunk.file + chunk.chunkOffset);
    if (uint64_t(n) * 4 > chunk.chunkLength - 4)
        return Fail(error, Format("Error on load\nCODE chunk: %u entries run past the chunk (%u bytes)", n,
                                  chunk.chunkLength));
    *count = n;
    return true;
}

bool VMCode_ReadEntry(const VMCodeChunk& chunk, uint32_t index, VMCodeEntryInfo* info, std::string* error) {
    uint32_t count = 0;
    if (!VMCode_EntryCount(chunk, &count, error)) return false;
    if (index >= count)
        return Fail(error, Format("Error on load\nCODE entry %u does not exist (%u entries)", index, count));
    const uint32_t entry = VM_ReadU32(chunk.file + chunk.chunkOffset + 4 + size_t(index) * 4);
    const bool extended = chunk.formatVersion >= 15;
    const uint32_t header = extended ? 20 : 8;
    if (!InChunk(chunk, entry, header))
        return Fail(error, Format("Error on load\nCODE entry %u at offset %u lies outside the chunk", index, entry));
    const uint8_t* p = chunk.file + entry;
    info->name = TextAt(chunk, VM_ReadU32(p));
    info->size = VM_ReadU32(p + 4);
    if (extended) {
        info->localsCount = uint16_t(p[8] | (p[9] << 8));
        info->argumentWord = uint16_t(p[10] | (p[11] << 8));
        const int32_t relative = int32_t(VM_ReadU32(p + 12));
        const int64_t code = int64_t(entry) + 12 + relative;
        if (code < 0 || !InChunk(chunk, uint64_t(code), info->size))
            return Fail(error, Format("Error on load\nCode entry %s: bytecode of %u bytes at offset %" PRId64
                                      " lies outside the code chunk", info->name.c_str(), info->size, code));
        info->codeOffset = uint32_t(code);
        info->entryOffset = VM_ReadU32(p + 16);
    } else {
        info->localsCount = 0;
        info->argumentWord = 0;
        info->entryOffset = 0;
        if (!InChunk(chunk, uint64_t(entry) + 8, info->size))
            return Fail(error, Format("Error on load\nCode entry %s: bytecode of %u bytes runs past the code chunk",
                                      info->name.c_str(), info->size));
        info->codeOffset = entry + 8;
    }
    return true;
}

std::unique_ptr<VMBuffer> VMCode_CreateBuffer(const VMCodeChunk& chunk, uint32_t index, std::string* error) {
    VMCodeEntryInfo info;
    if (!VMCode_ReadEntry(chunk, index, &info, error)) return nullptr;
    const uint8_t* code = chunk.file + info.codeOffset;
    if (!VM_ValidateCode(code, info.size, info.entryOffset, info.name.c_str(), error)) return nullptr;
    auto buffer = std::make_unique<VMBuffer>(code, info.size, info.localsCount,
                                             uint16_t(info.argumentWord & 0x1FFF), info.name.c_str());
    buffer->SetEntryOffset(info.entryOffset);
    buffer->MarkChecked();
    return buffer;
}

// ---- reference chains --------------------------------------------------------------------

bool VMChainIndex::Build(const VMCodeChunk& chunk, std::string* error) {
    m_chunk = chunk;
    m_entries.clear();
    m_operandStarts.clear();
    uint32_t entryCount = 0;
    if (!VMCode_EntryCount(chunk, &entryCount, error)) return false;
    m_operandStarts.assign(size_t(chunk.chunkLength) / 4 + 1, 0);
    for (uint32_t i = 0; i < entryCount; ++i) {
        VMCodeEntryInfo info;
        if (!VMCode_ReadEntry(chunk, i, &info, error)) return false;
        const uint8_t* code = chunk.file + info.codeOffset;
        for (uint32_t pc = 0; pc < info.size && info.size - pc >= 4;) {
            const uint32_t word = VM_ReadU32(code + pc);
            const uint64_t at = uint64_t(info.codeOffset) + pc;
            if (VM_HasOperand(word) && VM_ExecOperandSize(VM_Type1(word)) == 4 && info.size - pc >= 8 &&
                (at - chunk.chunkOffset) % 4 == 0)
                m_operandStarts[size_t(at - chunk.chunkOffset) / 4] = 1;
            pc += VM_InstructionSize(word);
        }
        m_entries.push_back(Entry{info.codeOffset, info.size, std::move(info.name)});
    }
    std::sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) { return a.start < b.start; });
    m_built = true;
    return true;
}

const VMChainIndex::Entry* VMChainIndex::EntryAt(uint64_t offset) const {
    // The last entry starting at or before the offset, when the offset lies in it.
    auto it = std::upper_bound(m_entries.begin(), m_entries.end(), offset,
                               [](uint64_t value, const Entry& e) { return value < e.start; });
    while (it != m_entries.begin()) {
        --it;
        if (offset < uint64_t(it->start) + it->size) return &*it;
        if (it->size > 0) break;  // empty entries at the same start are skipped
    }
    return nullptr;
}

bool VMChainIndex::Check(VMChainKind kind, const char* name, uint32_t firstOffset, uint32_t count,
                         std::string* error) const {
    if (name == nullptr) name = "<unnamed>";
    if (!m_built) return Fail(error, Format("Error on load\n%s: no code chunk to check against", name));
    const VMCodeChunk& chunk = m_chunk;
    const char* what = kind == VMChainKind::Variable ? "VARI" : "FUNC";
    // The stored offset to the instruction and to the patched word.
    const int64_t toInstruction = (kind == VMChainKind::Function && chunk.formatVersion >= 15) ? -4 : 0;
    const Entry* last = nullptr;
    uint64_t lastInstruction = 0;
    int64_t occurrence = firstOffset;
    for (uint32_t i = 0; i < count; ++i) {
        const int64_t instruction = occurrence + toInstruction;
        if (instruction < 0 || !InChunk(chunk, uint64_t(instruction), 8)) {
            if (last != nullptr)
                return Fail(error, Format("Error on load\n%s entry %s: occurrence %u at offset %" PRId64
                                          " leaves the code chunk (previous: code entry %s, offset %" PRIu64 ")",
                                          what, name, i, occurrence, last->name.c_str(), lastInstruction - last->start));
            return Fail(error, Format("Error on load\n%s entry %s: occurrence %u at offset %" PRId64
                                      " lies outside the code chunk", what, name, i, occurrence));
        }
        const Entry* entry = EntryAt(uint64_t(instruction));
        if (entry == nullptr)
            return Fail(error, Format("Error on load\n%s entry %s: occurrence %u at offset %" PRId64
                                      " lies outside every code entry", what, name, i, occurrence));
        const uint64_t inChunk = uint64_t(instruction) - chunk.chunkOffset;
        if (inChunk % 4 != 0 || m_operandStarts[size_t(inChunk / 4)] == 0)
            return Fail(error, Format("Error on load\n%s entry %s: occurrence %u is not an instruction with an "
                                      "operand (code entry %s, offset %" PRIu64 ")", what, name, i,
                                      entry->name.c_str(), uint64_t(instruction) - entry->start));
        last = entry;
        lastInstruction = uint64_t(instruction);
        const uint32_t operand = VM_ReadU32(chunk.file + instruction + 4);
        int64_t distance;
        if (kind == VMChainKind::Function) {
            distance = int32_t(operand);
        } else {
            const int bits = chunk.formatVersion >= 15 ? 28 : 29;
            distance = int32_t(operand << (32 - bits)) >> (32 - bits);
        }
        if (distance == 0 && i + 1 < count)
            return Fail(error, Format("Error on load\n%s entry %s: the chain ends at occurrence %u of %u (code entry "
                                      "%s, offset %" PRIu64 ")", what, name, i, count, entry->name.c_str(),
                                      uint64_t(instruction) - entry->start));
        occurrence += distance;
    }
    return true;
}

bool VMCode_CheckChain(const VMCodeChunk& chunk, VMChainKind kind, const char* name, uint32_t firstOffset,
                       uint32_t count, std::string* error) {
    VMChainIndex index;
    if (!index.Build(chunk, error)) return false;
    return index.Check(kind, name, firstOffset, count, error);
}

bool VMCode_FindChunk(const uint8_t* file, size_t fileSize, int32_t formatVersion, VMCodeChunk* out) {
    constexpr uint32_t kCode = 0x45444F43u;  // "CODE"
    if (file == nullptr || fileSize < 8) return false;
    for (size_t at = 8; fileSize - at >= 8;) {
        const uint32_t tag = VM_ReadU32(file + at);
        const uint32_t length = VM_ReadU32(file + at + 4);
        if (length > fileSize - at - 8) return false;
        if (tag == kCode && length > 0) {
            *out = VMCodeChunk{file, fileSize, uint32_t(at + 8), length, formatVersion};
            return true;
        }
        at += 8 + size_t(length);
    }
    return false;
}

// ---- code object hooks ---------------------------------------------------------------------

namespace {

// Line information of a code index from the debug companion: a buffer over
// the record's words, or null when there is none or it does not fit.
VMBuffer* LoadLineInfo(int32_t index) {
    size_t available = 0;
    const uint8_t* record = DebugInfo_GetForCode(index, &available);
    if (record == nullptr || available < 4) return nullptr;
    const uint32_t words = VM_ReadU32(record);
    if (uint64_t(words) * 4 > available - 4) {
        DebugConsole->Output("Line information of code %d runs past the debug file\n", index);
        return nullptr;
    }
    // Whole entries only.
    return new VMBuffer(record + 4, (words & ~1u) * 4, 0, 0, "");
}

// Source text of a code index from the companion's SCPT table.
const char* LoadSource(int32_t index) {
    size_t length = 0;
    const uint8_t* table = DebugInfo_ScriptData(&length);
    size_t fileSize = 0;
    const uint8_t* file = DebugInfo_File(&fileSize);
    if (table == nullptr || file == nullptr || index < 0 || uint64_t(index) >= length / 4) return nullptr;
    const uint32_t offset = VM_ReadU32(table + size_t(index) * 4);
    if (offset == 0 || offset >= fileSize) return nullptr;
    if (std::memchr(file + offset, 0, fileSize - offset) == nullptr) return nullptr;
    return reinterpret_cast<const char*>(file + offset);
}

}  // namespace

void VMCode_Load(CCode* code) {
    if (!Code_State().vm.haveChunk || code->m_codeIndex < 0) return;
    std::string error;
    std::unique_ptr<VMBuffer> buffer = VMCode_CreateBuffer(Code_State().vm.chunk, uint32_t(code->m_codeIndex), &error);
    if (!buffer) {
        ReportError("%s", error.c_str());
        return;
    }
    code->m_localsCount = buffer->m_localsCount;
    code->m_argCount = buffer->ArgCount();
    // The argument word's top three bits are the code's locals flags
    // (VM_CODE_FLAG_*, engine/code/vm/vm_frames.h).
    VMCodeEntryInfo info;
    if (VMCode_ReadEntry(Code_State().vm.chunk, uint32_t(code->m_codeIndex), &info, &error))
        code->m_flags |= uint32_t(info.argumentWord >> 13) & 7u;
    code->m_entryWord = int32_t(buffer->EntryOffset());
    code->m_pDebugInfo = LoadLineInfo(code->m_codeIndex);
    const char* source = LoadSource(code->m_codeIndex);
    code->m_source = source != nullptr ? source : "";
    buffer->m_pDebugInfo = code->m_pDebugInfo;
    buffer->m_pSource = source;
    code->m_pVM = buffer.release();
    code->m_name = code->m_pVM->Name();
}

void VMCode_Release(CCode* code) {
    delete code->m_pVM;
    code->m_pVM = nullptr;
    delete code->m_pDebugInfo;
    code->m_pDebugInfo = nullptr;
    code->m_name = nullptr;
    code->m_source = "";
}

// Runs a code object: the arguments (pointers to the caller's values) are
// lent to the run side by side and handed back, changed or not.
void VMCode_Run(ZMObjectBase* self, ZMObjectBase* other, CCode* code, RValue* result, int32_t argc, RValue** args) {
    VMBuffer* buffer = code->m_pVM;
    if (buffer == nullptr) return;
    const int32_t passed = args != nullptr && argc > 0 ? argc : 0;
    const int32_t count = passed > int32_t(buffer->ArgCount()) ? passed : int32_t(buffer->ArgCount());
    std::vector<RValue> values(size_t(count > 0 ? count : 0));
    for (int32_t i = 0; i < passed; ++i) values[size_t(i)] = *args[i];
    for (int32_t i = passed; i < count; ++i) RValue_InitUndefined(&values[size_t(i)]);
    struct GiveBack {
        std::vector<RValue>& values;
        RValue** args;
        int32_t passed;
        ~GiveBack() {
            for (int32_t i = 0; i < passed; ++i) *args[i] = values[size_t(i)];
            for (size_t i = size_t(passed); i < values.size(); ++i) RValue_FreeIfNeeded(&values[i]);
        }
    } giveBack{values, args, passed};
    VM_Execute(buffer, self, other, result, count, values.empty() ? nullptr : values.data());
}

void VMCode_SetChunk(const VMCodeChunk* chunk) {
    CodeState::VM& vm = Code_State().vm;
    vm.haveChunk = chunk != nullptr;
    vm.chunk = chunk ? *chunk : VMCodeChunk{};
}

