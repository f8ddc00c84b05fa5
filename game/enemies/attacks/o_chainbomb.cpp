// o_chainbomb: the large chain bomb. It falls under the game's gravity and
// bursts on the player or a block into two middle bombs thrown up to either
// side; untouched, it vanishes after 300 drawn frames. All of it runs in the
// draw event, so an instance that is not drawn only moves.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/chain_bomb.h"
#include "game/enemies/attacks/folder_names.h"

namespace {

void Pieces(ScriptFrame& frame, ZMObjectBase* self) {
    ChainBomb_Throw(frame, self, obj::o_chainbombm, -3, -3);
    ChainBomb_Throw(frame, self, obj::o_chainbombm, 3, -3);
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_chainbomb_Create_0, self, other);
    ChainBomb_Create(frame, self);
    frame.line(4);
    Var(self, v_iLife) = 300;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_chainbomb_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    frame.line(2);
    const bool burst = ChainBomb_Burst(frame, self, &Pieces);
    frame.line(17);
    // The lifetime runs frozen or not; a bomb that burst is not destroyed twice.
    if (Var(self, v_iLife).get() > CValue(0))
        Var(self, v_iLife) -= 1;
    else if (!burst)
        frame.call(fn_instance_destroy);
    frame.line(20);
    frame.call(fn_draw_self);
}

GameEvent g_create("o_chainbomb", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_chainbomb", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
