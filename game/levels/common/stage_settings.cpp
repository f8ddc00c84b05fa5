// The stage units whose code the placement tables give: the generated table
// (stage_settings_table.inc) walked by one unit, registered under each unit's
// own code name.
#include "game/levels/common/stage_settings.h"

#include <array>
#include <cstring>
#include <span>
#include <utility>

#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/levels/common/stage_families.h"
#include "game/script_names.h"

namespace {

// The variables the tables' settings may set (content/stage_settings.tsv
// lists them with their objects); tools/refactor/stage_settings.py adds the
// ones it moves into the tables.
// variables:
// end of variables
const NameSlot* const kVariables[] = {
    // slots:
    // end of slots
    nullptr,
};

#include "game/levels/common/stage_settings_table.inc"

// The rooms of a filter step.
std::span<const int32_t> FilterRooms(const StageSettingStep& step) {
    return std::span<const int32_t>(kStageFilterRooms + step.value, size_t(step.count));
}

// The code of the I-th unit of the table.
template <size_t I>
RValue Unit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    const StageSettingUnit& unit = kStageSettingUnits[I];
    ScriptFrame frame(unit.name, self, other, argc, args);
    StageSettings_Run(frame, self, unit);
    return frame.ret();
}

// The codes of the units, in the table's order.
template <size_t... I>
constexpr std::array<CompiledScriptFunction, sizeof...(I)> Codes(std::index_sequence<I...>) {
    return {&Unit<I>...};
}
constexpr auto kCodes = Codes(std::make_index_sequence<kStageSettingUnitCount>());

struct Registration {
    Registration() {
        for (size_t i = 0; i < kCodes.size(); ++i) {
            const StageSettingUnit& unit = kStageSettingUnits[i];
            GameInstanceCode(unit.room, unit.number, unit.preCreate, kCodes[i]);
        }
    }
};
const Registration g_registration;

}  // namespace

void StageSettings_Run(ScriptFrame& frame, ZMObjectBase* self, const StageSettingUnit& unit) {
    int32_t line = 0;
    for (int32_t i = unit.first; i < unit.first + unit.count; ++i) {
        const StageSettingStep& step = kStageSettingSteps[i];
        if (step.line != line) frame.line(line = step.line);
        switch (step.what) {
            case StageStep::Set: Var(self, *step.variable) = step.value; break;
            case StageStep::Text: Var(self, *step.variable) = frame.call(fn_scr_text, step.value); break;
            case StageStep::From: StageCode_EntryFilterOf(frame, FilterRooms(step)); break;
            case StageStep::NotFrom: StageCode_ReverseEntryFilterOf(frame, FilterRooms(step)); break;
            case StageStep::HardMode: StageCode_HardModeFilter(frame, step.value); break;
        }
    }
}

const NameSlot* StageSettings_Variable(const char* name) {
    for (const NameSlot* slot : kVariables)
        if (slot != nullptr && std::strcmp(slot->name, name) == 0) return slot;
    return nullptr;
}

size_t StageSettings_UnitCount() { return kStageSettingUnitCount; }

const StageSettingUnit& StageSettings_Unit(size_t i) { return kStageSettingUnits[i]; }
