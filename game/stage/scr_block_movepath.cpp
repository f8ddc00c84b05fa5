// scr_block_movepath: at the end of a leg, a path-moving block takes its next
// direction (and leg length) from the nearest direction anchor.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/folder_names.h"

namespace {

// The anchor directions: left, up, right, down.
struct Turn {
    int move;
    int dir;
};
constexpr Turn kTurns[] = {{1, -1}, {2, -1}, {1, 1}, {2, 1}};

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_block_movepath, self, other, argc, args);
    frame.line(1);
    if (!(Var(self, v_move_path).get() > CValue(0))) return frame.ret();
    frame.line(2);
    const CValue distance = Var(self, v_mo_dist).get();
    const CValue length = Var(self, v_mo_dist_max).get();
    if (distance != length && distance != -length) return frame.ret();
    frame.line(3);
    CValue ad = 0;
    frame.line(4);
    const CValue anchor = frame.call(fn_instance_nearest, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                                     obj::o_anker_parent);
    if (frame.call(fn_scrInstanceExists, anchor).truth()) {
        CValue length = 0;
        for (ZMObjectBase* a : frame.with(anchor)) {
            frame.line(6);
            ad = Var(a, v_adir).get();
            length = Var(a, v_mo_dist_set).get();
        }
        frame.line(7);
        if (length != CValue(0)) Var(self, v_mo_dist_max) = length;
    }
    frame.line(10);
    for (int i = 0; i < 4; ++i) {
        if (ad != CValue(i + 1)) continue;
        Var(self, v_move) = kTurns[i].move;
        Var(self, v_dir) = kTurns[i].dir;
    }
    frame.line(20);
    if (ad != CValue(0)) {
        Var(self, v_mo_dist) = 0;
        Var(self, v_setOnce) = 0;
        Builtin(self, b_hspeed) = 0;
        Builtin(self, b_vspeed) = 0;
        Var(self, v_vdir) = 0;
        Var(self, v_hdir) = 0;
        Var(self, v_updowa) = 4;
    }
    return frame.ret();
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_block_movepath, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_block_movepath) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_block_movepath", &Script);
GameGlobalScript g_file("scr_block_movepath", 10, &FileInit);

}  // namespace
