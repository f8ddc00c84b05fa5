// scr_enemy_move_boss2: the second boss's body runs on the arena floor. The
// first call only takes its bounds from the nearest left and right anchors
// (64 px inside them); after that, while the game runs, the body is kept
// within the bounds, a dormant body wakes when the player's shot touches it,
// and an active one steers under the player at 0.1 px per step up to 1 px
// per step, coasting inside a 64 px dead zone.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// The x of the anchor of `object` nearest to the body.
CValue NearestX(ScriptFrame& frame, ZMObjectBase* self, int32_t object) {
    const CValue anchor = frame.call(fn_instance_nearest, Builtin(self, b_x).get(), Builtin(self, b_y).get(), object);
    CValue x = 0;
    for (ZMObjectBase* a : frame.with(anchor)) x = Builtin(a, b_x).get();
    return x;
}

void TakeBounds(ScriptFrame& frame, ZMObjectBase* self) {
    // A caller without bounds of its own (the final form) takes those the
    // body's Create gives: its start x minus and plus 192.
    const CValue start = Builtin(self, b_xstart).get();
    if (!frame.call(fn_variable_instance_exists, -1, "xleft").truth()) Var(self, v_xleft) = start - CValue(192);
    if (!frame.call(fn_variable_instance_exists, -1, "xright").truth()) Var(self, v_xright) = start + CValue(192);
    frame.line(2);
    if (frame.call(fn_instance_exists, obj::o_anker_left).truth())
        Var(self, v_xleft) = NearestX(frame, self, obj::o_anker_left) + CValue(64);
    frame.line(3);
    if (frame.call(fn_instance_exists, obj::o_anker_right).truth())
        Var(self, v_xright) = NearestX(frame, self, obj::o_anker_right) - CValue(64);
    frame.line(4);
    Var(self, v_ankerSet) = 1;
}

void Drive(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(8);
    const CValue xleft = Var(self, v_xleft).get();
    const CValue xright = Var(self, v_xright).get();
    if (Builtin(self, b_x).get() > xright) Builtin(self, b_x) = xright;
    if (Builtin(self, b_x).get() < xleft) Builtin(self, b_x) = xleft;
    frame.line(10);
    const CValue x = Builtin(self, b_x).get();
    if (Var(self, v_dontmove).get() == CValue(1) &&
        frame.call(fn_place_meeting, x, Builtin(self, b_y).get(), obj::player_shot_parent).truth()) {
        frame.call(fn_scr_sfx, 51);
        Var(self, v_dontmove) = 0;
    }
    frame.line(14);
    if (Var(self, v_dontmove).get() != CValue(0)) {
        Builtin(self, b_hspeed) = 0;
        return;
    }
    frame.line(17);
    const CValue px = Global(gv_playerx).get();
    const CValue speed = Builtin(self, b_hspeed).get();
    if (px < x - CValue(64) && x > xleft && speed > CValue(-1)) Builtin(self, b_hspeed) = speed - CValue(0.1);
    frame.line(19);
    const CValue now = Builtin(self, b_hspeed).get();
    if (px > x + CValue(64) && x < xright && now < CValue(1)) Builtin(self, b_hspeed) = now + CValue(0.1);
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_move_boss2, self, other, argc, args);
    ZMObjectBase* const body = self;
    frame.line(1);
    if (Var(body, v_ankerSet).get() == CValue(0)) {
        TakeBounds(frame, body);
        return frame.ret();
    }
    frame.line(7);
    if (Global(gv_stop).get() == CValue(0)) Drive(frame, body);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_move_boss2, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_move_boss2) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_move_boss2", &Script);
GameGlobalScript g_file("scr_enemy_move_boss2", 10, &FileInit);

}  // namespace
