// The stage tables the world walks read, loaded once from the committed content.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/process_services.h"
#include "tools/content/stage_table.h"

inline const std::map<int32_t, content::StageTable>& WorldTables() {
    static const std::map<int32_t, content::StageTable> tables = [] {
        const std::string program = Runner_GetProgramPath();
        std::vector<std::string> problems;
        return content::Stage_ReadTables(program.substr(0, program.rfind('/') + 1) + VANTOR_CONTENT_FROM_TESTS,
                                         &problems);
    }();
    return tables;
}
