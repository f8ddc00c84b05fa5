// o_stage_switch: a wall switch. Touched by the player or a shot (or found with
// its flag already set) it plays its press animation, and on the last frame it
// turns its light aqua and sets its unlock flag. It stays pressed for the rest
// of the visit; until then a blinking highlight marks it.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/movers/folder_names.h"

namespace {

constexpr double kLastFrame = 7;
constexpr int32_t kRed = 255;
constexpr int32_t kAqua = 16776960;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_switch_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_image_index) = 0;
    Var(self, v_unlockid) = 0;
    Var(self, v_changed) = 0;
    Var(self, v_changes) = 1;
    Var(self, v_sodo) = 1;
    frame.line(2);
    Var(self, v_mylight) =
        frame.call(fn_scr_light_create, spr::beam_light, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, kRed);
}

// The one-time work of a completed press: the aqua light, the clone centre's
// quest target hand-over and the flag.
void Complete(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(10);
    frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
    Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::beam_light, x, y, 1, kAqua);
    frame.line(11);
    const CValue unlockid = Var(self, v_unlockid).get();
    if (Global(gv_questa).get() == Builtin(self, b_id).get() && Builtin(self, b_room).get() == CValue(rm::rm_stage_start)) {
        if (unlockid == CValue(3)) Global(gv_questa) = frame.call(fn_instance_nearest, 1120, 160, obj::o_stage_switch);
        if (unlockid == CValue(5)) Global(gv_questa) = frame.call(fn_instance_nearest, x, y, obj::o_stage_npc2);
    }
    frame.line(12);
    if (unlockid != CValue(0)) door_flag_set(frame, unlockid, 1);
    Var(self, v_changes) = 0;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_switch_Draw_0, self, other);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(1);
    if (frame.call(fn_place_meeting, x, y, obj::o_player).truth() ||
        frame.call(fn_place_meeting, x, y, obj::player_shot_parent).truth() ||
        door_flag(Var(self, v_unlockid).get()) == CValue(1))
        Var(self, v_changed) = 1;
    frame.line(2);
    if (Var(self, v_changed).get() > CValue(0)) {
        if (Var(self, v_sodo).get() > CValue(0)) {
            frame.call(fn_scr_sfx, 27);
            Var(self, v_sodo) = 0;
        }
        frame.line(3);
        if (Builtin(self, b_image_index).get() < CValue(kLastFrame)) {
            Builtin(self, b_image_speed) = 0.2;
        } else {
            Builtin(self, b_image_speed) = 0;
            Builtin(self, b_image_index) = kLastFrame;
            if (Var(self, v_changes).get() > CValue(0)) Complete(frame, self);
        }
    }
    frame.line(20);
    frame.call(fn_draw_self);
    frame.line(21);
    if (door_flag(Var(self, v_unlockid).get()) == CValue(0) && Builtin(self, b_image_index).get() == CValue(0))
        frame.call(fn_draw_sprite_ext, spr::spr_250, 0, x, y, Builtin(self, b_image_xscale).get(),
                   Builtin(self, b_image_yscale).get(), Builtin(self, b_image_angle).get(), 16777215,
                   Global(gv_blink).get());
}

GameEvent g_create("o_stage_switch", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_stage_switch", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
