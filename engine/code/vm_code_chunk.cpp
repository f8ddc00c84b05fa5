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
#include "engine/code/error.h"
#include "engine/code/vm_buffer.h"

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
    buffer->m_entryOffset = info.entryOffset;
    return buffer;
}

// ---- reference chains --------------------------------------------------------------------

namespace {

struct EntryRange {
    uint32_t start;  // file offset of the bytecode
    uint32_t size;
    std::string name;
};

// Where an occurrence's instruction lies: its entry and whether an
// instruction with a 4-byte operand starts there.
struct Placement {
    const EntryRange* entry = nullptr;
    bool onOperandInstruction = false;
};

Placement Place(const VMCodeChunk& chunk, const std::vector<EntryRange>& entries, uint64_t instruction) {
    Placement place;
    for (const EntryRange& e : entries) {
        if (instruction < e.start || instruction >= uint64_t(e.start) + e.size) continue;
        place.entry = &e;
        const uint8_t* code = chunk.file + e.start;
        for (uint32_t pc = 0; pc < e.size && e.size - pc >= 4;) {
            const uint32_t word = VM_ReadU32(code + pc);
            const uint32_t step = VM_InstructionSize(word);
            if (uint64_t(e.start) + pc == instruction) {
                place.onOperandInstruction =
                    VM_HasOperand(word) && VM_ExecOperandSize(VM_Type1(word)) == 4 && e.size - pc >= 8;
                return place;
            }
            pc += step;
        }
        return place;
    }
    return place;
}

}  // namespace

bool VMCode_CheckChain(const VMCodeChunk& chunk, VMChainKind kind, const char* name, uint32_t firstOffset,
                       uint32_t count, std::string* error) {
    if (name == nullptr) name = "<unnamed>";
    const char* what = kind == VMChainKind::Variable ? "VARI" : "FUNC";
    uint32_t entryCount = 0;
    if (!VMCode_EntryCount(chunk, &entryCount, error)) return false;
    std::vector<EntryRange> entries;
    for (uint32_t i = 0; i < entryCount; ++i) {
        VMCodeEntryInfo info;
        if (!VMCode_ReadEntry(chunk, i, &info, error)) return false;
        entries.push_back(EntryRange{info.codeOffset, info.size, info.name});
    }
    // The stored offset to the instruction and to the patched word.
    const int64_t toInstruction = (kind == VMChainKind::Function && chunk.formatVersion >= 15) ? -4 : 0;
    const EntryRange* last = nullptr;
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
        const Placement place = Place(chunk, entries, uint64_t(instruction));
        if (place.entry == nullptr)
            return Fail(error, Format("Error on load\n%s entry %s: occurrence %u at offset %" PRId64
                                      " lies outside every code entry", what, name, i, occurrence));
        if (!place.onOperandInstruction)
            return Fail(error, Format("Error on load\n%s entry %s: occurrence %u is not an instruction with an "
                                      "operand (code entry %s, offset %" PRIu64 ")", what, name, i,
                                      place.entry->name.c_str(), uint64_t(instruction) - place.entry->start));
        last = place.entry;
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
                                      "%s, offset %" PRIu64 ")", what, name, i, count, place.entry->name.c_str(),
                                      uint64_t(instruction) - place.entry->start));
        occurrence += distance;
    }
    return true;
}

// ---- code object hooks ---------------------------------------------------------------------

namespace {

VMCodeChunk g_chunk;
bool g_haveChunk = false;

void LoadBytecode(CCode* code) {
    if (!g_haveChunk || code->m_codeIndex < 0) return;
    std::string error;
    std::unique_ptr<VMBuffer> buffer = VMCode_CreateBuffer(g_chunk, uint32_t(code->m_codeIndex), &error);
    if (!buffer) {
        ReportError("%s", error.c_str());
        return;
    }
    code->m_localsCount = buffer->m_localsCount;
    code->m_argCount = buffer->m_argCount;
    code->m_entryWord = int32_t(buffer->m_entryOffset);
    code->m_pVM = buffer.release();
    code->m_name = code->m_pVM->Name();
}

void ReleaseBytecode(CCode* code) {
    delete code->m_pVM;
    code->m_pVM = nullptr;
    delete code->m_pDebugInfo;
    code->m_pDebugInfo = nullptr;
    code->m_name = nullptr;
}

}  // namespace

void VMCode_SetChunk(const VMCodeChunk* chunk) {
    g_haveChunk = chunk != nullptr;
    g_chunk = chunk ? *chunk : VMCodeChunk{};
}

void VMCode_InstallHooks() {
    CodeBytecodeHooks& hooks = Code_BytecodeHooks();
    hooks.load = LoadBytecode;
    hooks.release = ReleaseBytecode;
}
