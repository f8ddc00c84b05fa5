// scr_enemy_move_flynew: the newer flyer: wakes also at the player's side in range and in the
// ion finale; no kind selects it, it is callable by name.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/enemies/enemy_fly.h"
#include "game/enemies/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_move_flynew, self, other, argc, args);
    EnemyFlyStep(frame, self, FlyRules::Newer);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_move_flynew, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_move_flynew) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_move_flynew", &Script);
GameGlobalScript g_file("scr_enemy_move_flynew", 10, &FileInit);

}  // namespace
