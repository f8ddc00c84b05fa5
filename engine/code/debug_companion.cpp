// The debug companion file beside the game file: line information and
// source texts by code index, and the instance debug data.
#include "engine/code/debug_companion.h"

#include <cstring>
#include <memory>
#include <string>

#include "engine/code/code_state.h"
#include "engine/core/console.h"
#include "platform/fs/file_system.h"

namespace {

using DebugCompanion = CodeState::DebugCompanion;

constexpr size_t kChunkHeaderSize = 8;

uint32_t ReadU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

constexpr uint32_t Tag(const char (&text)[5]) {
    return uint32_t(uint8_t(text[0])) | uint32_t(uint8_t(text[1])) << 8 | uint32_t(uint8_t(text[2])) << 16 |
           uint32_t(uint8_t(text[3])) << 24;
}

const char* TagText(uint32_t tag, char out[5]) {
    for (int i = 0; i < 4; ++i) {
        const char c = char((tag >> (8 * i)) & 0xFF);
        out[i] = c >= 0x20 && c < 0x7F ? c : '?';
    }
    out[4] = '\0';
    return out;
}

void ReadDebugChunk(DebugCompanion& debug, uint32_t tag, const uint8_t* data, uint32_t length, bool* ok) {
    if (tag == Tag("DBGI")) {
        if (length < 4) { *ok = false; return; }
        const uint32_t n = ReadU32(data);
        if (uint64_t(n) * 4 + 8 > length) { *ok = false; return; }
        const uint32_t m = ReadU32(data + 4 + size_t(n) * 4);
        if (uint64_t(m) * 4 > length - 8 - uint64_t(n) * 4) { *ok = false; return; }
        debug.recordMap = data + 4;
        debug.recordMapCount = n;
        debug.recordOffsets = data + 8 + size_t(n) * 4;
        debug.recordCount = m;
    } else if (tag == Tag("SCPT")) {
        if (length < 4) { *ok = false; return; }
        debug.scriptData = data + 4;
        debug.scriptLength = length - 4;
    } else if (tag == Tag("INST")) {
        if (length < 4) { *ok = false; return; }
        debug.instanceCount = ReadU32(data);
        debug.instanceData = data + 4;
        debug.instanceLength = length - 4;
    }
}

}  // namespace

// Reads the companion when it exists; a companion of the wrong size or with a
// damaged chunk is ignored.
void DebugCompanion_Load(const char* path) {
    DebugCompanion& debug = Code_State().debugCompanion;
    debug = DebugCompanion();
    if (!FS_IsFile(path)) return;
    std::unique_ptr<uint8_t[]> bytes;
    size_t size = 0;
    std::string error;
    if (!FS_ReadWholeFile(path, &bytes, &size, &error)) return;
    if (size < kChunkHeaderSize || size != uint64_t(ReadU32(bytes.get() + 4)) + 8) {
        DebugConsole->Output("Debug file %s ignored: unexpected size %zu\n", path, size);
        return;
    }
    debug.bytes = std::move(bytes);
    debug.size = size;
    const uint8_t* image = debug.bytes.get();
    bool ok = true;
    char text[5];
    for (size_t at = kChunkHeaderSize; at < size && ok;) {
        if (size - at < kChunkHeaderSize) { ok = false; break; }
        const uint32_t tag = ReadU32(image + at);
        const uint32_t length = ReadU32(image + at + 4);
        if (length > size - at - kChunkHeaderSize) { ok = false; break; }
        StartupConsole->Output("Process Chunk: %s   %d\n", TagText(tag, text), int(length));
        ReadDebugChunk(debug, tag, image + at + kChunkHeaderSize, length, &ok);
        at += kChunkHeaderSize + length;
    }
    if (!ok) {
        DebugConsole->Output("Debug file %s ignored: damaged chunk\n", path);
        debug = DebugCompanion();
    }
}

void DebugCompanion_Clear() { Code_State().debugCompanion = DebugCompanion(); }

const uint8_t* DebugInfo_GetForCode(int32_t codeIndex, size_t* available) {
    if (available) *available = 0;
    const DebugCompanion& debug = Code_State().debugCompanion;
    if (debug.recordMap == nullptr || codeIndex < 0 || uint32_t(codeIndex) >= debug.recordMapCount) return nullptr;
    const uint32_t record = ReadU32(debug.recordMap + size_t(codeIndex) * 4);
    if (record >= debug.recordCount) return nullptr;
    const uint32_t offset = ReadU32(debug.recordOffsets + size_t(record) * 4);
    if (offset == 0 || offset >= debug.size) return nullptr;
    if (available) *available = debug.size - offset;
    return debug.bytes.get() + offset;
}

const uint8_t* DebugInfo_File(size_t* size) {
    const DebugCompanion& debug = Code_State().debugCompanion;
    if (size) *size = debug.bytes ? debug.size : 0;
    return debug.bytes.get();
}

const uint8_t* DebugInfo_ScriptData(size_t* length) {
    const DebugCompanion& debug = Code_State().debugCompanion;
    if (length) *length = debug.scriptLength;
    return debug.scriptData;
}

const uint8_t* DebugInfo_InstanceData(uint32_t* count, size_t* length) {
    const DebugCompanion& debug = Code_State().debugCompanion;
    if (count) *count = debug.instanceCount;
    if (length) *length = debug.instanceLength;
    return debug.instanceData;
}
