// o_bulletround: the orange round shot. After its first 30 steps it tests for
// contact every 5th step: a laser, a block or the shield alone end it, the
// player or the body part is hurt (or the shot parried back while the parry is
// ready and the body part is touched), and each hit or door costs penetration.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/folder_names.h"
#include "game/enemies/attacks/round_shot.h"

namespace {

// Filled by position, so the values must keep the field order of RoundShotKind. The same record
// goes to RoundShot_Create and RoundShot_Step.
const RoundShotKind kRound = {"tsk_Object_o_bulletround_Create_0", true, 0, spr::round_shot_light, 1, 0.8, 0.6, 1, true,
                              -1, 0, true, 4, obj::shot_impact};

// The same test as in o_bulletred.cpp, held here as a separate copy; a change to the aiming rule
// has to be made in both.
bool AimsParry() {
    const CValue skills = Global(gv_skill).get();
    return skills.isArray() && skills.length() > 3 && skills[3] == CValue(1) &&
           Global(gv_aimDir).get() != CValue(990);
}

void Parry(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(20);
    const CValue r = frame.call(fn_scr_create_depth, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), ReadBuiltin(self, b_depth),
                                obj::o_bulletroundParry);
    const CValue direction = AimsParry() ? Global(gv_aimDir).get() : ReadBuiltin(self, b_direction) + CValue(180);
    // Contact lets a resting shot through to the parry, so 2 stands in for a speed of 0.
    const CValue speed = ReadBuiltin(self, b_speed) > CValue(0) ? ReadBuiltin(self, b_speed) : CValue(2);
    for (ZMObjectBase* shot : frame.with(r)) {
        Builtin(shot, b_direction) = direction;
        Builtin(shot, b_speed) = speed;
    }
    frame.line(26);
    // With skill 22 active the parry costs 24 psi instead of 30.
    const double cost = frame.call(fn_scr_skill_active, 22) > CValue(0) ? 24 : 30;
    frame.call(fn_scr_psimod, -cost);
    Global(gv_player_parry) = 0;
    Global(gv_player_psicd) = 60;
    frame.call(fn_scr_sfx, 148);
    // Ends this shot, so that only the reflected one stays in play.
    Var(self, v_iDestroy) = 1;
}

void Contact(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(10);
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    const bool laser = RoundShot_TouchesLaser(frame, self);
    const bool player = frame.call(fn_place_meeting, x, y, obj::o_player).truth();
    const bool body = frame.call(fn_place_meeting, x, y, obj::o_player_front).truth();
    // False whenever the body part is touched, so a shot on both body part and shield goes on to
    // the parry or hit below instead of ending here.
    const bool shield = !body && frame.call(fn_place_meeting, x, y, obj::player_shield).truth();
    frame.line(15);
    // Comes before parry and damage: a shot that overlaps a block and the player in the same test
    // ends without hurting.
    if (laser || frame.call(fn_place_meeting, x, y, obj::solid_ground).truth() || shield) {
        Var(self, v_iDestroy) = 1;
        return;
    }
    frame.line(18);
    // A moving shot that touches nothing leaves here and keeps its penetration.
    if (!(player || body || frame.call(fn_place_meeting, x, y, obj::o_stage_door_open).truth() ||
          ReadBuiltin(self, b_speed) == CValue(0)))
        return;
    // Needs the body part; touching o_player alone is a normal hit even while the parry is ready.
    if (Global(gv_player_parry).get() > CValue(0) && body) {
        Parry(frame, self);
        return;
    }
    frame.line(34);
    const double damage = Global(gv_hardmode).get() > CValue(0) ? 2 : 1;
    // One hit per test, even when player and body part are both touched: 1 damage, or 2 on hard
    // mode.
    if (player || body) {
        frame.call(fn_scr_debug_message, "NORMAL HIT");
        frame.call(fn_scr_hpup, -damage);
    }
    frame.line(39);
    // A door or a standstill also gets here, costing penetration without damage.
    RoundShot_UsePenetration(self);
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(kRound.createName, self, other);
    RoundShot_Create(frame, self, kRound);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bulletround_Step_0, self, other);
    // Contact is handed over as a callback; RoundShot_Step decides in which steps it runs.
    RoundShot_Step(frame, self, kRound, &Contact);
}

GameEvent g_create("o_bulletround", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_bulletround", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
