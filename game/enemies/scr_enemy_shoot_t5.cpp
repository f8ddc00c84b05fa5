// scr_enemy_shoot_t5: the twin-laser attack: while the player passes beneath
// the enemy it keeps a laser on each side, making a missing one again at once.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// 0 names no laser (it would name every instance of object 0).
bool Alive(ScriptFrame& frame, const CValue& id) {
    return id != CValue(0) && frame.call(fn_scrInstanceExists, id).truth();
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_shoot_t5, self, other, argc, args);
    frame.line(1);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue px = Global(gv_playerx).get();
    if (!(px > x - CValue(24) && px < x + CValue(24) && y < Global(gv_playery).get())) return frame.ret();
    frame.line(2);
    if (!Alive(frame, Var(self, v_mylal).get()))
        Var(self, v_mylal) = frame.call(fn_scr_create_depth, x, y, 900, obj::twin_laser);
    frame.line(3);
    if (!Alive(frame, Var(self, v_mylar).get()))
        Var(self, v_mylar) = frame.call(fn_scr_create_depth, x, y, 900, obj::twin_laser);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_shoot_t5, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_shoot_t5) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_shoot_t5", &Script);
GameGlobalScript g_file("scr_enemy_shoot_t5", 10, &FileInit);

}  // namespace
