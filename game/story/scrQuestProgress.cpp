// scrQuestProgress(id): how far a quest has come, worked out from the stage
// flags its record names: 0 open, 1 waiting to be handed in, 2 completed, 3
// for quest 1 with both of its goal flags. Id 0 gives the sum over all
// quests; an id that is no whole number from 0 to 17 gives 0.
#include <cmath>

#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"

namespace {

// table[stage][flag], 0 where the table has no such cell.
CValue Flag(const CValue& table, const CValue& stage, const CValue& flag) {
    if (!table.isArray()) return 0;
    const int32_t s = stage.toInt(), f = flag.toInt();
    if (s < 0 || s >= table.length()) return 0;
    const CValue row = table[s];
    if (!row.isArray() || f < 0 || f >= row.length()) return 0;
    return row[f];
}

CValue QuestValue(ScriptFrame& frame, const CValue& list, int32_t quest, const CValue& unlock, const CValue& drop) {
    const CValue record = list[quest];
    const CValue giver = frame.call(fn_scr_stage_getid_remote, record[0]);
    const CValue target = frame.call(fn_scr_stage_getid_remote, record[1]);
    const CValue u = record[2];
    const CValue d = record[3];
    const CValue extra = quest == 1 ? Flag(unlock, target, 2) : CValue(0);
    const CValue reached = Flag(unlock, target, u) + extra;
    const CValue handed = d == CValue(0) && reached > CValue(0) ? CValue(1) : Flag(drop, giver, d);
    return reached + handed;
}

RValue ScrQuestProgress(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrQuestProgress, self, other, argc, args);
    const CValue& id = frame.arg(0);
    frame.line(1);
    if (!self) return frame.ret(0);
    if (!frame.call(fn_variable_instance_exists, CValue::Object(self), "_txNewQuest").truth())
        frame.call(fn_scrQuestInit);
    frame.line(2);
    CValue progress = 0;
    frame.line(3);
    if (id.isString() || id.isUndefined() || id.isArray()) return frame.ret(progress);
    const double q = id.real();
    const int32_t highest = Var(self, v_questMax).get().toInt();
    if (std::fabs(q - std::round(q)) > 0.00001 || std::round(q) < 0 || std::round(q) > highest)
        return frame.ret(progress);
    const int32_t quest = static_cast<int32_t>(std::round(q));
    const CValue list = Var(self, v_iQuestList).get();
    const CValue unlock = Global(gv_stage_unlock).get();
    const CValue drop = Global(gv_stage_drop).get();
    frame.line(4);
    if (quest > 0) progress = QuestValue(frame, list, quest, unlock, drop);
    frame.line(5);
    if (quest == 0)
        for (int32_t i = 1; i <= highest; ++i) progress += QuestValue(frame, list, i, unlock, drop);
    return frame.ret(progress);
}

GameScript g_script("scrQuestProgress", &ScrQuestProgress);

}  // namespace
