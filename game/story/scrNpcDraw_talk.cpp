// The talk step of scrNpcDraw: the sprint press, on the ground and within talk
// range, opens the character's screen (menu characters) or speaks its line by
// its state: the first line while locked, the second once unlocked (on the
// first such talk also its reward and quest completion), the last line once
// the reward is collected.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"
#include "game/story/npc_stage_flags.h"
#include "game/story/scrNpcDraw.h"

namespace {

constexpr double kConstructorScreen = 7;
constexpr double kSurvivalGearScreen = 6;
constexpr double kQuestAlarmDelay = 20;
constexpr double kRewardLift = 16;

// Speaks the line `line` as the character's conversation.
void Speak(ScriptFrame& frame, ZMObjectBase* self, const CValue& line) {
    Global(gv_dashTalk) = 1;
    Global(gv_conversation) = line;
    frame.call(fn_scr_dialog, frame.call(fn_scr_text, line), Var(self, v_charId).get());
}

}  // namespace

void ScrNpcDraw_Talk(ScriptFrame& frame, ZMObjectBase* self, const NpcFrame& npc) {
    const CValue zero = 0;
    frame.line(1);
    if (!(Global(gv_dialog).get() == CValue("") && Global(gv_move_sprint_press).get() > zero &&
          Global(gv_inventory).get() == zero && npc.nearTalk))
        return;
    frame.line(2);
    CValue grounded = 0;
    if (frame.call(fn_instance_exists, obj::o_player).truth()) grounded = Var(obj::o_player, v_ground).get();
    if (!(grounded > zero)) return;
    frame.line(4);
    if (Var(self, v_hasMenu).get() == CValue(1)) {
        const CValue object = Builtin(self, b_object_index).get();
        if (object == CValue(obj::objNpcCrafter)) Global(gv_inventory) = kConstructorScreen;
        if (object == CValue(obj::objNpcWicca)) Global(gv_inventory) = kSurvivalGearScreen;
        return;
    }
    frame.line(9);
    const bool wiredDummy = Var(self, v_iDummy).get() > zero && Var(self, v_wiredSpecial).get() > zero;
    if (NpcStageFlag(v_stage_unlock, v_stage_id, Var(self, v_unlockid).get()) == zero && !wiredDummy) {
        frame.line(11);
        const CValue first = Var(self, v_dialogFirst).get();
        if (first != zero) {
            Speak(frame, self, first);
            const CValue quest = Var(self, v_questId).get();
            if (quest == CValue(16) || quest == CValue(14)) Builtin(self, b_alarm, 0) = kQuestAlarmDelay;
        }
        return;
    }
    frame.line(18);
    const CValue lid = Var(self, v_lid).get();
    if (NpcStageFlag(v_stage_drop, v_stage_id, lid) == zero) {
        const CValue second = Var(self, v_dialogSecond).get();
        if (second != zero) Speak(frame, self, second);
        frame.line(22);
        if (Var(self, v_iDummy).get() == zero && lid != zero && Var(self, v_rewardFromDialog).get() == zero) {
            const CValue quest = Var(self, v_questId).get();
            if (quest != zero) frame.call(fn_scrQuestSet, 1, quest);
            frame.line(25);
            frame.call(fn_scrItemCreate, Builtin(self, b_x).get(), Builtin(self, b_y).get() - CValue(kRewardLift),
                       Var(self, v_rewardItem).get(), Var(self, v_rewardRarity).get(), 0);
            NpcSetStageFlag(v_stage_drop, v_stage_id, lid, 1);
        }
        return;
    }
    frame.line(30);
    const CValue last = Var(self, v_dialogEnd).get();
    if (last != zero) Speak(frame, self, last);
}
