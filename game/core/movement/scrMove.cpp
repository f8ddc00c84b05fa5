// The shared movement script file: scrMove steers the instance toward a point
// and stops it near the point; scrMovePong carries a laser back and forth
// between its home and home + travel on each axis, easing into each end.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/movement/folder_names.h"

namespace {

// scrMove(tx, ty, spd, stop distance): heads for the point at spd while the
// instance's box is farther than the stop distance (and than 1 pixel) from
// it, else stands still; returns the distance measured first.
RValue ScrMove(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrMove, self, other, argc, args);
    frame.line(1);
    const CValue d = frame.call(fn_distance_to_point, frame.arg(0), frame.arg(1));
    frame.line(2);
    if (d > frame.arg(3) && d > CValue(1)) {
        frame.line(3);
        frame.call(fn_move_towards_point, frame.arg(0), frame.arg(1), frame.arg(2));
    } else {
        frame.line(5);
        Builtin(self, b_hspeed) = 0;
        Builtin(self, b_vspeed) = 0;
    }
    frame.line(8);
    return frame.ret(d);
}

// One axis of scrMovePong: leg out toward home + travel, then back home.
void PongAxis(ScriptFrame& frame, ZMObjectBase* self, const BuiltinName& position, const NameSlot& home,
              const NameSlot& travel, const NameSlot& leg) {
    const CValue at = Builtin(self, position).get();
    const CValue start = Var(self, home).get();
    if (Var(self, leg).get() == CValue(0)) {
        const CValue end = start + Var(self, travel).get();
        if (at == end)
            Var(self, leg) = 1;
        else
            Builtin(self, position) = frame.call(fn_scrLerpWox, at, end, 0.02, 1);
    } else {
        if (at == start)
            Var(self, leg) = 0;
        else
            Builtin(self, position) = frame.call(fn_scrLerpWox, at, start, 0.02, 1);
    }
}

RValue ScrMovePong(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrMovePong, self, other, argc, args);
    frame.line(1);
    const bool moveX = Var(self, v_xMove).get() != CValue(0);
    const bool moveY = Var(self, v_yMove).get() != CValue(0);
    if (!moveX && !moveY) return frame.ret();
    frame.line(3);
    if (moveX) PongAxis(frame, self, b_x, v_xx, v_xMove, v_xMoveSet);
    frame.line(14);
    if (moveY) PongAxis(frame, self, b_y, v_yy, v_yMove, v_yMoveSet);
    return frame.ret();
}

// The script file's top-level code: both scripts as methods in the globals of their names.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrMove, self, other, argc, args);
    frame.line(1);
    Global(gv_scrMove) = Method_New(&ScrMove);
    frame.line(2);
    Global(gv_scrMovePong) = Method_New(&ScrMovePong);
    return frame.ret();
}

GameScript g_move("scrMove", &ScrMove);
GameScript g_pong("scrMovePong", &ScrMovePong);
GameGlobalScript g_file("scrMove", 10, &FileInit);

}  // namespace
