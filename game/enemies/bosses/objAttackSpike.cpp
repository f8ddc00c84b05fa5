// objAttackSpike: the Enigma boss's spike. It slides to the side its
// image_xscale points, speeding up to about 4 px a frame, drains the psi of a
// player it touches, and goes once it is 64 px beyond either side of the
// room. A splash is drawn at its front. All its work runs in its Draw event.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

constexpr double kTopSpeed = 4;
constexpr double kSpeedUp = 0.05;
constexpr double kBeyond = 64;
constexpr double kWhite = 16777215;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackSpike_Create_0, self, other);
    frame.line(1);
    Var(self, v_mSpeed) = 0;
    Var(self, v_waterFx) = 0;
}

// While touching the player: psi drains by 3 and the difficulty levels, never
// below 0. The health modifier is asked and its answer left unused.
void Drain(ScriptFrame& frame) {
    frame.call(fn_scr_hpmod, -1);
    const CValue drain = CValue(3) + Global(gv_hardmode).get() + Global(gv_hardcore).get();
    if (Global(gv_player_psi).get() <= drain)
        Global(gv_player_psi) = 0;
    else
        Global(gv_player_psi) -= drain;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackSpike_Draw_0, self, other);
    frame.line(1);
    if (Global(gv_stop).get() != CValue(0)) {
        Builtin(self, b_hspeed) = 0;
        Builtin(self, b_image_speed) = 0;
    } else {
        frame.line(5);
        frame.call(fn_scr_sfx, 107);
        if (ReadVar(self, v_mSpeed) < CValue(kTopSpeed)) Var(self, v_mSpeed) += kSpeedUp;
        Builtin(self, b_image_speed) = 1;
        Builtin(self, b_hspeed) = ReadVar(self, v_mSpeed) * ReadBuiltin(self, b_image_xscale);
    }
    frame.line(11);
    const CValue x = ReadBuiltin(self, b_x);
    if (x > ReadBuiltin(self, b_room_width) + CValue(kBeyond) || x < CValue(-kBeyond)) {
        if (DebugLog_On())
            frame.call(fn_scr_debug_message, CValue("ENIGMA SPIKE DESTROYED -> X: ") + frame.call(fn_string, x));
        frame.call(fn_instance_destroy);
    }
    frame.line(15);
    if (frame.call(fn_place_meeting, x, ReadBuiltin(self, b_y), obj::o_player).truth()) Drain(frame);
    frame.line(22);
    frame.call(fn_draw_self);
    const CValue xscale = ReadBuiltin(self, b_image_xscale);
    frame.call(fn_draw_sprite_ext, spr::spr_65, frame.call(fn_floor, ReadVar(self, v_waterFx)),
               x + CValue(16) * xscale, ReadBuiltin(self, b_y), xscale, 1, 0, kWhite, 1);
}

GameEvent g_create("objAttackSpike", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objAttackSpike", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
