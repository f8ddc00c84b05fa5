// scrNpcAlarm(): Alarm 0 of a talking character. Once no line is on screen it
// hands out the character's quest, once per instance; M4X's quest also moves
// its story on in the three cities where it is met. The alarm then fires again
// every second.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"
#include "game/story/npc_stage_flags.h"

namespace {

constexpr double kWhite = 16777215;
constexpr double kCityQuest = 14;
constexpr double kRewardLift = 16;
// The stages of Neon City and Ice City, whose flags carry M4X's story.
constexpr int32_t kNeonCityStage = 94;
constexpr int32_t kIceCityStage = 112;
constexpr int32_t kNeonCityMet = 13;
constexpr int32_t kTransmissionShown = 2;

// M4X's quest in the city of the current room.
void CityQuest(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue room = Builtin(self, b_room).get();
    frame.line(5);
    if (room == CValue(rm::rm_stage_ionByCity) && TableCell(v_stage_unlock, kNeonCityStage, kNeonCityMet) == CValue(0))
        SetTableCell(v_stage_unlock, kNeonCityStage, kNeonCityMet, 1);
    frame.line(8);
    if (room == CValue(rm::rm_stage_ionCity) &&
        TableCell(v_stage_unlock, kIceCityStage, kTransmissionShown) == CValue(0)) {
        frame.call(fn_scr_popup, "INTERPLANETARY TRANSMISSION DETECTED", kWhite);
        SetTableCell(v_stage_unlock, kIceCityStage, kTransmissionShown, 1);
    }
    frame.line(13);
    if (room != CValue(rm::rm_stage_ionIcity)) return;
    const CValue zero = 0;
    const CValue unlockid = Var(self, v_unlockid).get();
    if (unlockid != zero) NpcSetStageFlag(v_stage_unlock, v_stage_id, unlockid, 1);
    frame.line(16);
    const CValue lid = Var(self, v_lid).get();
    if (Var(self, v_itemDropped).get() == zero && lid != zero &&
        NpcStageFlag(v_stage_drop, v_stage_id, lid) == zero) {
        frame.call(fn_scrItemCreate, Builtin(self, b_x).get(), Builtin(self, b_y).get() - CValue(kRewardLift),
                   Var(self, v_rewardItem).get(), Var(self, v_rewardRarity).get(), lid);
        Var(self, v_itemDropped) = 1;
    }
    frame.line(20);
    frame.call(fn_scrQuestSet, 1, kCityQuest);
}

RValue ScrNpcAlarm(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrNpcAlarm, self, other, argc, args);
    frame.line(1);
    if (Global(gv_dialog).get() == CValue("") && Var(self, v_setQuest).get() > CValue(0)) {
        frame.line(3);
        frame.call(fn_scrQuestSet, 0, Var(self, v_questId).get());
        if (Var(self, v_questId).get() == CValue(kCityQuest)) CityQuest(frame, self);
        frame.line(22);
        Var(self, v_setQuest) = 0;
    }
    frame.line(24);
    Builtin(self, b_alarm, 0) = Builtin(self, b_room_speed).get();
    return frame.ret();
}

GameScript g_script("scrNpcAlarm", &ScrNpcAlarm);

}  // namespace
