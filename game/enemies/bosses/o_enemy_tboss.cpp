// o_enemy_tboss: the T-boss. At the end of each animation cycle, with the
// player within 128 px, it fires a ring of shots, four and five shots in
// turn; its Draw lays its underlay, runs the common enemy step and draw and,
// below 80 % of its hit points, releases one follower at a time on a 240
// frame cool-down.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

constexpr double kRingRange = 128;
// The four-shot ring's lower pair leaves at 215 and 305 degrees.
constexpr double kFourRing[] = {45, 135, 215, 305};
constexpr double kFiveRing[] = {0, 72, 144, 216, 288};

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_tboss_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    frame.line(2);
    frame.call(fn_scr_boss_init);
    frame.line(3);
    Var(self, v_followCdInit) = 240;
    Var(self, v_followCd) = Var(self, v_followCdInit).get();
    Var(self, v_shootDira) = 0;
}

template <size_t N>
void Ring(ScriptFrame& frame, ZMObjectBase* self, const double (&directions)[N]) {
    for (double direction : directions) {
        const CValue shot =
            frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), -400, obj::enemy_shot);
        for (ZMObjectBase* s : frame.with(shot)) {
            Builtin(s, b_direction) = direction;
            Builtin(s, b_speed) = 2;
        }
    }
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_tboss_Other_7, self, other);
    frame.line(1);
    if (!(frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get()) < CValue(kRingRange)))
        return;
    if (Var(self, v_shootDira).get() != CValue(0)) {
        frame.line(3);
        Ring(frame, self, kFiveRing);
        Var(self, v_shootDira) = 0;
    } else {
        frame.line(10);
        Ring(frame, self, kFourRing);
        Var(self, v_shootDira) = 1;
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_tboss_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_sprite, spr::spr_811, Builtin(self, b_image_index).get(), Builtin(self, b_x).get(),
               Builtin(self, b_y).get());
    frame.line(2);
    frame.call(fn_scr_enemy_step);
    frame.call(fn_scr_enemy_draw);
    frame.line(4);
    if (Global(gv_stop).get() != CValue(0)) return;
    if (Var(self, v_followCd).get() > CValue(0)) {
        Var(self, v_followCd) -= 1;
        return;
    }
    frame.line(7);
    if (Builtin(self, b_y).get() > CValue(100) && Var(self, v_hp).get() < Var(self, v_hpmax).get() * CValue(0.8) &&
        !frame.call(fn_instance_exists, obj::heavy_attack).truth()) {
        frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), -200, obj::heavy_attack);
        Var(self, v_followCd) = Var(self, v_followCdInit).get();
    }
}

GameEvent g_create("o_enemy_tboss", EVENT_CREATE, 0, &Create);
GameEvent g_end("o_enemy_tboss", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_draw("o_enemy_tboss", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
