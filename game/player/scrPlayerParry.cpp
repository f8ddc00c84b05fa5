// scrPlayerParry: 1 when the asking projectile touches the player or object 186 while the
// psi shield is up and the parry window open; a parry with skill 19 gives 60 psi.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrPlayerParry, self, other, argc, args);
    frame.line(1);
    if (Global(gv_player_shield).get() <= CValue(0) || Global(gv_player_parry).get() <= CValue(0)) return frame.ret(0);
    frame.line(3);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    if (!frame.call(fn_place_meeting, x, y, obj::player_shield).truth() &&
        !frame.call(fn_place_meeting, x, y, obj::o_player).truth())
        return frame.ret(0);
    frame.line(6);
    if (frame.call(fn_scr_skill_active, 19) > CValue(0)) frame.call(fn_scr_psimod, 60);
    return frame.ret(1);
}

GameScript g_script("scrPlayerParry", &Script);

}  // namespace
