// Stand-in for scr_inv_useitem(item, mode): uses one unit of an item; the inventory does
// not exist yet, so nothing is used up. The Exo Bomb (item 53) is placed at the player,
// as using it does.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_scr_create_depth("scr_create_depth");
GameVariable v_playerx("playerx");
GameVariable v_playery("playery");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_inv_useitem", self, other, result, argc, argv);
    frame.line(1);
    if (frame.arg(0) == CValue(53))
        frame.call(fn_scr_create_depth, Global(v_playerx).get(), Global(v_playery).get() - CValue(4), 200,
                   obj::objPlayerBomb);
    return frame.ret();
}

GameScript g_script("scr_inv_useitem", &Script);

}  // namespace
