// The OBJT chunk loader: object entries with their physics fields and event
// tables, then the hierarchy and the internal object. Every count and offset
// is checked against the chunk before it is used; a bad one fails the load
// with a message naming the object.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/console.h"
#include "engine/datafile/data_file.h"
#include "engine/datafile/general_settings.h"
#include "engine/memory/memory_manager.h"
#include "engine/object/object.h"
#include "engine/object/object_internal.h"
#include "engine/object/object_state.h"

namespace {

// This file's part of the object area's state record.
std::string& LoadError() { return Object_State().loadError; }

// Entry layout.
constexpr uint32_t kNameOffset = 0x00, kSprite = 0x04, kVisible = 0x08, kManaged = 0x0C, kSolid = 0x10,
                   kDepth = 0x14, kPersistent = 0x18, kParent = 0x1C, kMask = 0x20, kUsesPhysics = 0x24,
                   kSensor = 0x28, kShape = 0x2C, kDensity = 0x30, kRestitution = 0x34, kGroup = 0x38,
                   kLinearDamping = 0x3C, kAngularDamping = 0x40, kPointCount = 0x44, kFriction = 0x48,
                   kAwake = 0x4C, kKinematic = 0x50;
constexpr uint32_t kEndBeforePhysics = 0x24;
// Up to format 8 the points start at 0x48, the offset that holds the friction from format 9 on, so
// friction, awake and kinematic may be read only after the version test.
constexpr uint32_t kPointsOld = 0x48;   // format 6 to 8
constexpr uint32_t kPointsNew = 0x54;   // format 9+
constexpr uint32_t kActionCodeIndex = 32;

bool Fail(const char** error, const char* reason) {
    *error = reason;
    return false;
}

}  // namespace

// The offset counts from the start of the file, not of the chunk, and is not checked here: the
// caller has to pass Fits first. Copying the bytes lets a value lie at an unaligned offset.
uint32_t ObjectChunkView::U32(size_t offset) const {
    uint32_t value;
    std::memcpy(&value, file + offset, 4);
    return value;
}

float ObjectChunkView::F32(size_t offset) const {
    float value;
    std::memcpy(&value, file + offset, 4);
    return value;
}

// Names are checked against the whole file, so they may lie outside the chunk. Null means that the
// offset is past the end or that no terminator follows it. The result points into the file's
// buffer and is not a copy.
const char* ObjectChunkView::Text(uint32_t offset) const {
    if (offset >= fileSize) return nullptr;
    const void* end = std::memchr(file + offset, 0, fileSize - offset);
    return end != nullptr ? reinterpret_cast<const char*>(file + offset) : nullptr;
}

// On failure the object stays partly filled and the caller has to delete it; error then points to
// a string literal, which outlives the object. The name is left to the caller, since Reset clears
// it.
bool CObject::LoadFromData(const ObjectChunkView& chunk, uint32_t entry, int32_t formatVersion, const char** error) {
    Reset();
    if (!chunk.Fits(entry, kEndBeforePhysics)) return Fail(error, "entry outside the chunk");
    uint32_t sprite = chunk.U32(entry + kSprite);
    // When bits 28 to 30 are all clear, bit 31 is dropped: 0x80000005 becomes sprite 5. 0xFFFFFFFF
    // has those bits set, so it passes unchanged and stays -1.
    if ((sprite & 0x70000000u) == 0) sprite &= 0x7FFFFFFFu;
    m_spriteIndex = static_cast<int32_t>(sprite);
    SetFlag(OBJECT_VISIBLE, chunk.U32(entry + kVisible) != 0);
    SetFlag(OBJECT_MANAGED, chunk.U32(entry + kManaged) != 0);
    SetFlag(OBJECT_SOLID, chunk.U32(entry + kSolid) != 0);
    SetFlag(OBJECT_PERSISTENT, chunk.U32(entry + kPersistent) != 0);
    m_depth = chunk.I32(entry + kDepth);
    // Only the index is stored, because the parent may stand later in the chunk and not exist yet.
    m_parentIndex = chunk.I32(entry + kParent);
    m_maskIndex = chunk.I32(entry + kMask);
    if (IsManaged()) ObjectTable_SetAnyManaged(true);

    uint32_t eventsAt = entry + kEndBeforePhysics;
    // Below format 6 the event table follows directly at 0x24, and the physics fields keep the
    // values Reset gave them.
    if (formatVersion >= 6) {
        const uint32_t fixed = formatVersion >= 9 ? kPointsNew : kPointsOld;
        if (!chunk.Fits(entry, fixed)) return Fail(error, "physics fields outside the chunk");
        m_usesPhysics = chunk.U32(entry + kUsesPhysics) != 0;
        m_physicsSensor = chunk.U32(entry + kSensor) != 0;
        m_physicsShape = chunk.I32(entry + kShape);
        m_physicsDensity = chunk.F32(entry + kDensity);
        m_physicsRestitution = chunk.F32(entry + kRestitution);
        m_physicsGroup = chunk.I32(entry + kGroup);
        m_physicsLinearDamping = chunk.F32(entry + kLinearDamping);
        m_physicsAngularDamping = chunk.F32(entry + kAngularDamping);
        const int32_t points = chunk.I32(entry + kPointCount);
        if (formatVersion >= 9) {
            m_physicsFriction = chunk.F32(entry + kFriction);
            m_physicsAwake = chunk.U32(entry + kAwake) != 0;
            m_physicsKinematic = chunk.U32(entry + kKinematic) != 0;
        } else {
            // Reset leaves friction at 0 and awake off, so formats 6 to 8 need these values set
            // explicitly.
            m_physicsFriction = 0.2f;
            m_physicsAwake = true;
            m_physicsKinematic = false;
        }
        // The sign is tested first because a negative count would turn into a huge size_t. A point
        // is two floats, hence 8 bytes.
        if (points < 0 || !chunk.Fits(entry + fixed, static_cast<size_t>(points) * 8))
            return Fail(error, "physics point count does not fit the chunk");
        if (points > 0) {
            m_physicsPoints = static_cast<float*>(MemoryManager::Alloc(sizeof(float) * 2 * points, VANTOR_HERE, false));
            std::memcpy(m_physicsPoints, chunk.file + entry + fixed, sizeof(float) * 2 * points);
        }
        m_physicsPointCount = points;
        // The event table starts right behind the last point: in format 9 with 3 points that is
        // entry + 0x54 + 24, or entry + 0x6C.
        eventsAt = entry + fixed + static_cast<uint32_t>(points) * 8;
    }

    if (!chunk.Fits(eventsAt, 4)) return Fail(error, "event table outside the chunk");
    const uint32_t types = chunk.U32(eventsAt);
    // The count is widened before it is multiplied: in 32 bits, 0x40000000 types times 4 would
    // wrap to 0 and pass the check.
    if (!chunk.Fits(eventsAt + 4, static_cast<size_t>(types) * 4)) return Fail(error, "event type count does not fit");
    // The position in this outer table is the event type itself, while the subtype is stored in
    // the handler entry. The offsets found here count from the start of the file, like the entry's
    // own.
    for (uint32_t type = 0; type < types; ++type) {
        const uint32_t list = chunk.U32(eventsAt + 4 + type * 4);
        if (!chunk.Fits(list, 4)) return Fail(error, "handler list outside the chunk");
        const uint32_t handlers = chunk.U32(list);
        if (!chunk.Fits(list + 4, static_cast<size_t>(handlers) * 4)) return Fail(error, "handler count does not fit");
        for (uint32_t h = 0; h < handlers; ++h) {
            const uint32_t handler = chunk.U32(list + 4 + h * 4);
            if (!chunk.Fits(handler, 8)) return Fail(error, "handler entry outside the chunk");
            const int32_t subtype = chunk.I32(handler);
            const uint32_t actions = chunk.U32(handler + 4);
            if (!chunk.Fits(handler + 8, static_cast<size_t>(actions) * 4)) return Fail(error, "action count does not fit");
            // A handler without actions is still entered, with code index -1. Of several actions,
            // just the first supplies the code index.
            int32_t codeIndex = -1;
            if (actions > 0) {
                const uint32_t action = chunk.U32(handler + 8);
                if (!chunk.Fits(action, kActionCodeIndex + 4)) return Fail(error, "action outside the chunk");
                codeIndex = chunk.I32(action + kActionCodeIndex);
            }
            SetOwnEvent(static_cast<int32_t>(type), subtype, Event_NewRecord(m_index, codeIndex));
        }
    }
    return true;
}

namespace {

bool LoadFailure(int32_t index, const char* name, const char* reason) {
    // The message is composed before the table is freed, because the name may belong to one of the
    // table's objects. Longer texts are cut to 255 characters.
    char text[256];
    std::snprintf(text, sizeof text, "OBJT: object %d '%s': %s", index, name ? name : "", reason);
    LoadError() = text;
    ReleaseConsole->Output("%s\n", text);
    // A half-loaded table is not kept.
    Object_FreeAll();
    return DataFile_LoadFailure(text);
}

// A parent chain that comes back to an object would make every walk up the
// hierarchy endless; such a file is refused. (An object that names itself
// is simply left without a parent.)
int32_t FindParentCycle(int32_t slots) {
    for (int32_t i = 0; i < slots; ++i) {
        const CObject* start = Object_GetByIndex(i);
        if (start == nullptr) continue;
        const CObject* object = start;
        // The step limit ends walks that run into a loop without returning to their start. With 1
        // -> 2 -> 3 -> 2, the walk from 1 ends at the limit, and the walk from 2 meets 2 again and
        // reports it.
        for (int32_t steps = 0; steps <= slots; ++steps) {
            const CObject* next = Object_GetByIndex(object->m_parentIndex);
            // An object naming itself is left without a parent.
            if (next == nullptr || next == object) break;
            if (next == start) return i;
            object = next;
        }
    }
    return -1;
}

}  // namespace

// Empty after a successful load. The pointer is good until the stored text changes, which the next
// load does at its start.
const char* Object_LoadError() { return LoadError().c_str(); }

bool Object_LoadChunk(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    int32_t version = DataFile_FormatVersion();
    if (version == 0) version = GeneralInfo_State().formatVersion;
    return Object_LoadChunkVersion(chunk, length, file, fileSize, version);
}

bool Object_LoadChunkVersion(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize,
                             int32_t formatVersion) {
    LoadError().clear();
    Object_InitTable();
    // The pointer order is tested before the subtraction, and the length is compared with what
    // remains of the file, so that no sum can overflow.
    if (chunk < file || static_cast<size_t>(chunk - file) > fileSize || length > fileSize - (chunk - file))
        return LoadFailure(-1, nullptr, "chunk outside the file");
    const size_t begin = static_cast<size_t>(chunk - file);
    const ObjectChunkView view{file, fileSize, begin, begin + length};
    if (!view.Fits(begin, 4)) return LoadFailure(-1, nullptr, "chunk too short for its count");
    const uint32_t slots = view.U32(begin);
    if (slots > 99999 || !view.Fits(begin + 4, static_cast<size_t>(slots) * 4))
        return LoadFailure(-1, nullptr, "object count does not fit the chunk");
    ObjectTable_SetCount(static_cast<int32_t>(slots));
    for (uint32_t i = 0; i < slots; ++i) {
        const uint32_t entry = view.U32(begin + 4 + i * 4);
        // A zero offset marks an unused slot. Its index stays empty and later objects keep theirs:
        // offsets {a, 0, b} give objects 0 and 2.
        if (entry == 0) continue;
        const int32_t index = static_cast<int32_t>(i);
        if (!view.Fits(entry, 4)) return LoadFailure(index, nullptr, "entry outside the chunk");
        // The name is looked up before the rest of the entry so that a later failure can report
        // it. Offset 0 means no name and is no error.
        const uint32_t nameOffset = view.U32(entry + kNameOffset);
        const char* name = nameOffset != 0 ? view.Text(nameOffset) : nullptr;
        if (nameOffset != 0 && name == nullptr) return LoadFailure(index, nullptr, "name outside the file");
        CObject* object = new CObject(index);
        const char* reason = nullptr;
        if (!object->LoadFromData(view, entry, formatVersion, &reason)) {
            // The object is not in the table yet, so freeing the table would not reach it.
            delete object;
            return LoadFailure(index, name, reason);
        }
        // The name is set after LoadFromData, whose Reset would otherwise discard it.
        object->SetName(name);
        ObjectTable_Insert(object);
    }
    // The check needs all objects in the table, since a parent may have a higher index than its
    // child, and it has to come before the linking, which relies on chains that end.
    const int32_t cycle = FindParentCycle(static_cast<int32_t>(slots));
    if (cycle >= 0) return LoadFailure(cycle, Object_GetName(cycle), "its parent chain comes back to itself");
    Object_LinkHierarchy();
    ObjectTable_AddLoaderInternal();
    return true;
}
