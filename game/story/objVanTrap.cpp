// objVanTrap: the cage holding a Vantor in a harvester stage. It watches two
// unlock flags of its stage: the first shows it open, the second destroyed
// with 240 frames of random explosions. Whichever comes first completes
// "The Arrival" and starts "Vantor Trap", once per cage.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"
#include "game/story/npc_stage_flags.h"

namespace {

GameVariable v_iRolla("_iRolla");

constexpr int32_t kArrivalQuest = 1, kVantorTrapQuest = 2;
constexpr int32_t kDestructFrames = 240;
constexpr int32_t kExplosionDepth = -200;
constexpr double kSpreadX = 420, kSpreadY = 210;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objVanTrap_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 1;
    Var(self, v_unlockid) = 1;
    Var(self, v_killid) = 2;
    Var(self, v_iDestruct) = 0;
    Var(self, v_setQuest) = 0;
}

bool FlagSet(ZMObjectBase* self, const GameVariable& which) {
    const CValue flag = Var(self, which).get();
    return flag != CValue(0) && NpcStageFlag(v_stage_unlock, v_stage_id, flag) > CValue(0);
}

// The sounds, the flash and the new sprite of a change of state.
void Change(ScriptFrame& frame, ZMObjectBase* self, int32_t sprite) {
    frame.call(fn_scr_sfx, snd::snd_134);
    frame.call(fn_scr_sfx, snd::snd_61);
    Global(gv_stage_flash) = 1;
    Builtin(self, b_sprite_index) = sprite;
}

void TakeQuest(ScriptFrame& frame, ZMObjectBase* self) {
    if (Var(self, v_setQuest).get() != CValue(0)) return;
    frame.call(fn_scrQuestSet, 1, kArrivalQuest);
    frame.call(fn_scrQuestSet, 0, kVantorTrapQuest);
    Var(self, v_setQuest) = 1;
}

CValue Explosion(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue dx = frame.call(fn_irandom_range, 0, CValue(kSpreadX) * Builtin(self, b_image_xscale).get());
    const CValue dy = frame.call(fn_irandom_range, 0, kSpreadY);
    return frame.call(fn_scr_create_depth, Builtin(self, b_x).get() + dx, Builtin(self, b_y).get() + dy,
                      kExplosionDepth, obj::o_fx_explosion);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objVanTrap_Step_0, self, other);
    frame.line(1);
    if (FlagSet(self, v_unlockid)) {
        // A destroyed cage stays destroyed: with both flags set the open
        // state must not take the sprite back every other step.
        const CValue sprite = Builtin(self, b_sprite_index).get();
        if (sprite != CValue(spr::cage_open) && sprite != CValue(spr::cage_destroyed)) Change(frame, self, spr::cage_open);
        TakeQuest(frame, self);
    }
    frame.line(2);
    if (FlagSet(self, v_killid)) {
        if (Builtin(self, b_sprite_index).get() != CValue(spr::cage_destroyed)) {
            Var(self, v_iDestruct) = kDestructFrames;
            Change(frame, self, spr::cage_destroyed);
        }
        TakeQuest(frame, self);
    }
    frame.line(3);
    Builtin(self, b_image_speed) = Global(gv_stop).get() != CValue(0) ? 0 : 1;
    frame.line(4);
    if (Var(self, v_iDestruct).get() > CValue(0)) {
        Global(gv_screenshake) = 2;
        Var(self, v_iRolla) = frame.call(fn_irandom, 100);
        if (Var(self, v_iRolla).get() > CValue(92)) Explosion(frame, self);
        if (Var(self, v_iRolla).get() > CValue(99)) Explosion(frame, self);
        Var(self, v_iDestruct) -= 1;
    }
}

GameEvent g_create("objVanTrap", EVENT_CREATE, 0, &Create);
GameEvent g_step("objVanTrap", EVENT_STEP, 0, &Step);

}  // namespace
