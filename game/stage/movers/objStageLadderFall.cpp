// objStageLadderFall: a ladder piece that gave way. It plays the fall sound,
// drops faster and faster (up to 4 px per step) and is gone below the room;
// the ladders it passes start their own fall.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/movers/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageLadderFall_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_sfx, 83);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageLadderFall_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.line(2);
    Builtin(self, b_image_speed) = Global(gv_stop).get() > CValue(0) ? 0 : 1;
    frame.line(3);
    if (Builtin(self, b_vspeed).get() < CValue(4)) Builtin(self, b_vspeed) += 0.05;
    frame.line(4);
    if (Builtin(self, b_y).get() > Builtin(self, b_room_height).get() + CValue(32)) frame.call(fn_instance_destroy);
}

GameEvent g_create("objStageLadderFall", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objStageLadderFall", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
