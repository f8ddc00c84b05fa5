// o_supercar: the car of the road ride, a terrain block the player stands
// on. In the road stages it keeps itself under the player (2 px to the
// right); in the title room it drives off to the right. A rider hears the
// engine.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/movers/folder_names.h"

namespace {

// The engine sound that a pause silences.
constexpr int32_t kEngineSound = 105;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_supercar_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_block_init);
    frame.line(2);
    Var(self, v_ladderkill) = 0;
    Var(self, v_double) = 0;
    Var(self, v_iDestroy) = 0;
}

// The x of the first instance of `object`.
CValue FirstX(ScriptFrame& frame, int32_t object) {
    CValue x = 0;
    for (ZMObjectBase* it : frame.with(frame.call(fn_instance_find, object, 0))) x = Builtin(it, b_x).get();
    return x;
}

void Follow(ScriptFrame& frame, ZMObjectBase* self) {
    CValue target = Builtin(self, b_x).get();
    CValue upper = Builtin(self, b_room_width).get();
    if (frame.call(fn_scrInstanceExists, obj::o_player).truth())
        target = Global(gv_playerx).get() + CValue(2);
    else if (frame.call(fn_scrInstanceExists, obj::o_player_creator).truth())
        target = FirstX(frame, obj::o_player_creator);
    else if (frame.call(fn_scrInstanceExists, obj::o_camove).truth())
        target = FirstX(frame, obj::o_camove);
    if (frame.call(fn_scrInstanceExists, obj::o_anker_right).truth()) upper = FirstX(frame, obj::o_anker_right);
    Builtin(self, b_x) =
        frame.call(fn_scrLerpWox, Builtin(self, b_x).get(), frame.call(fn_clamp, target, 0, upper), 0.5, 1);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_supercar_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_block_step);
    frame.call(fn_scr_block_draw);
    frame.line(2);
    Builtin(self, b_y) = frame.call(fn_round, Builtin(self, b_y).get());
    frame.line(3);
    if (frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get() - CValue(4), obj::o_player)
            .truth()) {
        if (Global(gv_pause).get() != CValue(0)) {
            if (frame.call(fn_audio_is_playing, kEngineSound).truth()) frame.call(fn_audio_stop_sound, kEngineSound);
        } else {
            frame.call(fn_scr_sfx,
                       Global(gv_move_left).get() + Global(gv_move_right).get() > CValue(0) ? 45 : 44);
        }
    }
    frame.line(4);
    if (Builtin(self, b_room).get() == CValue(rm::rm_menu)) {
        if (Builtin(self, b_x).get() < Global(gv_view_xw).get() + CValue(128))
            Builtin(self, b_hspeed) += 0.1;
        else
            Builtin(self, b_hspeed) = 0;
    } else if (Var(self, v_double).get() == CValue(0)) {
        Follow(frame, self);
    }
    frame.line(5);
    if (Var(self, v_iDestroy).get() > CValue(0)) frame.call(fn_instance_destroy);
}

GameEvent g_create("o_supercar", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_supercar", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
