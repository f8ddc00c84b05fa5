// o_enemy_eyeboss_las: a gun emplacement of the eye boss's fight. It shuttles
// between its start and one end of its patrol (its side is its
// image_xscale), fires a slow shot diagonally down at a fixed interval and
// stands a while after each shot; the player's shots freeze it. In the eye's
// own rooms it blows up a second after the eye is gone. Its frame runs in its
// Draw event.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

constexpr double kPatrol = 128;
constexpr double kMarkerInset = 32;
constexpr double kShotStand = 60;
// The most freeze the shots may build up, in seconds.
constexpr double kFreezeSeconds = 5;

// The x of the first instance of a marker; false when there is none.
bool MarkerX(ScriptFrame& frame, int32_t object, CValue* x) {
    for (ZMObjectBase* marker : frame.with(object)) {
        *x = ReadBuiltin(marker, b_x);
        return true;
    }
    return false;
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_eyeboss_las_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    Var(self, v_firecd_init) = 280;
    Var(self, v_firecd) = ReadVar(self, v_firecd_init);
    Var(self, v_pos_xleft) = ReadBuiltin(self, b_x) - CValue(kPatrol);
    Var(self, v_pos_xright) = ReadBuiltin(self, b_x) + CValue(kPatrol);
    Var(self, v_wait) = ReadBuiltin(self, b_room_speed);
    Var(self, v_freeze) = 0;
    Var(self, v_hit) = 0;
    // The common hit effect reads the spawn flag, which nothing else gives the gun.
    Var(self, v_spawn) = 0;
    Var(self, v_waitForBoss) = ReadBuiltin(self, b_room_speed);
    Var(self, v_xx) = ReadBuiltin(self, b_x);
    Var(self, v_dir) = 0;
    frame.line(12);
    CValue marker = 0;
    if (frame.call(fn_scrInstanceExists, obj::o_anker_dirleft).truth() &&
        MarkerX(frame, obj::o_anker_dirleft, &marker))
        Var(self, v_pos_xleft) = marker + CValue(kMarkerInset);
    if (frame.call(fn_scrInstanceExists, obj::o_anker_dirright).truth() &&
        MarkerX(frame, obj::o_anker_dirright, &marker))
        Var(self, v_pos_xright) = marker - CValue(kMarkerInset);
}

void SetSprite(ZMObjectBase* self, int32_t sprite) {
    if (ReadBuiltin(self, b_sprite_index) != CValue(sprite)) Builtin(self, b_sprite_index) = sprite;
}

void Fire(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(20);
    if (ReadVar(self, v_firecd) > CValue(0)) {
        Var(self, v_firecd) -= 1;
        return;
    }
    const CValue r = frame.call(fn_irandom_range, -4, 4);
    Var(self, v_mybullet) = frame.call(fn_scr_create_depth, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), -400, obj::emplacement_shot);
    const CValue direction = CValue(270) + r + CValue(45) * ReadBuiltin(self, b_image_xscale);
    for (ZMObjectBase* shot : frame.with(ReadVar(self, v_mybullet))) {
        Builtin(shot, b_direction) = direction;
        Builtin(shot, b_speed) = 2;
    }
    Var(self, v_firecd) = ReadVar(self, v_firecd_init);
    Var(self, v_wait) = kShotStand;
    frame.call(fn_scr_sfx, snd::snd_125);
}

// One pixel towards the current end of the patrol, turning and standing at it.
void Patrol(ZMObjectBase* self) {
    if (ReadVar(self, v_wait) != CValue(0)) {
        Var(self, v_wait) -= 1;
        return;
    }
    const CValue x = ReadBuiltin(self, b_x);
    const bool leftSide = ReadBuiltin(self, b_image_xscale) == CValue(1);
    const CValue far = leftSide ? ReadVar(self, v_pos_xleft) : ReadVar(self, v_pos_xright);
    const CValue home = ReadVar(self, v_xx);
    const double away = leftSide ? -1 : 1;
    const bool outward = ReadVar(self, v_dir) == CValue(0);
    const bool canMove = outward ? (leftSide ? x > far : x < far) : (leftSide ? x < home : x > home);
    if (canMove) {
        Builtin(self, b_x) += outward ? away : -away;
    } else {
        Var(self, v_dir) = outward ? 1 : 0;
        Var(self, v_wait) = ReadBuiltin(self, b_room_speed);
    }
}

// In the eye's own rooms the emplacement outlives the eye by a second.
void WaitForBoss(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(50);
    const CValue room = ReadBuiltin(self, b_room);
    if (room != CValue(rm::rm_stage_inside) && room != CValue(rm::rm_stage_ionBoss)) return;
    if (frame.call(fn_instance_exists, obj::o_enemy_eyeboss).truth()) {
        Var(self, v_waitForBoss) = ReadBuiltin(self, b_room_speed);
    } else if (ReadVar(self, v_waitForBoss) > CValue(0)) {
        Var(self, v_waitForBoss) -= 1;
    }
    if (ReadVar(self, v_waitForBoss) == CValue(0)) {
        frame.call(fn_scr_create_depth, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), -400, obj::o_fx_explosion);
        frame.call(fn_instance_destroy);
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_eyeboss_las_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
    frame.line(3);
    if (Global(gv_stop).get() != CValue(0)) return;
    frame.line(4);
    if (frame.call(fn_place_meeting, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), obj::player_shot_parent).truth()) {
        Var(self, v_hit) = 1;
        if (ReadVar(self, v_freeze) < frame.call(fn_floor, ReadBuiltin(self, b_room_speed) * CValue(kFreezeSeconds)))
            Var(self, v_freeze) += CValue(12) - Global(gv_hardmode).get();
    }
    frame.line(8);
    if (ReadVar(self, v_freeze) > CValue(0)) {
        Var(self, v_freeze) -= 1;
        SetSprite(self, spr::gun_emplacement_frozen);
        return;
    }
    SetSprite(self, spr::gun_emplacement);
    Fire(frame, self);
    frame.line(40);
    Patrol(self);
    WaitForBoss(frame, self);
}

GameEvent g_create("o_enemy_eyeboss_las", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_enemy_eyeboss_las", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
