// The TMLN chunk (timelines of the game data file) and the PrepareGame step
// of timelines.
#include <cstring>

#include "engine/core/console.h"
#include "engine/datafile/chunk_read.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/object.h"
#include "engine/sequence/timeline.h"
#include "engine/sequence/timeline_internal.h"

namespace {

// Reads the timelines of the data file into fresh tables and hands both over in one call at the
// end. A failed check reports the slot and returns early, so the table in use is not touched.
// Record, name, action and code offsets count from the start of the file, not of the chunk, so
// each is checked against the file size before it is followed. The prepare step walks the loaded
// timelines moment by moment and only moves the event context.
constexpr size_t kRecordHeader = 8;
constexpr size_t kMomentEntry = 8;
constexpr size_t kActionRecord = 8;
// The code number is the int32 at offset 32 of the action's code entry.
constexpr size_t kCodeNumberAt = 32;

// Offset 0 counts as missing. Testing offset against fileSize first keeps the subtraction from
// wrapping: offset 996 in a 1000-byte file leaves 4 bytes, so an 8-byte record is refused.
bool Fits(size_t fileSize, uint32_t offset, size_t bytes) {
    return offset != 0 && offset <= fileSize && fileSize - offset >= bytes;
}

bool Fail(uint32_t slot, const char* reason) {
    DebugConsole->Output("TMLN chunk: timeline %u: %s\n", slot, reason);
    return false;
}

}  // namespace

bool TimeLine_LoadChunk(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    if (chunk < file || static_cast<size_t>(chunk - file) > fileSize ||
        length > fileSize - static_cast<size_t>(chunk - file)) {
        return Fail(0, "chunk outside the file");
    }
    if (length < 4) return Fail(0, "chunk too short for its count");
    const uint32_t count = Chunk_ReadU32(chunk);
    // Dividing the length instead of multiplying count avoids overflow; a length of 20 leaves room
    // for 4 offsets.
    if (count > (length - 4) / 4) return Fail(0, "timeline count does not fit the chunk");
    std::vector<std::unique_ptr<CTimeLine>> timelines(count);
    std::vector<std::optional<std::string>> names(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t record = Chunk_ReadU32(chunk + 4 + 4 * i);
        // An empty slot keeps its index, with a null timeline and no name, so the ids after it do
        // not shift.
        if (record == 0) continue;
        if (!Fits(fileSize, record, kRecordHeader)) return Fail(i, "record outside the file");
        const uint8_t* at = file + record;
        const uint32_t nameOffset = Chunk_ReadU32(at);
        if (nameOffset != 0) {
            // The terminating zero must lie inside the file, because the string built below reads
            // up to it.
            if (nameOffset >= fileSize || std::memchr(file + nameOffset, 0, fileSize - nameOffset) == nullptr) {
                return Fail(i, "name outside the file");
            }
            names[i].emplace(reinterpret_cast<const char*>(file + nameOffset));
        }
        const uint32_t moments = Chunk_ReadU32(at + 4);
        // Fits has shown that the header lies in the file, so the subtraction cannot wrap. With 92
        // bytes after the header, 11 moments pass and 12 do not.
        if (moments > (fileSize - record - kRecordHeader) / kMomentEntry) {
            return Fail(i, "moment count does not fit the file");
        }
        auto timeline = std::make_unique<CTimeLine>();
        for (uint32_t m = 0; m < moments; ++m) {
            const uint8_t* moment = at + kRecordHeader + kMomentEntry * m;
            const auto step = static_cast<int32_t>(Chunk_ReadU32(moment));
            const uint32_t action = Chunk_ReadU32(moment + 4);
            if (!Fits(fileSize, action, kActionRecord)) return Fail(i, "moment action outside the file");
            const uint32_t code = Chunk_ReadU32(file + action + 4);
            if (!Fits(fileSize, code, kCodeNumberAt + 4)) return Fail(i, "moment code entry outside the file");
            auto event = std::make_unique<CEvent>();
            event->SetCode(static_cast<int32_t>(Chunk_ReadU32(file + code + kCodeNumberAt)));
            timeline->AddLoadedMoment(step, std::move(event));
        }
        timelines[i] = std::move(timeline);
    }
    TimeLine_ReplaceTable(std::move(timelines), std::move(names));
    return true;
}

bool TimeLine_Prepare() {
    const EventContext saved = Event_GetContext();
    for (int32_t i = 0; i < TimeLine_Count(); ++i) {
        const CTimeLine* timeline = TimeLine_Get(i);
        if (timeline == nullptr) continue;
        for (int32_t m = 0; m < timeline->GetCount(); ++m) {
            // Compiled moments have nothing to prepare; the context names the
            // moment for any report made meanwhile.
            Event_SetContext(EventContext{i, EVENT_TYPE_TIMELINE, timeline->GetMomentTime(m)});
        }
    }
    Event_SetContext(saved);
    return true;
}
