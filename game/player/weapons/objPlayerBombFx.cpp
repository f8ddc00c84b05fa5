// objPlayerBombFx: the blast area of the Exo Bomb, drawn as nothing. On each of
// its first five drawn frames it tries to throw a player inside it upward; on
// the sixth it removes itself.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/weapons/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objPlayerBombFx_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    Var(self, v_iWait) = 5;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objPlayerBombFx_Draw_0, self, other);
    frame.line(1);
    if (Var(self, v_iWait).get() > CValue(0)) {
        frame.call(fn_scr_player_remote_catapult, 5, 1, 0);
        Var(self, v_iWait) -= 1;
    } else {
        frame.line(5);
        frame.call(fn_instance_destroy);
    }
}

GameEvent g_create("objPlayerBombFx", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objPlayerBombFx", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
