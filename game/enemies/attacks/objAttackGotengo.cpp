// objAttackGotengo: the big torpedo of the enemy "GOT3ND0". It rides along
// 12 px to the right of its launcher, fading in, for 120 frames, then flies
// off (left unless mirrored), speeding up to 4, drifting towards the player's
// height and trailing bubbles. It ploughs through eight contacts, each leaving
// a small blast beside it; the next one sets off a big explosion and downs it,
// as do the player's shots once they took its 12 hit points. Downed, it burns,
// falls ever faster and is removed below the room. It does no damage itself.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/attack_common.h"
#include "game/enemies/attacks/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackGotengo_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_alpha) = 0;
    Builtin(self, b_depth) = 1400;
    Builtin(self, b_image_xscale) = -1;
    Var(self, v_hitFx) = 1;
    frame.line(5);
    Var(self, v_oSpeed) = 0;
    Var(self, v_oSpeedMax) = 4;
    Var(self, v_oSpeedInc) = 0.04;
    frame.line(8);
    Var(self, v_hp) = 12;
    Var(self, v_hit) = 0;
    Var(self, v_spawn) = 0;
    Var(self, v_penet) = 8;
    Var(self, v_myBubble) = 0;
    frame.line(13);
    frame.call(fn_scr_sfx, 164);
    Var(self, v_waitOnBoss) = 120;
    frame.line(15);
    frame.call(fn_scr_stop_init);
}

// Riding along: at 12 px right of the launcher while it exists.
void Ride(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(6);
    if (frame.call(fn_instance_exists, obj::objBossFish).truth()) {
        CValue x, y;
        for (ZMObjectBase* launcher : frame.with(obj::objBossFish)) {
            x = ReadBuiltin(launcher, b_x);
            y = ReadBuiltin(launcher, b_y);
            break;  // the first instance
        }
        Builtin(self, b_y) = y;
        Builtin(self, b_x) = x + CValue(12);
    }
    frame.line(10);
    Var(self, v_waitOnBoss) -= 1;
}

void Fly(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(13);
    if (ReadVar(self, v_myBubble) > CValue(0)) {
        Var(self, v_myBubble) -= 1;
    } else {
        frame.call(fn_scr_create_depth, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), ReadBuiltin(self, b_depth) + CValue(100), obj::o_fx_bubbles);
        Var(self, v_myBubble) = 8;
    }
    frame.line(19);
    if (ReadVar(self, v_hp) > CValue(0)) {
        if (ReadVar(self, v_oSpeed) < ReadVar(self, v_oSpeedMax)) Var(self, v_oSpeed) += ReadVar(self, v_oSpeedInc);
        const CValue playery = Global(gv_playery).get();
        if (playery > ReadBuiltin(self, b_y) + CValue(4)) Builtin(self, b_vspeed) += ReadVar(self, v_oSpeedInc) * CValue(0.5);
        if (playery < ReadBuiltin(self, b_y) - CValue(4)) Builtin(self, b_vspeed) -= ReadVar(self, v_oSpeedInc) * CValue(0.5);
        Builtin(self, b_hspeed) = ReadVar(self, v_oSpeed) * ReadBuiltin(self, b_image_xscale);
        Builtin(self, b_image_speed) = 1;
    }
    frame.line(27);
    frame.call(fn_scr_sfx, 163);
    frame.line(28);
    if (frame.call(fn_place_meeting, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), obj::player_shot_parent).truth() && ReadVar(self, v_hp) > CValue(0)) {
        Var(self, v_hp) -= 1;
        Var(self, v_hit) = 1;
    }
}

// Ploughing through a contact: a small blast beside it, then the big one.
void Contact(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(33);
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    if (!frame.call(fn_place_meeting, x, y, obj::o_player).truth() &&
        !frame.call(fn_place_meeting, x, y, obj::solid_ground).truth())
        return;
    if (ReadVar(self, v_penet) > CValue(0)) {
        frame.call(fn_scr_create_depth, x + frame.call(fn_irandom_range, -48, 48), y, -400,
                   obj::o_fx_explosion_dmg_quiet);
        Var(self, v_penet) -= 1;
    } else if (ReadVar(self, v_hitFx) > CValue(0)) {
        frame.line(38);
        frame.call(fn_scr_create_depth, x + CValue(48), y, -400, obj::o_fx_explosion);
        frame.call(fn_scr_create_depth, x + CValue(24) * ReadBuiltin(self, b_image_xscale), y, 0, obj::o_attack_circle);
        Var(self, v_hp) = 0;
        Var(self, v_hitFx) = 0;
    }
}

// Downed: one explosion kept going at a time, falling, removed below the room.
void Downed(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(45);
    if (!frame.call(fn_instance_exists, obj::o_fx_explosion).truth()) {
        const CValue dx = frame.call(fn_irandom_range, -48, 48);
        const CValue dy = frame.call(fn_irandom_range, -8, 8);
        frame.call(fn_scr_create_depth, ReadBuiltin(self, b_x) + dx, ReadBuiltin(self, b_y) + dy, -400, obj::o_fx_explosion);
        Builtin(self, b_hspeed) = 0;
    }
    frame.line(50);
    if (ReadBuiltin(self, b_vspeed) < CValue(3)) Builtin(self, b_vspeed) += 0.1;
    frame.line(51);
    if (ReadBuiltin(self, b_y) > ReadBuiltin(self, b_room_height)) frame.call(fn_instance_destroy);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackGotengo_Draw_0, self, other);
    frame.line(1);
    if (ReadBuiltin(self, b_image_alpha) < CValue(1)) Builtin(self, b_image_alpha) += 0.05;
    frame.line(2);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
    frame.line(4);
    frame.call(fn_scr_stop_handling);
    if (Attack_Frozen()) return;
    if (ReadVar(self, v_waitOnBoss) > CValue(0))
        Ride(frame, self);
    else
        Fly(frame, self);
    Contact(frame, self);
    if (ReadVar(self, v_hp) == CValue(0)) {
        Downed(frame, self);
        return;
    }
    // One that flew past the room without meeting anything is dropped far outside it.
    Attack_DropWhenLost(frame, self, 0);
}

GameEvent g_create("objAttackGotengo", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objAttackGotengo", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
