// The debugger's game description (code objects, objects, scripts, builtin
// and variable names, room creation code, timelines) and the debug-info
// file transfer. Code positions go as handles: code index and offset.
#include <cstring>

#include "engine/code/code.h"
#include "engine/code/debug_companion.h"
#include "engine/code/function_table.h"
#include "engine/code/script.h"
#include "engine/code/vm/vm_buffer.h"
#include "engine/core/console.h"
#include "engine/debug/debug_internal.h"
#include "engine/debug/debug_state.h"
#include "engine/object/object.h"
#include "engine/room/room.h"
#include "engine/sequence/timeline.h"
#include "engine/value/variable_names.h"

namespace {
// Writes the description of the game that the debugger needs to name code, objects, scripts,
// functions, variables, rooms and timelines, and separately hands over the debug-info file. The
// description is a run of sections, each a four-letter tag followed by its entries. Where the
// number of entries is known only after the walk, a zero is written first and patched at the end.
// Code is named by index and handle, the handle holding the index in its upper half and an
// instruction offset in its lower half. Writing the names also records the variable id limit in
// the shared debugger state.
constexpr uint32_t kProtocolVersion = 17;
constexpr int32_t kEventTypes = 15;
constexpr uint32_t kNone = 0xFFFFFFFFu;

// The first letter lands in the highest byte, and the writer stores the low byte first, so the
// letters appear reversed in the packet: 'CODE' is 0x434F4445 and goes out as the bytes E, D, O,
// C.
constexpr uint32_t Tag(char a, char b, char c, char d) {
    return static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(b) << 16 | static_cast<uint32_t>(c) << 8 |
           static_cast<uint32_t>(d);
}

// Takes 12 bytes, a 4-byte index and an 8-byte handle to the code's first instruction. `code` must
// not be null.
void CodeReference(CDebugWriter& out, const CCode* code) {
    out.U32(static_cast<uint32_t>(code->m_codeIndex));
    out.U64(Debug_CodeHandle(code->m_codeIndex, 0));
}

// A code reference where the code may be missing: index 0xFFFFFFFF and
// handle 0 keep the entry's size.
void OptionalCodeReference(CDebugWriter& out, const CCode* code) {
    if (code != nullptr) return CodeReference(out, code);
    out.U32(kNone);
    out.U64(0);
}

// Entry `k` of the debug-info file's instance-code name table: uint32
// offsets from the file's start to zero-terminated names. Null when the
// table has no such entry or it points outside the file.
const char* InstanceCodeName(uint32_t k) {
    size_t fileSize = 0, length = 0;
    uint32_t count = 0;
    const uint8_t* file = DebugInfo_File(&fileSize);
    const uint8_t* table = DebugInfo_InstanceData(&count, &length);
    // Entry k needs the bytes up to (k + 1) * 4, so a 12-byte table serves k 0 to 2. The sum is
    // made in 64 bits so that a large k cannot wrap around and pass.
    if (file == nullptr || table == nullptr || k >= count || (static_cast<uint64_t>(k) + 1) * 4 > length) return nullptr;
    uint32_t offset = 0;
    // Copied instead of read through a pointer, as the table need not be aligned to 4 bytes.
    std::memcpy(&offset, table + static_cast<size_t>(k) * 4, 4);
    // Offset 0 counts as no name. The search for a terminator matters because the writer measures
    // the text with strlen, which would otherwise run past the end of the file.
    if (offset == 0 || offset >= fileSize || std::memchr(file + offset, 0, fileSize - offset) == nullptr) return nullptr;
    return reinterpret_cast<const char*>(file + offset);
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
    // Patching the count moved the position back to the end, so the second number is the size of
    // the whole output so far, not of this section alone.
    DebugConsole->Output("%d code buffers added (%d)\n", static_cast<int>(n), static_cast<int>(out.Tell()));
}

// The object's handlers of one event type, in its event table's order.
void WriteEventsOfType(CDebugWriter& out, const CObject* object, int32_t type) {
    const size_t at = out.Tell();
    out.U32(0);
    uint32_t n = 0;
    object->m_events.ForEach([&](const CObjectEventMap::Element& e) {
        // A handler without code is left out, and `n` counts only what is written, so the list and
        // its count agree.
        if (Event_KeyType(e.k) != type || e.v == nullptr || e.v->m_code == nullptr) return;
        out.U32(static_cast<uint32_t>(Event_KeySubtype(e.k)));
        CodeReference(out, e.v->m_code);
        out.String(e.v->m_code->m_name);
        ++n;
    });
    // With no handlers the zero written above is already the right count.
    if (n > 0) out.PatchU32(at, n);
}

// Carries the output and the running count through the untyped context pointer of Object_ForEach.
struct ObjectWalk {
    CDebugWriter* out;
    uint32_t count;
};

void WriteObject(CObject* object, void* context) {
    auto* walk = static_cast<ObjectWalk*>(context);
    CDebugWriter& out = *walk->out;
    out.U32(static_cast<uint32_t>(object->m_index));
    // The flags are combined as bits: a solid, persistent but invisible object sends 1 + 4 = 5.
    out.U32((object->IsSolid() ? 1u : 0u) | (object->IsVisible() ? 2u : 0u) | (object->IsPersistent() ? 4u : 0u));
    out.U32(static_cast<uint32_t>(object->m_spriteIndex));
    out.U32(static_cast<uint32_t>(object->m_maskIndex));
    out.U32(static_cast<uint32_t>(object->m_depth));
    out.U32(static_cast<uint32_t>(object->m_parentIndex));
    out.String(object->m_name);
    // One list per type, in order from 0 to 14. The type itself is not sent, so even an empty list
    // has to be written to keep the later ones in place.
    for (int32_t type = 0; type < kEventTypes; ++type) WriteEventsOfType(out, object, type);
    ++walk->count;
}

void WriteObjects(CDebugWriter& out) {
    const size_t at = out.Tell();
    out.U32(0);
    ObjectWalk walk{&out, 0};
    Object_ForEach(WriteObject, &walk);
    out.PatchU32(at, walk.count);
}

void WriteScripts(CDebugWriter& out) {
    const int32_t count = Script_GetCount();
    out.U32(static_cast<uint32_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        CScript* script = Script_GetByIndex(i);
        CCode* code = script != nullptr ? script->GetCode() : nullptr;
        if (code == nullptr) {
            // Without code, the entry is this marker and the name, with no handles between. The
            // reader has to test the index before it goes on.
            out.U32(kNone);
        } else {
            // Clearing the top bit keeps a present script from being taken for the 0xFFFFFFFF
            // marker: even index -1 would go out as 0x7FFFFFFF.
            out.U32(static_cast<uint32_t>(code->m_codeIndex) & 0x7FFFFFFFu);
            out.U64(Debug_CodeHandle(code->m_codeIndex, 0));
            const VMBuffer* vm = code->m_pVM;
            // The second handle points at the entry offset in the buffer, where the first points
            // at offset 0. Without a buffer the two are equal.
            out.U64(Debug_CodeHandle(code->m_codeIndex, vm != nullptr ? vm->EntryOffset() : 0));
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
        // Slots without a name are skipped, which is why each entry carries its id while the
        // function names above are known by their place in the list.
        if (name == nullptr) continue;
        out.I32(k + 100000);
        out.String(name);
        ++n;
    }
    out.PatchU32(at, n);
    // Taken from the number of slots and not from `n`, so skipped slots do not lower the limit.
    Debug_State().link.variableIdLimit = kVariableUserIdBase + slots;
}

void WriteRoomCode(CDebugWriter& out) {
    const int32_t count = Room_Count();
    out.U32(static_cast<uint32_t>(count));
    // Runs on across all rooms and is not reset for each. If the first room writes two instances,
    // they use names 0 and 1, and the next room's first uses 2.
    uint32_t nameNumber = 0;
    for (int32_t i = 0; i < count; ++i) {
        const CRoom* room = Room_Get(i);
        out.String(room != nullptr ? room->name : nullptr);
        if (room != nullptr && room->creationCode != nullptr) {
            CodeReference(out, room->creationCode);
        } else {
            out.U32(kNone);
        }
        const size_t at = out.Tell();
        out.U32(0);
        int32_t placedCount = 0;
        // A missing room leaves placedCount at 0, so the loop below does not touch the null list.
        const RoomPlacedInstance* placed = room != nullptr ? room->PlacedInstances(&placedCount) : nullptr;
        uint32_t n = 0;
        for (int32_t k = 0; k < placedCount; ++k) {
            const CCode* code = placed[k].id >= 0 ? Code_GetByIndex(placed[k].creationCode) : nullptr;
            // Skipped instances use up no name number. Changing this test would shift the names of
            // all instances after the affected one.
            if (code == nullptr || code->m_codeIndex < 0) continue;
            CodeReference(out, code);
            out.String(InstanceCodeName(nameNumber++));
            out.U32(static_cast<uint32_t>(placed[k].id));
            ++n;
        }
        out.PatchU32(at, n);
    }
}

// Timeline slots: name, then each moment's step and code (a moment a
// script added runs that script's code).
void WriteTimelines(CDebugWriter& out) {
    const int32_t count = TimeLine_Count();
    out.U32(static_cast<uint32_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const CTimeLine* timeline = TimeLine_Get(i);
        // A missing timeline still gets an entry, with the name "<null>" and no moments, so that
        // the place in the list remains the timeline's index.
        out.String(timeline != nullptr ? TimeLine_GetName(i) : nullptr);
        const int32_t moments = timeline != nullptr ? timeline->GetCount() : 0;
        out.U32(static_cast<uint32_t>(moments));
        for (int32_t m = 0; m < moments; ++m) {
            out.U32(static_cast<uint32_t>(timeline->GetMomentTime(m)));
            const CTimeLine::Action* action = timeline->GetAction(m);
            const CCode* code = nullptr;
            // The event's code is preferred, and the script is looked at only when there is no
            // event.
            if (action != nullptr && action->event != nullptr) {
                code = action->event->m_code;
            } else if (action != nullptr && action->script >= 0) {
                // Script ids come in two forms, plain indices and indices raised by 100000: 100007
                // and 7 both name script 7.
                CScript* script = Script_GetByIndex(action->script >= 100000 ? action->script - 100000 : action->script);
                code = script != nullptr ? script->GetCode() : nullptr;
            }
            OptionalCodeReference(out, code);
        }
    }
}
}  // namespace

// No section carries its length in bytes, so a reader finds the next tag only by parsing the
// entries before it. A change to an entry's layout or to the order here has to be matched on the
// debugger's side.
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
    WriteTimelines(out);
}

void Debug_WriteDebugInfoFile(CDebugWriter& out) {
    size_t size = 0;
    const uint8_t* file = DebugInfo_File(&size);
    // With no file the reply is a single zero word. Otherwise the bytes go out as they are, with
    // no size in front.
    if (file == nullptr || size == 0) {
        out.U32(0);
        return;
    }
    out.Raw(file, size);
}
