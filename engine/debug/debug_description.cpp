// The debugger's game description (code objects, objects, scripts, builtin
// and variable names, room creation code, timelines) and the debug-info
// file transfer. Code positions go as handles: code index and offset.
#include "engine/code/code.h"
#include "engine/code/debug_companion.h"
#include "engine/code/function_table.h"
#include "engine/code/script.h"
#include "engine/code/vm_buffer.h"
#include "engine/core/console.h"
#include "engine/debug/debug_internal.h"
#include "engine/object/object.h"
#include "engine/room/room.h"
#include "engine/value/variable_names.h"

namespace {
constexpr uint32_t kProtocolVersion = 17;
constexpr int32_t kEventTypes = 15;
constexpr uint32_t kNone = 0xFFFFFFFFu;

constexpr uint32_t Tag(char a, char b, char c, char d) {
    return static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(b) << 16 | static_cast<uint32_t>(c) << 8 |
           static_cast<uint32_t>(d);
}

void CodeReference(CDebugWriter& out, const CCode* code) {
    out.U32(static_cast<uint32_t>(code->m_codeIndex));
    out.U64(Debug_CodeHandle(code->m_codeIndex, 0));
}

void WriteCode(CDebugWriter& out) {
    const size_t at = out.Tell();
    out.U32(0);
    uint32_t n = 0;
    for (CCode* code = Code_ListHead(); code != nullptr; code = code->m_pNext) {
        out.U32(static_cast<uint32_t>(code->m_codeIndex));
        out.String(code->m_name);
        ++n;
    }
    out.PatchU32(at, n);
    DebugConsole->Output("%d code buffers added (%d)\n", static_cast<int>(n), static_cast<int>(out.Tell()));
}

void WriteObjects(CDebugWriter& out) {
    const size_t at = out.Tell();
    out.U32(0);
    uint32_t n = 0;
    for (int32_t i = 0; i < Object_Count(); ++i) {
        const CObject* object = Object_GetByIndex(i);
        if (object == nullptr) continue;
        out.U32(static_cast<uint32_t>(object->m_index));
        out.U32((object->IsSolid() ? 1u : 0u) | (object->IsVisible() ? 2u : 0u) | (object->IsPersistent() ? 4u : 0u));
        out.U32(static_cast<uint32_t>(object->m_spriteIndex));
        out.U32(static_cast<uint32_t>(object->m_maskIndex));
        out.U32(static_cast<uint32_t>(object->m_depth));
        out.U32(static_cast<uint32_t>(object->m_parentIndex));
        out.String(object->m_name);
        // Event code is listed by code object (CODE); the per-type tables
        // stay empty here.
        for (int32_t type = 0; type < kEventTypes; ++type) out.U32(0);
        ++n;
    }
    out.PatchU32(at, n);
}

void WriteScripts(CDebugWriter& out) {
    const int32_t count = Script_GetCount();
    out.U32(static_cast<uint32_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        CScript* script = Script_GetByIndex(i);
        CCode* code = script != nullptr ? script->GetCode() : nullptr;
        if (code == nullptr) {
            out.U32(kNone);
        } else {
            out.U32(static_cast<uint32_t>(code->m_codeIndex) & 0x7FFFFFFFu);
            out.U64(Debug_CodeHandle(code->m_codeIndex, 0));
            const VMBuffer* vm = code->m_pVM;
            out.U64(Debug_CodeHandle(code->m_codeIndex, vm != nullptr ? vm->m_entryOffset : 0));
        }
        out.String(script != nullptr ? script->m_name : nullptr);
    }
}

void WriteFunctionNames(CDebugWriter& out) {
    const int32_t count = Function_Count();
    out.U32(static_cast<uint32_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const char* name = nullptr;
        Function_GetInfo(i, &name, nullptr, nullptr);
        out.String(name);
    }
    const size_t at = out.Tell();
    out.U32(0);
    uint32_t n = 0;
    const int32_t slots = Variable_GetInstanceNameCount();
    for (int32_t k = 0; k < slots; ++k) {
        const char* name = Variable_GetInstanceName(k);
        if (name == nullptr) continue;
        out.I32(k + 100000);
        out.String(name);
        ++n;
    }
    out.PatchU32(at, n);
}

void WriteRoomCode(CDebugWriter& out) {
    const int32_t count = Room_Count();
    out.U32(static_cast<uint32_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const CRoom* room = Room_Get(i);
        out.String(room != nullptr ? room->name : nullptr);
        if (room != nullptr && room->creationCode != nullptr) {
            CodeReference(out, room->creationCode);
        } else {
            out.U32(kNone);
        }
        out.U32(0);  // placed instances' creation code is listed by code object
    }
}
}  // namespace

void Debug_WriteGameDescription(CDebugWriter& out) {
    out.U32(Tag('V', 'E', 'R', '_'));
    out.U32(kProtocolVersion);
    out.U32(0);
    out.U32(Tag('C', 'O', 'D', 'E'));
    WriteCode(out);
    out.U32(Tag('O', 'B', 'J', '_'));
    WriteObjects(out);
    out.U32(Tag('S', 'C', 'R', 'T'));
    WriteScripts(out);
    out.U32(Tag('F', 'U', 'N', 'C'));
    WriteFunctionNames(out);
    out.U32(Tag('C', 'C', 'O', 'D'));
    WriteRoomCode(out);
    out.U32(Tag('T', 'M', 'L', 'N'));
    out.U32(0);
}

void Debug_WriteDebugInfoFile(CDebugWriter& out) {
    size_t size = 0;
    const uint8_t* file = DebugInfo_File(&size);
    if (file == nullptr || size == 0) {
        out.U32(0);
        return;
    }
    out.Raw(file, size);
}
