// scr_player_getid: the caller's online slot in global.playerid (0 to 3): the slot it
// holds already, else the first free one it claims; -1 when all four are taken. A slot
// whose player instance no longer exists counts as free.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_player_getid, self, other, argc, args);
    const CValue me = Builtin(self, b_id).get();
    frame.line(1);
    for (int slot = 0; slot < 4; ++slot)
        if (Global(gv_playerid)[slot].get() == me) return frame.ret(slot);
    frame.line(5);
    for (int slot = 0; slot < 4; ++slot) {
        const CValue held = Global(gv_playerid)[slot].get();
        if (held == CValue(-1) || !frame.call(fn_instance_exists, held).truth()) {
            Global(gv_playerid)[slot] = me;
            return frame.ret(slot);
        }
    }
    return frame.ret(-1);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_player_getid, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_player_getid) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_player_getid", &Script);
GameGlobalScript g_file("scr_player_getid", 10, &FileInit);

}  // namespace
