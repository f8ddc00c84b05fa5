// scrAttackTripple(x, y): a fan of three enemy shots from a point at the
// player: one straight at 12 px above the player and one 15 degrees to each
// side, all at speed 2.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrAttackTripple, self, other, argc, args);
    frame.line(1);
    const CValue x = frame.arg(0);
    const CValue y = frame.arg(1);
    const CValue shots[3] = {frame.call(fn_scr_create_depth, x, y, 0, obj::enemy_shot),
                             frame.call(fn_scr_create_depth, x, y, 0, obj::enemy_shot),
                             frame.call(fn_scr_create_depth, x, y, 0, obj::enemy_shot)};
    frame.line(4);
    const CValue aim = frame.call(fn_point_direction, x, y, Global(gv_playerx).get(), Global(gv_playery).get() - CValue(12));
    const CValue spread = 15;
    const CValue directions[3] = {aim, aim - spread, aim + spread};
    for (int i = 0; i < 3; ++i) {
        frame.line(6 + i);
        for (ZMObjectBase* s : frame.with(shots[i])) {
            Builtin(s, b_direction) = directions[i];
            Builtin(s, b_speed) = 2;
        }
    }
    return frame.ret();
}

GameScript g_script("scrAttackTripple", &Script);

}  // namespace
