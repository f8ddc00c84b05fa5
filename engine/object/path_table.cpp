// The path table (paths and their names by index) and the PATH chunk loader.
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/datafile/chunk_read.h"
#include "engine/object/object_state.h"
#include "engine/object/path.h"

namespace {

using PathSlot = ObjectState::PathSlot;

// This file's part of the object area's state record.
std::vector<PathSlot>& Paths() { return Object_State().paths; }

std::string NewPathName(size_t index) { return "__newpath" + std::to_string(index); }

// Returns false so that a check can log and leave in one statement; faults of the chunk as a whole
// are reported under slot 0.
bool LoadFailure(uint32_t slot, const char* reason) {
    DebugConsole->Output("PATH chunk: path %u: %s\n", slot, reason);
    return false;
}

}  // namespace

int32_t Path_Add() {
    const size_t index = Paths().size();
    if (Paths().size() == Paths().capacity()) {
        // Grows by half, or to ten past the size when that is too little: capacity 0 becomes 10,
        // then 15, then 22.
        size_t capacity = Paths().capacity() * 3 / 2;
        if (capacity < index + 1) capacity = index + 10;
        Paths().reserve(capacity);
    }
    Paths().push_back(PathSlot{std::make_unique<CPath>(), NewPathName(index)});
    return static_cast<int32_t>(index);
}

int32_t Path_Duplicate(int32_t index) {
    const CPath* source = Path_Get(index);
    if (source == nullptr) return -1;
    const size_t added = Paths().size();
    auto copy = std::make_unique<CPath>();
    // Copied before the table grows. The source stays valid during push_back because slots own
    // their paths through pointers, so only the pointers move.
    copy->Assign(*source);
    Paths().push_back(PathSlot{std::move(copy), NewPathName(added)});
    return static_cast<int32_t>(added);
}

bool Path_Assign(int32_t dest, int32_t src) {
    const CPath* source = Path_Get(src);
    if (source == nullptr || dest < 0 || dest >= Path_GetCount()) return false;
    if (dest == src) {
        ReportError("ERROR: Can not assign a path to itself!");
        return false;
    }
    PathSlot& slot = Paths()[static_cast<size_t>(dest)];
    // A deleted slot may be the destination and gets a fresh path, but no name: Path_Find skips it
    // and Path_GetName answers an empty string.
    if (!slot.path) slot.path = std::make_unique<CPath>();
    slot.path->Assign(*source);
    return true;
}

CPath* Path_Get(int32_t index) {
    if (index < 0 || index >= Path_GetCount()) return nullptr;
    return Paths()[static_cast<size_t>(index)].path.get();
}

bool Path_Exists(int32_t index) { return Path_Get(index) != nullptr; }

bool Path_Delete(int32_t index) {
    if (!Path_Exists(index)) return false;
    PathSlot& slot = Paths()[static_cast<size_t>(index)];
    // The slot itself stays, so later paths keep their indices; Path_Add appends and does not
    // refill it.
    slot.path.reset();
    slot.name.reset();
    return true;
}

int32_t Path_Find(const char* name) {
    if (name == nullptr) return -1;
    for (size_t i = 0; i < Paths().size(); ++i) {
        const PathSlot& slot = Paths()[i];
        if (slot.path && slot.name && *slot.name == name) return static_cast<int32_t>(i);
    }
    return -1;
}

const char* Path_GetName(int32_t index) {
    if (!Path_Exists(index)) return "<undefined>";
    const PathSlot& slot = Paths()[static_cast<size_t>(index)];
    // The pointer leads into the slot's string, so it must not be kept across a deletion, a reload
    // or growth of the table.
    return slot.name ? slot.name->c_str() : "";
}

// Deleted slots are included, which makes this the bound for indices; Path_CountUsed leaves them
// out.
int32_t Path_GetCount() { return static_cast<int32_t>(Paths().size()); }

int32_t Path_CountUsed() {
    int32_t used = 0;
    for (const PathSlot& slot : Paths()) used += slot.path ? 1 : 0;
    return used;
}

bool Path_LoadChunk(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    if (chunk < file || static_cast<size_t>(chunk - file) > fileSize ||
        length > fileSize - static_cast<size_t>(chunk - file))
        return LoadFailure(0, "chunk outside the file");
    if (length < 4) return LoadFailure(0, "chunk too short for its count");
    const uint32_t count = Chunk_ReadU32(chunk);
    // Dividing instead of multiplying the count avoids overflow. A length of 12 leaves room for
    // two offsets.
    if (count > (length - 4) / 4) return LoadFailure(0, "path count does not fit the chunk");
    // Records are built aside and moved in at the end, so a failure halfway leaves the existing
    // table untouched.
    std::vector<PathSlot> loaded(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t record = Chunk_ReadU32(chunk + 4 + 4 * i);
        // A zero offset leaves an empty slot, keeping the following paths at their file indices.
        if (record == 0) continue;
        // The first test keeps the subtraction in the second from wrapping. A record has 20 fixed
        // bytes, then 12 per point.
        if (record > fileSize || fileSize - record < 20) return LoadFailure(i, "record outside the file");
        const uint8_t* at = file + record;
        const uint32_t nameOffset = Chunk_ReadU32(at);
        // Finding the terminator inside the file is what allows the name to be built from a plain
        // C string below.
        if (nameOffset == 0 || nameOffset >= fileSize ||
            std::memchr(file + nameOffset, 0, fileSize - nameOffset) == nullptr)
            return LoadFailure(i, "name outside the file");
        const int32_t points = static_cast<int32_t>(Chunk_ReadU32(at + 16));
        // Counts above the int32_t range turn negative and are refused; the 64-bit product cannot
        // overflow. Three points need 36 bytes after the fixed 20.
        if (points < 0 || static_cast<uint64_t>(points) * 12 > fileSize - record - 20)
            return LoadFailure(i, "point count does not fit the file");
        std::vector<PathPoint> list(static_cast<size_t>(points));
        for (int32_t p = 0; p < points; ++p) {
            const uint8_t* point = at + 20 + 12 * static_cast<size_t>(p);
            list[static_cast<size_t>(p)] = PathPoint{Chunk_ReadF32(point), Chunk_ReadF32(point + 4), Chunk_ReadF32(point + 8)};
        }
        auto path = std::make_unique<CPath>();
        path->Load(static_cast<int32_t>(Chunk_ReadU32(at + 4)), Chunk_ReadU32(at + 8) != 0,
                   static_cast<int32_t>(Chunk_ReadU32(at + 12)), std::move(list));
        loaded[i].path = std::move(path);
        loaded[i].name = std::string(reinterpret_cast<const char*>(file + nameOffset));
    }
    // Replaces the whole table and destroys its old paths, so pointers from Path_Get do not
    // survive a load.
    Paths() = std::move(loaded);
    return true;
}
