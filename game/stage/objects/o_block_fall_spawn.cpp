// o_block_fall_spawn: keeps a crumbling block on its spot: 180 frames after
// the block has gone (the first time after a count-down too) it creates the
// next one, as soon as the player is not in the way; the empty spot pulses.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/objects/folder_names.h"

namespace {

constexpr int kBlockDepth = 1000;
constexpr int kGrace = 180;

CValue NewBlock(ScriptFrame& frame, ZMObjectBase* self) {
    return frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), kBlockDepth,
                      obj::o_block_fall);
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_block_fall_spawn_Create_0, self, other);
    frame.line(1);
    Var(self, v_iex) = 19;
    Builtin(self, b_image_index) = 19;
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_image_xscale) = frame.call(fn_choose, -1, 1);
    frame.line(5);
    Var(self, v_myblock) = NewBlock(frame, self);
    Var(self, v_renew) = kGrace;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_block_fall_spawn_Draw_0, self, other);
    frame.line(1);
    if (frame.call(fn_scrInstanceExists, Var(self, v_myblock).get()).truth()) {
        Var(self, v_renew) = kGrace;
        Builtin(self, b_image_index) = 19;
        return;
    }
    frame.line(6);
    Builtin(self, b_image_alpha) = CValue(0.8) * Global(gv_blink).get();
    frame.call(fn_draw_self);
    frame.line(8);
    if (Var(self, v_renew).get() > CValue(0)) {
        Var(self, v_renew) -= 1;
        return;
    }
    frame.line(12);
    // Counted in exact double sums: 96 steps from 19 down.
    if (Var(self, v_iex).get().real() > 0) {
        Var(self, v_iex) -= 0.2;
    } else {
        Var(self, v_iex) = 0;
        if (!frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth())
            Var(self, v_myblock) = NewBlock(frame, self);
    }
    frame.line(19);
    Builtin(self, b_image_index) = frame.call(fn_clamp, frame.call(fn_floor, Var(self, v_iex).get()), 0, 19);
}

GameEvent g_create("o_block_fall_spawn", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_block_fall_spawn", EVENT_DRAW, 0, &Draw);

}  // namespace
