// scr_pmov_init: clears the input snapshot of the calling instance (the pmov_ fields).
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/global_names.h"

namespace {

GameVariable v_pmov_down("pmov_down");
GameVariable v_pmov_up("pmov_up");
GameVariable v_pmov_left("pmov_left");
GameVariable v_pmov_right("pmov_right");
GameVariable v_pmov_fire("pmov_fire");
GameVariable v_pmov_jump("pmov_jump");
GameVariable v_pmov_jump_press("pmov_jump_press");
GameVariable v_pmov_block("pmov_block");
GameVariable v_pmov_sprint("pmov_sprint");
GameVariable v_pmov_lookup("pmov_lookup");
GameVariable v_pmov_lookdown("pmov_lookdown");
GameVariable v_pmov_lookleft("pmov_lookleft");
GameVariable v_pmov_lookright("pmov_lookright");
GameVariable v_pmov_dir("pmov_dir");

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Script_scr_pmov_init", self, other, argc, args);
    frame.line(1);
    for (const GameVariable* field :
         {&v_pmov_down, &v_pmov_up, &v_pmov_left, &v_pmov_right, &v_pmov_fire, &v_pmov_jump, &v_pmov_jump_press,
          &v_pmov_block, &v_pmov_sprint, &v_pmov_lookup, &v_pmov_lookdown, &v_pmov_lookleft, &v_pmov_lookright,
          &v_pmov_dir})
        Var(self, *field) = 0;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_GlobalScript_scr_pmov_init", self, other, argc, args);
    frame.line(1);
    Global(gv_scr_pmov_init) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_pmov_init", &Script);
GameGlobalScript g_file("scr_pmov_init", 10, &FileInit);

}  // namespace
