// o_finalfade: the final fade. It freezes the player and the controls, keeps
// the screen shaking and undoes any damage while a room-sized overlay fades
// in; once the overlay is opaque it sends the game to the last outro room.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"

namespace {

// The inputs and states held at 0 while the fade runs.
const GameVariable* const kFrozen[] = {&v_move_left, &v_move_right, &v_move_up,    &v_move_down,
                                       &v_move_fire, &v_move_jump,  &v_move_back,  &v_inventory,
                                       &v_store_open, &v_stop,      &v_move_switch, &v_move_switch_down};

constexpr double kFadeStep = 0.002;
// The emperor's room fades faster.
constexpr double kEmperorExtra = 0.001;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_finalfade_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_alpha) = 0;
    frame.line(2);
    Builtin(self, b_image_xscale) = Builtin(self, b_room_width).get() / Global(gv_setview_w).get();
    Builtin(self, b_image_yscale) = Builtin(self, b_room_height).get() / Global(gv_setview_h).get();
    frame.line(3);
    Var(self, v_sethp) = Global(gv_player_hp).get();
    frame.line(4);
    Builtin(self, b_x) = -16;
    Builtin(self, b_y) = -16;
    frame.line(5);
    for (ZMObjectBase* control : frame.with(obj::o_control)) Var(control, v_showUi) = 0;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_finalfade_Draw_0, self, other);
    frame.line(1);
    const double extra = Builtin(self, b_room).get() == CValue(rm::rm_stage_emperor) ? kEmperorExtra : 0;
    frame.line(2);
    if (Builtin(self, b_image_alpha).get() < CValue(1)) {
        for (const GameVariable* frozen : kFrozen) Global(*frozen) = 0;
        Global(gv_screenshake) = 1;
        Global(gv_player_hp) = Var(self, v_sethp).get();
        Global(gv_player_move) = 0;
        Builtin(self, b_image_alpha) = Builtin(self, b_image_alpha).get() + (kFadeStep + extra);
    }
    frame.line(3);
    if (Builtin(self, b_image_alpha).get() >= CValue(1)) frame.call(fn_scr_goto, rm::rm_outro3);
    frame.line(4);
    frame.call(fn_draw_self);
}

GameEvent g_create("o_finalfade", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_finalfade", EVENT_DRAW, 0, &Draw);

}  // namespace
