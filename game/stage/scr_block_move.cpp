// scr_block_move: whether the player pushes the block this frame: 1 right,
// -1 left, 0 not. A push plays the push sound and raises global.pushnow; the
// block's way must be free of terrain, ramps and enemies, the block inside the
// view. In the canyon room every block is pushed left as if by the player.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/stage/folder_names.h"

namespace {

// An instance of the object at the point (box test, the block itself counted).
bool Probe(ScriptFrame& frame, const CValue& x, const CValue& y, int32_t object) {
    return frame.call(fn_collision_point, x, y, object, false, false) > CValue(0);
}

bool Meets(ScriptFrame& frame, const CValue& x, const CValue& y, int32_t object) {
    return frame.call(fn_place_meeting, x, y, object).truth();
}

bool InView(const CValue& x) { return x > Global(gv_view_x).get() && x < Global(gv_view_xw).get(); }

void Pushed(ScriptFrame& frame, const char* message) {
    if (DebugLog_On()) frame.call(fn_scr_debugmsg, message);
    frame.call(fn_scr_sfx, snd::snd_130);
    Global(gv_pushnow) = 1;
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_block_move, self, other, argc, args);
    frame.line(1);
    CValue dir = 0;
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(2);
    bool pl = Probe(frame, x - CValue(10), y, obj::o_player);
    bool pr = Probe(frame, x + CValue(10), y, obj::o_player);
    frame.line(4);
    CValue ml = Global(gv_move_left).get();
    const CValue mr = Global(gv_move_right).get();
    frame.line(6);
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_ionSchlucht)) {
        pr = true;
        ml = 1;
    }
    frame.line(10);
    if ((pl || pr) && ml + mr > CValue(0)) {
        frame.line(11);
        const bool gl = Meets(frame, x - CValue(2), y + CValue(2), obj::o_block_16162);
        const bool gr = Meets(frame, x + CValue(2), y + CValue(2), obj::o_block_16162);
        frame.line(13);
        const bool sl = Probe(frame, x - CValue(10), y - CValue(1), obj::solid_ground);
        const bool sr = Probe(frame, x + CValue(10), y - CValue(1), obj::solid_ground);
        const bool su = Probe(frame, x, y - CValue(10), obj::solid_ground);
        frame.line(16);
        if (pl && !sr && mr > CValue(0) && !su && !gr && !Meets(frame, x + CValue(4), y, obj::enemy_parent) && InView(x)) {
            dir = 1;
            Pushed(frame, "BLOCK PUSHED RIGHT");
        }
        frame.line(22);
        if (pr && !sl && ml > CValue(0) && !su && !gl && !Meets(frame, x - CValue(4), y, obj::enemy_parent) && InView(x)) {
            dir = -1;
            Pushed(frame, "BLOCK PUSHED LEFT");
        }
    }
    return frame.ret(dir);
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_block_move, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_block_move) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_block_move", &Script);
GameGlobalScript g_file("scr_block_move", 10, &FileInit);

}  // namespace
