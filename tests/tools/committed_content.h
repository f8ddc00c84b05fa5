// The committed content folder as the tool tests read it, and its sprite rows by index.
#pragma once

#include <map>
#include <string>

#include "engine/core/process_services.h"
#include "tools/content/manifest.h"

namespace committed_content {

inline std::string Folder() {
    const std::string program = Runner_GetProgramPath();
    return program.substr(0, program.rfind('/') + 1) + VANTOR_CONTENT_FROM_TESTS;
}

// Read once per test program.
inline const std::map<int32_t, content::SpriteRow>& SpriteRows() {
    static const std::map<int32_t, content::SpriteRow> rows = [] {
        std::map<int32_t, content::SpriteRow> out;
        for (const content::SpriteRow& row : content::Manifest_Read(Folder()).sprites) out[row.index] = row;
        return out;
    }();
    return rows;
}

}  // namespace committed_content
