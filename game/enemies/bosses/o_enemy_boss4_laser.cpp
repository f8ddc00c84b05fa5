// o_enemy_boss4_laser: the beam the fourth boss trails while it sweeps. It
// hums every frame, goes in the Draw after its boss tells it to or once no
// boss is left (drawing once more in that frame), and holds its animation
// while the game is paused or stopped.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

constexpr double kHum = 74;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_boss4_laser_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 1;
    Var(self, v_iDestroy) = 0;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_boss4_laser_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_sfx, kHum);
    frame.line(2);
    if (!frame.call(fn_scrInstanceExists, obj::o_enemy_boss4).truth()) Var(self, v_iDestroy) = 1;
    frame.line(3);
    if (Var(self, v_iDestroy).get() > CValue(0)) frame.call(fn_instance_destroy);
    frame.line(4);
    Builtin(self, b_image_speed) = Global(gv_pause).get() + Global(gv_stop).get() == CValue(0) ? 1 : 0;
    frame.line(5);
    frame.call(fn_draw_self);
}

GameEvent g_create("o_enemy_boss4_laser", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_enemy_boss4_laser", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
