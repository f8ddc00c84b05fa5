// The stage units whose code the placement tables give (settings and filters
// in a row's options, content/stages/README.md): their table's record kinds,
// generated into stage_settings_table.inc and registered and run by
// stage_settings.cpp, each under its room's code name.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/code/script_api.h"

// What one statement of a unit does.
enum class StageStep : uint8_t {
    Set,       // variable = value
    Text,      // variable = scr_text(value)
    From,      // removes self unless global.stage_prev is one of the rooms
    NotFrom,   // removes self when global.stage_prev is one of the rooms
    HardMode,  // scr_hardmode_kill(value)
};

// One statement, on its line of the code. A filter's rooms are `count` rooms
// of the table's room list from `value`.
struct StageSettingStep {
    int32_t line;
    StageStep what;
    const NameSlot* variable;
    int32_t value;
    int32_t count;
};

// One unit: instance code `number` of `room` (its pre-create part when
// preCreate), named `name`, running `count` statements from `first`.
struct StageSettingUnit {
    const char* room;
    int32_t number;
    bool preCreate;
    const char* name;
    int32_t first;
    int32_t count;
};

// Runs a unit's statements on self, each on its line.
void StageSettings_Run(ScriptFrame& frame, ZMObjectBase* self, const StageSettingUnit& unit);
// The slot of a variable the tables' settings may set, by its name, or null.
const NameSlot* StageSettings_Variable(const char* name);
// The units the tables give.
size_t StageSettings_UnitCount();
const StageSettingUnit& StageSettings_Unit(size_t i);
