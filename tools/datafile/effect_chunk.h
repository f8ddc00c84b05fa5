// Writer of the FEDS chunk (effect type declarations): uint32 unused (0),
// uint32 count, count uint32 file offsets of entries; an entry is the string
// offsets of the type's name and of its info text (JSON), 0 for none.
#pragma once

#include <vector>

#include "tools/datafile/datafile.h"

namespace datafile {

struct EffectTypeRecord {
    Text name;
    Text info;
};

void WriteEffectTypes(DataFileWriter& writer, const std::vector<EffectTypeRecord>& types);

}  // namespace datafile
