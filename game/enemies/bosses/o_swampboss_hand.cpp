// o_swampboss_hand: a hand of the swamp boss, keeping its height and its side
// (image_xscale) of the boss. It fades in harmless, then animates and slides
// 64 px towards the boss hurting the player it touches, then fades out and
// goes; shots wear its hit points down, and without them it fades out at
// once. A hand without a boss goes. Its frame runs in its Draw event.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

// The hand starts this far to its side of the boss and slides this far in.
constexpr double kStart = 72;
constexpr double kSlide = 64;
constexpr double kSolid = 0.7;
constexpr double kFadeIn = 0.02;
constexpr double kFadeOut = 0.05;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_swampboss_hand_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_image_alpha) = 0;
    Var(self, v_movex) = 0;
    Var(self, v_damage) = 0;
    Var(self, v_go) = 0;
    Var(self, v_hp) = 30;
    Var(self, v_spawn) = 0;
    Var(self, v_hit) = 0;
}

// The x of the first swamp boss.
CValue BossX(ScriptFrame& frame) {
    for (ZMObjectBase* boss : frame.with(obj::o_enemy_swampboss)) return ReadBuiltin(boss, b_x);
    return 0;
}

void Run(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(3);
    Builtin(self, b_x) = BossX(frame) + (ReadVar(self, v_movex) - CValue(kStart)) * ReadBuiltin(self, b_image_xscale);
    frame.line(4);
    if (ReadVar(self, v_go) == CValue(0) && ReadVar(self, v_hp) > CValue(0)) {
        if (ReadBuiltin(self, b_image_alpha) < CValue(kSolid)) {
            Builtin(self, b_image_alpha) += kFadeIn;
        } else {
            frame.line(7);
            Var(self, v_damage) = 1;
            Builtin(self, b_image_speed) = 0.2;
            if (ReadVar(self, v_movex) < CValue(kSlide))
                Var(self, v_movex) += 1;
            else
                Var(self, v_go) = 1;
        }
    } else {
        frame.line(12);
        if (ReadBuiltin(self, b_image_alpha) <= CValue(0)) {
            frame.call(fn_instance_destroy);
        } else {
            Var(self, v_damage) = 0;
            Builtin(self, b_image_alpha) -= kFadeOut;
        }
    }
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    frame.line(17);
    if (ReadVar(self, v_damage) > CValue(0) && frame.call(fn_place_meeting, x, y, obj::o_player).truth())
        frame.call(fn_scr_hpup, -1);
    frame.line(19);
    if (frame.call(fn_place_meeting, x, y, obj::player_shot_parent).truth()) {
        Var(self, v_hp) -= 1;
        Var(self, v_hit) = 1;
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_swampboss_hand_Draw_0, self, other);
    frame.line(1);
    if (Global(gv_stop).get() == CValue(0)) {
        if (!frame.call(fn_scrInstanceExists, obj::o_enemy_swampboss).truth())
            frame.call(fn_instance_destroy);
        else
            Run(frame, self);
    }
    frame.line(24);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
}

GameEvent g_create("o_swampboss_hand", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_swampboss_hand", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
