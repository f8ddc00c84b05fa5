// The stage tables the world walks read, loaded once from the committed content.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/support/content_folder.h"
#include "tools/content/stage_table.h"

inline const std::map<int32_t, content::StageTable>& WorldTables() {
    static const std::map<int32_t, content::StageTable> tables = [] {
        std::vector<std::string> problems;
        return content::Stage_ReadTables(Tests_ContentFolder(), &problems);
    }();
    return tables;
}
