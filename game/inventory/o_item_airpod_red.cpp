// o_item_airpod_red: a shut air pod while the player's souls lie in the
// world. It cannot be taken, fades out as the player comes near, flickers
// otherwise, and turns back into an air pod with its loot id once the souls
// are collected.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/item_cells.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_item_airpod_red_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_alpha) = 0;
    Builtin(self, b_image_speed) = 0;
    Var(self, v_lid) = 0;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_item_airpod_red_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.line(2);
    const CValue d = frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get());
    if (d <= CValue(200)) Builtin(self, b_image_alpha) = d / CValue(200) * CValue(0.3);
    else Builtin(self, b_image_alpha) = frame.call(fn_choose, 0.4, 0.3);
    frame.line(3);
    if (Item_Cell(Global(gv_souls).get(), 1) == CValue(0)) {
        const CValue lid = Var(self, v_lid).get();
        const CValue pod =
            frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 0, obj::o_item_airpod);
        for (ZMObjectBase* p : frame.with(pod)) Var(p, v_lid) = lid;
        frame.call(fn_instance_destroy);
    }
}

GameEvent g_create("o_item_airpod_red", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_item_airpod_red", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
