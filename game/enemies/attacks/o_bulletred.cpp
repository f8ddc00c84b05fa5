// o_bulletred: the basic enemy shot. It flies straight with an orange light,
// hurts the player on contact, is parried back by the shield while the parry
// is ready, stops at blocks and energy doors, fizzles on enemies once it has
// flown 30 steps, flies at half speed through water behind a bubble trail and
// leaves with the view or the room.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/enemy_shot.h"
#include "game/enemies/attacks/folder_names.h"

namespace {

// The aiming skill (skill 3) with an aim given sends a parried shot along the aim.
bool AimsParry() {
    // The checks run left to right: entry 3 is read only once the value is known to be an array of
    // at least four entries, so a skill list not yet set up gives false. An aim of 990 counts as
    // no aim given.
    const CValue skills = Global(gv_skill).get();
    return skills.isArray() && skills.length() > 3 && skills[3] == CValue(1) &&
           Global(gv_aimDir).get() != CValue(990);
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bulletred_Create_0, self, other);
    frame.line(1);
    EnemyShot_InitFlight(self, 3);
    frame.line(8);
    frame.call(fn_scr_sfx, 104);
    frame.line(9);
    EnemyShot_CreateLight(frame, self, 4235519, 4);
    frame.line(10);
    Var(self, v_spawnSmoke) = 1;
    // 0 means no flight speed recorded yet; Step fills it from the first non-zero speed it sees
    // and leaves the water rule off until then.
    Var(self, v_setSpeed) = 0;
    Var(self, v_uWater) = 0;
    Var(self, v_waterAnim) = 0;
    frame.line(14);
    frame.call(fn_scr_stop_init);
}

// The parry: the reflected shot leaves back along the flight (or along the
// player's aim with the aiming skill), and the parry costs 30 psi.
void Reflect(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue r = frame.call(fn_scr_create_depth, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), ReadBuiltin(self, b_depth), obj::o_bulletroundParry);
    // Without an aim the heading is turned by half a circle: 0 becomes 180, and 270 becomes 450,
    // the same heading as 90.
    const CValue direction = AimsParry() ? Global(gv_aimDir).get() : ReadBuiltin(self, b_direction) + CValue(180);
    // Step also comes here for a shot at rest, so a speed of 0 is replaced by 2; otherwise the
    // reflected shot would stand still.
    const CValue speed = ReadBuiltin(self, b_speed) > CValue(0) ? ReadBuiltin(self, b_speed) : CValue(2);
    for (ZMObjectBase* shot : frame.with(r)) {
        Builtin(shot, b_direction) = direction;
        Builtin(shot, b_speed) = speed;
    }
    frame.call(fn_scr_psimod, -30);
    // Uses the parry up: a shot that checks this afterwards takes the impact branch instead, until
    // the value is raised again.
    Global(gv_player_parry) = 0;
    Global(gv_player_psicd) = 60;
    frame.call(fn_scr_sfx, 148);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bulletred_Step_0, self, other);
    frame.line(1);
    if (!EnemyShot_BeginStep(frame, self)) return;
    frame.line(4);
    // Gives one puff at most, since the flag is cleared with it. While the frame rate is 62 or
    // less the flag stays set, so the puff may come late or not at all.
    if (ReadBuiltin(self, b_fps_real) > CValue(62) && ReadVar(self, v_spawnSmoke) == CValue(1)) {
        frame.call(fn_scr_create_depth, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), 0, obj::smoke_puff);
        Var(self, v_spawnSmoke) = 0;
    }
    frame.line(10);
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    const CValue player = frame.call(fn_place_meeting, x, y, obj::o_player);
    const CValue solid = frame.call(fn_place_meeting, x, y, obj::solid_ground);
    const CValue shield = frame.call(fn_place_meeting, x, y, obj::player_shield);
    const CValue door = frame.call(fn_place_meeting, x, y, obj::o_stage_door_open);
    frame.line(14);
    // The shield is not part of this test: a moving shot that overlaps only the shield flies on.
    // Zero speed counts as a hit, so whoever creates the shot must set its speed before the first
    // step that gets this far.
    if (player.truth() || solid.truth() || door.truth() || ReadBuiltin(self, b_speed) == CValue(0)) {
        // Tested before the impact, so a parried shot costs no health even when it overlaps the
        // player as well.
        if (Global(gv_player_parry).get() > CValue(0) && shield.truth()) {
            frame.line(16);
            Reflect(frame, self);
        } else {
            frame.line(26);
            EnemyShot_Impact(frame, self, obj::shot_impact);
            if (player.truth()) frame.call(fn_scr_hpup, -Global(gv_dmg_bullet).get());
            frame.line(28);
            frame.call(fn_scr_debugmsg, CValue("DESTROYING BULLET: ") + frame.call(fn_string, player) + CValue(" ") +
                                            frame.call(fn_string, solid) + CValue(" ") +
                                            frame.call(fn_string, shield) + CValue(" ") +
                                            frame.call(fn_string, door) + CValue(" ") +
                                            frame.call(fn_string, ReadBuiltin(self, b_speed)));
        }
        frame.line(30);
        // Set after a parry too, as the reflected shot takes this one's place. The rest of the
        // step still runs, and EnemyShot_Destroy comes last.
        Var(self, v_iDestroy) = 1;
    }
    frame.line(33);
    const CValue setSpeed = ReadVar(self, v_setSpeed);
    if (setSpeed != CValue(0) && frame.call(fn_instance_exists, obj::o_water).truth()) {
        if (frame.call(fn_place_meeting, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), obj::o_water).truth()) {
            Var(self, v_uWater) = 1;
            // Worked out from the recorded speed, not the current one, so it does not shrink step
            // by step: a shot recorded at 3 stays at 1.5 in water and gets 3 back outside.
            Builtin(self, b_speed) = setSpeed / CValue(2);
        } else {
            Var(self, v_uWater) = 0;
            Builtin(self, b_speed) = setSpeed;
        }
    }
    frame.line(43);
    // Tests the copy read above, so the speed is recorded in one step and first applied in the
    // next. Once it is non-zero it is not recorded again.
    if (setSpeed == CValue(0)) Var(self, v_setSpeed) = ReadBuiltin(self, b_speed);
    frame.line(45);
    EnemyShot_FlyOn(frame, self);
    frame.line(48);
    if (!EnemyShot_InGrace(self)) EnemyShot_FizzleOnEnemies(frame, self);
    frame.line(55);
    if (EnemyShot_Ending(self)) EnemyShot_Destroy(frame, self);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bulletred_Draw_0, self, other);
    frame.line(1);
    if (ReadVar(self, v_uWater) > CValue(0)) {
        // Counts draws, not steps: at 0.2 a draw, the floored frame number moves on every fifth
        // draw. It is not reset when the shot leaves the water, so the trail resumes where it
        // stopped.
        Var(self, v_waterAnim) += 0.2;
        frame.line(3);
        frame.call(fn_draw_sprite, spr::water_bubble_trail, frame.call(fn_floor, ReadVar(self, v_waterAnim)), ReadBuiltin(self, b_x), ReadBuiltin(self, b_y));
    }
    frame.line(5);
    // Drawn after the trail, so the shot lies on top of its bubbles.
    frame.call(fn_draw_self);
}

GameEvent g_create("o_bulletred", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_bulletred", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_bulletred", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
