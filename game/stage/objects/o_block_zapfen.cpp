// o_block_zapfen: the icicle. Breaking it makes it fall instead of vanishing;
// while it falls it hurts a player below it like an explosion and kills the
// enemy it lands on.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/objects/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_block_zapfen_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_block_init);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_block_zapfen_Draw_0, self, other);
    frame.line(1);
    if (Builtin(self, b_vspeed).get() > CValue(0) && Builtin(self, b_gravity).get() > CValue(0)) {
        const CValue x = Builtin(self, b_x).get();
        const CValue y = Builtin(self, b_y).get();
        frame.line(2);
        if (Global(gv_playery).get() > y && frame.call(fn_place_meeting, x, y, obj::o_player).truth())
            frame.call(fn_scr_hpup, -Global(gv_dmg_explosive).get());
        frame.line(4);
        if (frame.call(fn_place_meeting, x, y + CValue(1), obj::enemy_parent).truth()) {
            for (ZMObjectBase* enemy : frame.with(frame.call(fn_instance_nearest, x, y + CValue(4), obj::enemy_parent))) {
                Var(enemy, v_hp) = 0;
                Var(enemy, v_iDestroy) = 1;
            }
        }
    }
    frame.line(10);
    frame.call(fn_scr_block_step);
    frame.line(11);
    frame.call(fn_scr_block_draw);
}

GameEvent g_create("o_block_zapfen", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_block_zapfen", EVENT_DRAW, 0, &Draw);

}  // namespace
