// o_bulletround2: the red round shot. After its first 30 steps it tests for
// contact every 5th step: it fizzles on an enemy, and the player, a laser, a
// block, the shield, a door or standing still cost penetration; it hurts the
// player only on hard modes.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/folder_names.h"
#include "game/enemies/attacks/round_shot.h"

namespace {

const RoundShotKind kRound2 = {"tsk_Object_o_bulletround2_Create_0", true, 0, spr::light, 0.6, 0.4, 0.2, 0.6,
                               false, -1, 4235519, false, 4, obj::shot_impact};

void Contact(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(10);
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    if (frame.call(fn_place_meeting, x, y, obj::enemy_parent).truth()) {
        frame.call(fn_scr_create_depth, x, y, -400, obj::shot_fizzle);
        Var(self, v_iDestroy) = 1;
    }
    frame.line(14);
    const bool laser = RoundShot_TouchesLaser(frame, self);
    const CValue player = frame.call(fn_place_meeting, x, y, obj::o_player);
    frame.line(16);
    if (player.truth() || laser || frame.call(fn_place_meeting, x, y, obj::solid_ground).truth() ||
        frame.call(fn_place_meeting, x, y, obj::player_shield).truth() ||
        frame.call(fn_place_meeting, x, y, obj::o_stage_door_open).truth() || ReadBuiltin(self, b_speed) == CValue(0)) {
        const double damage = Global(gv_hardmode).get() > CValue(0) ? 1 : 0;
        if (player == CValue(1)) frame.call(fn_scr_hpup, -damage);
        RoundShot_UsePenetration(self);
    }
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(kRound2.createName, self, other);
    RoundShot_Create(frame, self, kRound2);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bulletround2_Step_0, self, other);
    RoundShot_Step(frame, self, kRound2, &Contact);
}

GameEvent g_create("o_bulletround2", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_bulletround2", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
