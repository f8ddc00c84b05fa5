// o_enemy_eyeboss: the eye boss. It stands still and is stepped and drawn by
// the common enemy code from its Draw event, where its pupil then turns to
// the player. Each end of its animation is an attack tick: after a pause it
// fires bursts of three aimed volleys (five shots each below 30 % of its
// hit points), the pause between bursts shortening as it weakens; in the
// hard modes, below half health, every fourth tick brings a reinforcement.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

constexpr double kFirstPause = 200;
constexpr double kVolleys = 3;
constexpr double kShotSpeed = 2;
constexpr double kPupilReach = 12;
// Reinforcements stop coming while this many are about (nothing else ends them).
constexpr double kReinforcementCap = 4;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_eyeboss_Create_0, self, other);
    frame.line(1);
    Var(self, v_ex) = ReadBuiltin(self, b_x);
    Var(self, v_ey) = ReadBuiltin(self, b_y);
    Var(self, v_ei) = 0;
    Var(self, v_himg) = 0;
    frame.line(5);
    frame.call(fn_scr_enemy_init);
    frame.line(6);
    frame.call(fn_scr_boss_init);
    frame.line(7);
    Builtin(self, b_image_speed) = 1;
    Var(self, v_fireHold) = kFirstPause;
}

void Shot(ScriptFrame& frame, ZMObjectBase* self, const CValue& direction) {
    const CValue shot = frame.call(fn_scr_create_depth, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), -400, obj::enemy_shot);
    for (ZMObjectBase* s : frame.with(shot)) {
        Builtin(s, b_speed) = kShotSpeed;
        Builtin(s, b_direction) = direction;
    }
}

bool Below(ZMObjectBase* self, double share) { return ReadVar(self, v_hp) < ReadVar(self, v_hpmax) * CValue(share); }

void Burst(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(2);
    if (ReadVar(self, v_fireHold) > CValue(0)) {
        Var(self, v_fireHold) -= 1;
    } else if (ReadVar(self, v_fireCount) < CValue(kVolleys)) {
        frame.line(5);
        const CValue a = frame.call(fn_point_direction, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), Global(gv_playerx).get(),
                                    Global(gv_playery).get());
        Shot(frame, self, a - CValue(5));
        Shot(frame, self, a);
        Shot(frame, self, a + CValue(5));
        frame.call(fn_scr_create_depth, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), -400, obj::o_attack_circle);
        Var(self, v_fireCount) += 1;
        frame.line(20);
        if (Below(self, 0.3)) {
            Shot(frame, self, a + CValue(15));
            Shot(frame, self, a - CValue(15));
        }
    } else {
        frame.line(30);
        Var(self, v_fireCount) = 0;
        Var(self, v_fireHold) = Below(self, 0.2) ? 80 : Below(self, 0.5) ? 160 : 240;
    }
}

void Reinforce(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(40);
    if (ReadVar(self, v_ei) < CValue(3)) {
        Var(self, v_ei) += 1;
    } else if (Below(self, 0.5) && Global(gv_hardmode).get() + Global(gv_hardcore).get() > CValue(0) &&
               frame.call(fn_instance_number, obj::second_shot) < CValue(kReinforcementCap)) {
        frame.line(43);
        frame.call(fn_scr_create_depth, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), 0, obj::second_shot);
        frame.call(fn_scr_create_depth, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), -400, obj::o_attack_circle);
        Var(self, v_ei) = 0;
    }
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_eyeboss_Other_7, self, other);
    Burst(frame, self);
    Reinforce(frame, self);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_eyeboss_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
    frame.call(fn_scr_enemy_draw);
    frame.line(3);
    if (Global(gv_stop).get() != CValue(0)) return;
    const CValue a = frame.call(fn_point_direction, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), Global(gv_playerx).get(),
                                Global(gv_playery).get());
    Var(self, v_ex) = ReadBuiltin(self, b_x) + frame.call(fn_lengthdir_x, kPupilReach, a);
    Var(self, v_ey) = ReadBuiltin(self, b_y) + frame.call(fn_lengthdir_y, kPupilReach, a);
    Var(self, v_himg) += 0.05;
    frame.line(8);
    frame.call(fn_draw_sprite_ext, spr::eye_boss_pupil, frame.call(fn_floor, ReadVar(self, v_himg)), ReadVar(self, v_ex), ReadVar(self, v_ey), 1,
               1, 0, 16777215, 1);
}

GameEvent g_create("o_enemy_eyeboss", EVENT_CREATE, 0, &Create);
GameEvent g_end("o_enemy_eyeboss", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_draw("o_enemy_eyeboss", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
