// o_stage_bandend: while switched on, puts a block at its own place whenever
// the place is free, after a random delay, never while the player is close.
// The blocks it makes drop no coins and never explode. It is drawn with the
// sprite and scale it had when it was created.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/folder_names.h"

namespace {

// The player keeps the dispenser idle within this distance.
constexpr int kPlayerReach = 48;
constexpr int kBlockDepth = 1000;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_bandend_Create_0, self, other);
    frame.line(1);
    Var(self, v_wait) = frame.call(fn_irandom_range, 120, 240);
    Var(self, v_spawn) = 0;
    Var(self, v_sprite) = Builtin(self, b_sprite_index).get();
    Var(self, v_xsc) = Builtin(self, b_image_xscale).get();
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_bandend_Step_0, self, other);
    frame.line(1);
    if (Global(gv_stop).get() != CValue(0) || Var(self, v_spawn).get() != CValue(1)) return;
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(2);
    if (!(frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get()) > CValue(kPlayerReach)))
        return;
    // Its own mask is the no-collision one, which meets nothing: the place is
    // taken when a block covers the dispenser's point.
    if (frame.call(fn_position_meeting, x, y, obj::o_block_1616nocol).truth()) return;
    frame.line(3);
    if (Var(self, v_wait).get() > CValue(0)) {
        Var(self, v_wait) -= 1;
    } else {
        frame.line(5);
        const CValue block =
            frame.call(fn_scr_create_depth, x - CValue(8), y - CValue(8), kBlockDepth, obj::o_block_1616nocol);
        for (ZMObjectBase* it : frame.with(block)) {
            Var(it, v_dropcoin) = 0;
            Var(it, v_explosion) = 0;
        }
        Var(self, v_wait) = frame.call(fn_irandom_range, 60, 120);
    }
    frame.line(10);
    Builtin(self, b_sprite_index) = -1;
    Builtin(self, b_mask_index) = spr::no_collision_mask;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_bandend_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_sprite_ext, Var(self, v_sprite).get(), 0, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
               Var(self, v_xsc).get(), Builtin(self, b_image_yscale).get(), 0, 16777215, 1);
}

GameEvent g_create("o_stage_bandend", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_bandend", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_stage_bandend", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
