// scr_enemy_move_fly: the flyer: sleeps until aggressive, hurt or (kind 25) the player is well
// below it in range, then drifts towards a point near the player.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/enemies/enemy_fly.h"
#include "game/enemies/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_move_fly, self, other, argc, args);
    EnemyFlyStep(frame, self, FlyRules::Original);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_move_fly, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_move_fly) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_move_fly", &Script);
GameGlobalScript g_file("scr_enemy_move_fly", 10, &FileInit);

}  // namespace
