// o_chainbombs: the small chain bomb, the end of the chain. It falls under the
// game's gravity and bursts on the player or a block, leaving only its blast.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/chain_bomb.h"
#include "game/enemies/attacks/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_chainbombs_Create_0, self, other);
    ChainBomb_Create(frame, self);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_chainbombs_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    frame.line(2);
    ChainBomb_Burst(frame, self, nullptr);
    frame.line(10);
    frame.call(fn_draw_self);
}

GameEvent g_create("o_chainbombs", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_chainbombs", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
