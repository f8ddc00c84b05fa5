// o_chainbombm: the middle chain bomb. It falls under the game's gravity and
// bursts on the player or a block into one small bomb, thrown up to the right
// when it was itself moving right, else to the left.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/chain_bomb.h"
#include "game/enemies/attacks/folder_names.h"

namespace {

void Pieces(ScriptFrame& frame, ZMObjectBase* self) {
    const bool right = Var(self, v_initSpeedH).get() > CValue(0);
    ChainBomb_Throw(frame, self, obj::o_chainbombs, right ? 2 : -2, -2);
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_chainbombm_Create_0, self, other);
    ChainBomb_Create(frame, self);
    frame.line(3);
    Var(self, v_initSpeedH) = 0;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_chainbombm_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    frame.line(2);
    // Also while frozen, when the held motion reads 0.
    if (Var(self, v_initSpeedH).get() != Builtin(self, b_hspeed).get())
        Var(self, v_initSpeedH) = Builtin(self, b_hspeed).get();
    frame.line(3);
    ChainBomb_Burst(frame, self, &Pieces);
    frame.line(15);
    frame.call(fn_draw_self);
}

GameEvent g_create("o_chainbombm", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_chainbombm", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
