// The statements of the stage tables' rows (settings and filters): the
// variables each object takes and their kinds (content/stage_settings.tsv),
// the lint of every row's statements against them, and the table of the
// stage units the game registers from them
// (game/levels/common/stage_settings_table.inc, walked by stage_settings.cpp).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/content/manifest.h"

namespace content {

// The generated table, relative to the content folder.
inline constexpr const char* kStageSettingsTable = "../game/levels/common/stage_settings_table.inc";

// Reads content/stage_settings.tsv's text: "variable, kind, objects" rows;
// malformed rows are reported as "file:line: what" and left out.
StageSettingKinds Stage_ParseSettingKinds(const std::string& file, const std::string& text,
                                          std::vector<std::string>* problems);
// Reads <folder>/stage_settings.tsv (none: no variable is known).
StageSettingKinds Stage_ReadSettingKinds(const std::string& folder, std::vector<std::string>* problems);

// Whether a row's code is generated from its statements: a numbered row with
// statements that does not say code=room.
bool Stage_GeneratesCode(const StageRow& row);

// Checks every row's statements: a variable its object (or a parent) takes, a
// value of the variable's kind (a known room, object or sound), filter rooms
// that exist, statements only on a numbered row, and generated code only for a
// row without a second (pre-create) code. `objects`: by name, for the parents.
void Stage_CheckSettings(const Manifest& manifest, std::vector<std::string>* out);

// The text of the generated table of the rows whose code is generated, by room
// index and row order; problems (a variable with no kind) are reported.
std::string Stage_GenerateSettings(const std::map<int32_t, StageTable>& tables, const StageSettingKinds& kinds,
                                   std::vector<std::string>* problems);

}  // namespace content
