// scr_obstacle_init, scr_obstacle_step: the obstacle cycle of the fire pillars
// and gas vents: the sprite's own animation from frame 0, standing still while
// the game is stopped.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/folder_names.h"

namespace {

RValue ObstacleInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_obstacle_init, self, other, argc, args);
    frame.line(1);
    Builtin(self, b_image_speed) = 1;
    Builtin(self, b_image_index) = 0;
    return frame.ret();
}

RValue ObstacleStep(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_obstacle_step, self, other, argc, args);
    frame.line(1);
    Builtin(self, b_image_speed) = Global(gv_stop).get() == CValue(0) ? 1 : 0;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_obstacle, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_obstacle_init) = Method_New(&ObstacleInit);
    Global(gv_scr_obstacle_step) = Method_New(&ObstacleStep);
    return frame.ret();
}

GameScript g_init("scr_obstacle_init", &ObstacleInit);
GameScript g_step("scr_obstacle_step", &ObstacleStep);
GameGlobalScript g_file("scr_obstacle", 10, &FileInit);

}  // namespace
