// o_control_blocks: draws the room's terrain blocks in one pass, ordered by
// depth with the shallowest first. Blocks out of view that stand still,
// invisible blocks and solid things without the block variables are
// skipped. The pass's grid lives as long as the instance.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/controller/folder_names.h"
#include "game/core/game_code.h"

namespace {

// The kind number of a grid for ds_exists.
constexpr int32_t kGridKind = 5;

bool GridExists(ScriptFrame& frame, const CValue& grid) { return frame.call(fn_ds_exists, grid, kGridKind).truth(); }

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_control_blocks_Create_0, self, other);
    frame.line(1);
    Var(self, v_ds_drawGrid) = frame.call(fn_ds_grid_create, 2, 1);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_control_blocks_Draw_0, self, other);
    frame.line(1);
    const CValue grid = Var(self, v_ds_drawGrid).get();
    if (!GridExists(frame, grid)) return;
    frame.line(2);
    const CValue count = frame.call(fn_instance_number, obj::solid_ground);
    frame.line(3);
    frame.call(fn_ds_grid_resize, grid, 2, count);
    frame.line(4);
    int32_t row = 0;
    for (ZMObjectBase* block : frame.with(obj::solid_ground)) {
        frame.call(fn_ds_grid_set, grid, 0, row, Builtin(block, b_id).get());
        frame.call(fn_ds_grid_set, grid, 1, row, Builtin(block, b_depth).get());
        ++row;
    }
    frame.line(9);
    frame.call(fn_ds_grid_sort, grid, 1, true);
    frame.line(10);
    const int32_t rows = count.toInt();
    for (int32_t i = 0; i < rows; ++i) {
        const CValue depth = frame.call(fn_ds_grid_get, grid, 1, i);
        for (ZMObjectBase* block : frame.with(frame.call(fn_ds_grid_get, grid, 0, i))) {
            // Solid things that are not blocks carry no block variables.
            // Nothing below changes the sprite: it is read once.
            const CValue sprite = Var(block, v_sprite).get();
            if (sprite.isUndefined()) continue;
            frame.line(12);
            if (Var(block, v_oov).get() != 0 && Var(block, v_move).get() != 1) continue;
            frame.line(13);
            if (!Builtin(block, b_visible).get().truth()) continue;
            frame.line(14);
            Builtin(block, b_depth) = depth;
            frame.line(15);
            // The arguments in the script's order.
            const CValue image = frame.call(fn_round, Var(block, v_imm).get());
            const CValue x = Builtin(block, b_x).get();
            const CValue y = Builtin(block, b_y).get();
            const CValue xscale = Builtin(block, b_image_xscale).get();
            const CValue yscale = Builtin(block, b_image_yscale).get();
            const CValue angle = Builtin(block, b_image_angle).get();
            const CValue alpha = Builtin(block, b_image_alpha).get();
            frame.call(fn_draw_sprite_ext, sprite, image, x, y, xscale, yscale, angle, 16777215, alpha);
        }
    }
    frame.line(18);
    frame.call(fn_ds_grid_clear, grid, 0);
}

// The grid goes with the instance.
void CleanUp(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_control_blocks_CleanUp_0, self, other);
    frame.line(1);
    const CValue grid = Var(self, v_ds_drawGrid).get();
    if (GridExists(frame, grid)) frame.call(fn_ds_grid_destroy, grid);
}

GameEvent g_create("o_control_blocks", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_control_blocks", EVENT_DRAW, 0, &Draw);
GameEvent g_cleanup("o_control_blocks", EVENT_CLEANUP, 0, &CleanUp);

}  // namespace
