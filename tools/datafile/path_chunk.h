// Writer of the PATH chunk: uint32 count, count path record offsets (0 for
// an empty slot); a record is the name, kind (0 straight, 1 smooth), closed
// flag, precision, int32 point count and the points (x, y, speed as float32).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "tools/datafile/datafile.h"

namespace datafile {

struct PathPoint {
    float x = 0.0f, y = 0.0f;
    float speed = 100.0f;  // percent of the nominal speed
};

struct PathRecord {
    Text name;
    uint32_t kind = 0;
    bool closed = false;
    uint32_t precision = 4;
    std::vector<PathPoint> points;
};

void WritePaths(DataFileWriter& writer, const std::vector<std::optional<PathRecord>>& paths);

}  // namespace datafile
