// scrNpcInit(): gives a talking character the framework's defaults, its
// speaker and quest from the identity tables, its talk button (inactive until
// the player comes near) and its scanner variables. The character's Create
// event runs it first and then sets what makes it that character.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"

namespace {

// Fills in the variables that the alarm, draw, repair and talk scripts read, so they must exist
// before any of those run. Values set by the Create event afterwards replace these defaults.
// Speaker and quest come from the object index through scrNpcGetFace and scrNpcGetQuest.
constexpr double kRepairFrames = 200;
constexpr double kDefaultFirstLine = 342;
constexpr double kDefaultSecondLine = 343;
constexpr double kDefaultReward = 14;

RValue ScrNpcInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrNpcInit, self, other, argc, args);
    frame.line(1);
    Builtin(self, b_image_speed) = 1;
    Var(self, v_itemDropped) = 0;
    Var(self, v_showBut) = 1;
    frame.line(4);
    // For unlockid and lid, 0 means the character has no such stage flag, and the draw steps test
    // for it.
    for (const GameVariable* zero : {&v_unlockid, &v_hideButton, &v_lid, &v_questKarma}) Var(self, *zero) = 0;
    Var(self, v_rewardRarity) = 1;
    Var(self, v_iRepair) = 0;
    Var(self, v_iRepairMax) = kRepairFrames;
    frame.line(11);
    Var(self, v_dialogFirst) = kDefaultFirstLine;
    Var(self, v_dialogSecond) = kDefaultSecondLine;
    // A dialogEnd of 0 means no last line, so the talk step says nothing once the reward is
    // collected.
    for (const GameVariable* zero : {&v_dialogEnd, &v_playFx, &v_hasMenu}) Var(self, *zero) = 0;
    frame.line(16);
    const CValue object = Builtin(self, b_object_index).get();
    Var(self, v_charId) = frame.call(fn_scrNpcGetFace, object, 1);
    frame.line(17);
    for (const GameVariable* zero : {&v_hAdd, &v_iKilled, &v_iKilledUnlock, &v_iDummy}) Var(self, *zero) = 0;
    frame.line(21);
    // irandom includes its upper bound, giving 0 to 8. Nothing is drawn until iExtraSprite is set,
    // and a roll of 0 leaves the character without an overlay.
    Var(self, v_iExtra) = frame.call(fn_irandom, 8);
    Var(self, v_iExtraSprite) = 0;
    Var(self, v_rewardItem) = kDefaultReward;
    for (const GameVariable* zero : {&v_lookAt, &v_wiredSpecial, &v_rewardFromDialog}) Var(self, *zero) = 0;
    frame.line(27);
    // Both state sprites start as the current one, so being unlocked or killed changes nothing
    // visible by default. A Create event that swaps sprite_index later must set these too, or the
    // draw step puts the old sprite back.
    const CValue sprite = Builtin(self, b_sprite_index).get();
    Var(self, v_unlockSprite) = sprite;
    Var(self, v_killSprite) = sprite;
    Var(self, v_drawSign) = 0;
    // scrNpcAlarm hands out the quest only while this is positive, so a quest giver has to raise
    // it.
    Var(self, v_setQuest) = 0;
    frame.line(31);
    Var(self, v_questId) = frame.call(fn_scrNpcGetQuest, object);
    frame.line(32);
    Var(self, v_talkButton) = frame.call(fn_scr_create, Builtin(self, b_x).get(),
                                         Builtin(self, b_y).get() - CValue(32), obj::o_stage_showbutton);
    // The button is reached through its handle only if the instance really exists after creation.
    if (frame.call(fn_instance_exists, Var(self, v_talkButton).get()).truth()) {
        for (ZMObjectBase* button : frame.with(Var(self, v_talkButton).get())) Var(button, v_isActive) = 0;
    }
    frame.line(35);
    frame.call(fn_scrScanInit);
    return frame.ret();
}

GameScript g_script("scrNpcInit", &ScrNpcInit);

}  // namespace
