// o_enemy_boss4: the fourth boss. It has no Step event: its Draw runs the
// common enemy step (which reaches its movement through its AI type) and
// drawing, then, unless the body is drilling, two eyes whose pupils follow a
// point just above the player.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

constexpr double kWhite = 16777215;
// The eye centres from the body's origin; the right eye sits 27 px from the left.
constexpr double kLeftEyeX = -15, kRightEyeX = 12, kEyeY = -83;
constexpr double kPupilReach = 3;
constexpr double kEyeFrame = 0, kPupilFrame = 1;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_boss4_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    frame.line(2);
    frame.call(fn_scr_boss_init);
    frame.line(3);
    Var(self, v_xleft) = 0;
    Var(self, v_xright) = 0;
    Var(self, v_xbottom) = 0;
    Var(self, v_xtop) = 0;
}

// The eye sprite for the body's sprite: dormant, sweeping, or any other.
double EyeSprite(const CValue& body) {
    if (body == CValue(spr::boss_four_dormant)) return spr::boss_four_dormant_eye;
    if (body == CValue(spr::boss_beam_sweep)) return spr::boss_four_sweeping_eye;
    return spr::boss_four_eye;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_boss4_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
    frame.call(fn_scr_enemy_draw);
    frame.line(3);
    if (Global(gv_zdebug).get() > CValue(0))
        frame.call(fn_draw_text_pixel, frame.call(fn_string, Var(self, v_move).get()),
                   Global(gv_view_x).get() + CValue(24), Global(gv_view_y).get() + CValue(24), 1, 1, kWhite, 1, 0, 0);
    frame.line(5);
    const CValue body = Builtin(self, b_sprite_index).get();
    if (body == CValue(spr::boss_four_drilling)) return;
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue lx = x + CValue(kLeftEyeX), rx = x + CValue(kRightEyeX), ey = y + CValue(kEyeY);
    const CValue tx = Global(gv_playerx).get();
    const CValue ty = Global(gv_playery).get() - CValue(12);
    const CValue dl = frame.call(fn_point_direction, lx, ey, tx, ty);
    const CValue dr = frame.call(fn_point_direction, rx, ey, tx, ty);
    const double eye = EyeSprite(body);
    frame.line(12);
    frame.call(fn_draw_sprite, eye, kEyeFrame, lx, ey);
    frame.call(fn_draw_sprite, eye, kEyeFrame, rx, ey);
    frame.call(fn_draw_sprite, eye, kPupilFrame, lx + frame.call(fn_lengthdir_x, kPupilReach, dl),
               ey + frame.call(fn_lengthdir_y, kPupilReach, dl));
    frame.call(fn_draw_sprite, eye, kPupilFrame, rx + frame.call(fn_lengthdir_x, kPupilReach, dr),
               ey + frame.call(fn_lengthdir_y, kPupilReach, dr));
}

GameEvent g_create("o_enemy_boss4", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_enemy_boss4", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
