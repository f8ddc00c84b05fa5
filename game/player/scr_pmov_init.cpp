// scr_pmov_init: clears the input snapshot of the calling instance (the pmov_ fields).
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

// Meant to run before the first scr_pmov_step, which writes no field while movement is not
// allowed; scripts reading the snapshot would then meet unset variables.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_pmov_init, self, other, argc, args);
    frame.line(1);
    // The list holds pointers to the variable names, so one loop writes all fourteen. pmov_dir is
    // cleared here but is not among the fields scr_pmov_step fills.
    for (const GameVariable* field :
         {&v_pmov_down, &v_pmov_up, &v_pmov_left, &v_pmov_right, &v_pmov_fire, &v_pmov_jump, &v_pmov_jump_press,
          &v_pmov_block, &v_pmov_sprint, &v_pmov_lookup, &v_pmov_lookdown, &v_pmov_lookleft, &v_pmov_lookright,
          &v_pmov_dir})
        Var(self, *field) = 0;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_pmov_init, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_pmov_init) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_pmov_init", &Script);
GameGlobalScript g_file("scr_pmov_init", 10, &FileInit);

}  // namespace
