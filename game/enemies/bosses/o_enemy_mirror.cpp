// o_enemy_mirror: the mirror boss's first body. Its movement counts its stand
// down and starts it vanishing; the end of each animation moves it on: an
// appearance turns into a stand, a vanish picks a marker of another kind and
// reappears there facing the player, and each end of a stand (the appearance
// included) fires one aimed shot. Nothing moves on while a dialogue shows.
// Over the standing body it draws its overlay while no minion is out.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/boss_instances.h"
#include "game/enemies/bosses/folder_names.h"
#include "game/enemies/enemy_dialog.h"

namespace {

constexpr double kAppearSound = 51;
// At this many hit points or fewer the body always reappears at marker 215.
constexpr double kLastStand = 20;
constexpr double kShotSpeed = 2;
constexpr double kShotRise = 18;
constexpr double kShotBehind = 100;
constexpr double kWhite = 16777215;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_mirror_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    frame.line(2);
    frame.call(fn_scr_sfx, kAppearSound);
    frame.line(3);
    frame.call(fn_scr_boss_init);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_mirror_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
}

void Show(ZMObjectBase* self, double sprite) {
    Var(self, v_sprite) = sprite;
    Builtin(self, b_sprite_index) = Var(self, v_sprite).get();
    Builtin(self, b_image_index) = 0;
}

// The next marker kind: another of the three on the player's side of the
// body's height, any of them when the last is not among them.
CValue NextMarker(ScriptFrame& frame, ZMObjectBase* self) {
    if (!(Var(self, v_hp).get() > CValue(kLastStand))) return obj::mirror_marker_above;
    const bool above = Global(gv_playery).get() <= Builtin(self, b_y).get();
    const double kinds[3] = {above ? double(obj::o_anker_left) : double(obj::o_anker_right),
                             above ? double(obj::o_anker_top) : double(obj::o_anker_bottom),
                             above ? double(obj::mirror_marker_above) : double(obj::mirror_marker_below)};
    const CValue last = Var(self, v_teleport_target).get();
    for (int i = 0; i < 3; ++i)
        if (last == CValue(kinds[i])) return frame.call(fn_choose, kinds[(i + 1) % 3], kinds[(i + 2) % 3]);
    return frame.call(fn_choose, kinds[0], kinds[1], kinds[2]);
}

void Teleport(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(8);
    const CValue kind = NextMarker(frame, self);
    Var(self, v_teleport_target) = kind;
    frame.line(20);
    if (ZMObjectBase* marker =
            BossInstance(frame.call(fn_instance_nearest, Builtin(self, b_x).get(), Builtin(self, b_y).get(), kind))) {
        Builtin(self, b_x) = Builtin(marker, b_x).get();
        Builtin(self, b_y) = Builtin(marker, b_y).get();
        Builtin(self, b_image_xscale) = Global(gv_playerx).get() > Builtin(self, b_x).get() ? 1 : -1;
    }
    frame.line(26);
    Show(self, spr::mirror_boss_appearing);
}

void AimedShot(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(30);
    const CValue shot = frame.call(fn_scr_create_depth, Builtin(self, b_x).get(),
                                   Builtin(self, b_y).get() - CValue(kShotRise),
                                   Builtin(self, b_depth).get() + CValue(kShotBehind), obj::turret_shot);
    const CValue px = Global(gv_playerx).get();
    const CValue py = Global(gv_playery).get();
    for (ZMObjectBase* s : frame.with(shot)) {
        Builtin(s, b_speed) = kShotSpeed;
        Builtin(s, b_direction) = frame.call(fn_point_direction, Builtin(s, b_x).get(), Builtin(s, b_y).get(), px, py);
    }
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_mirror_Other_7, self, other);
    frame.line(1);
    if (EnemyDialogShown(v_dialog)) return;
    frame.line(2);
    if (Var(self, v_sprite).get() == CValue(spr::mirror_boss_appearing)) {
        Show(self, spr::mirror_boss_standing);
        Var(self, v_teleport_cd) = frame.call(fn_irandom_range, 120, 240);
    }
    frame.line(7);
    if (Var(self, v_sprite).get() == CValue(spr::mirror_boss_vanishing)) Teleport(frame, self);
    frame.line(29);
    if (Var(self, v_sprite).get() == CValue(spr::mirror_boss_standing)) AimedShot(frame, self);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_mirror_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_draw);
    frame.line(2);
    const CValue sprite = Builtin(self, b_sprite_index).get();
    if ((sprite == CValue(spr::mirror_boss_standing) || sprite == CValue(spr::mirror_boss_standing_second_shot)) &&
        !frame.call(fn_scrInstanceExists, obj::o_enemy_mirrorbug).truth())
        frame.call(fn_draw_sprite_ext, spr::mirror_boss_overlay, Builtin(self, b_image_index).get(), Builtin(self, b_x).get(),
                   Builtin(self, b_y).get(), Builtin(self, b_image_xscale).get(), 1, 0, kWhite, 1);
}

GameEvent g_create("o_enemy_mirror", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_enemy_mirror", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_end("o_enemy_mirror", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_draw("o_enemy_mirror", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
