// TMLN chunk writer (see timeline_chunk.h); every record is placed after the
// list that points at it.
#include "tools/datafile/timeline_chunk.h"

namespace datafile {

namespace {

constexpr uint32_t kActionWords = 14;
constexpr uint32_t kActionCodeWord = 8;  // byte offset 32

// Works in two passes: the first writes every step with an offset to a fresh label, the second
// binds those labels in the same order as it writes the action lists.
void WriteRecord(DataFileWriter& writer, ChunkBuilder& chunk, const TimelineRecord& timeline) {
    chunk.TextRef(timeline.name);
    chunk.U32(static_cast<uint32_t>(timeline.moments.size()));
    std::vector<Label> lists;
    for (const TimelineMoment& moment : timeline.moments) {
        chunk.I32(moment.step);
        lists.push_back(writer.NewLabel());
        chunk.OffsetOf(lists.back());
    }
    for (size_t m = 0; m < timeline.moments.size(); ++m) {
        chunk.Bind(lists[m]);
        const Label action = writer.NewLabel();
        chunk.U32(1);
        chunk.OffsetOf(action);
        // Bound directly after its offset, so the action's 14 words follow their one-element list.
        chunk.Bind(action);
        for (uint32_t word = 0; word < kActionWords; ++word) {
            chunk.U32(word == kActionCodeWord ? timeline.moments[m].codeIndex : 0);
        }
    }
}

}  // namespace

void WriteTimelines(DataFileWriter& writer, const std::vector<std::optional<TimelineRecord>>& timelines) {
    ChunkBuilder& chunk = writer.BeginChunk("TMLN");
    chunk.U32(static_cast<uint32_t>(timelines.size()));
    // Holds labels for filled slots only, so its indices differ from slot numbers. For slots A,
    // empty, B the list is A's offset, 0, B's offset, and B's label is records[1].
    std::vector<Label> records;
    for (const auto& timeline : timelines) {
        if (timeline) {
            records.push_back(writer.NewLabel());
            chunk.OffsetOf(records.back());
        } else {
            chunk.U32(0);
        }
    }
    size_t next = 0;
    for (const auto& timeline : timelines) {
        // Must skip the same slots as the first loop, or next would bind labels to the wrong
        // records.
        if (!timeline) continue;
        chunk.Bind(records[next++]);
        WriteRecord(writer, chunk, *timeline);
    }
}

}  // namespace datafile
