// Writer of the TMLN chunk (timelines): uint32 slot count, one record offset
// per slot (0 for an empty slot). A record is the name, uint32 moment count
// and per moment its int32 step and the offset of its action list; an
// action list is a uint32 count (1) and the offset of its action, 14 words of
// which the ninth (offset 32) is the code index the moment runs, as in the
// object chunk.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "tools/datafile/datafile.h"

namespace datafile {

struct TimelineMoment {
    int32_t step = 0;
    uint32_t codeIndex = 0;
};

struct TimelineRecord {
    Text name;
    std::vector<TimelineMoment> moments;
};

void WriteTimelines(DataFileWriter& writer, const std::vector<std::optional<TimelineRecord>>& timelines);

}  // namespace datafile
