// scr_enemy_move_tboss: the T-boss patrols the rectangle of the four room
// anchors: it first levels with the top anchor, then loops four fast passes
// (2 px per step) at the top height, drops to the bottom anchor, four slow
// passes (1 px per step) there and back up. The anchors are read on every
// call; a missing one counts as 0.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/boss_instances.h"
#include "game/enemies/folder_names.h"

namespace {

constexpr int32_t kShiftKey = 16;

CValue AnchorX(int32_t object) {
    ZMObjectBase* a = BossFirst(object);
    return a ? Builtin(a, b_x).get() : CValue(0);
}
CValue AnchorY(int32_t object) {
    ZMObjectBase* a = BossFirst(object);
    return a ? Builtin(a, b_y).get() : CValue(0);
}

// A horizontal pass: at `speed` while the goal lies ahead, else stop and go on.
void Pass(ZMObjectBase* self, bool ahead, double speed, double next) {
    if (ahead) {
        Builtin(self, b_hspeed) = speed;
    } else {
        Builtin(self, b_hspeed) = 0;
        Var(self, v_move) = next;
    }
}
void Climb(ZMObjectBase* self, bool ahead, double speed, double next) {
    if (ahead) {
        Builtin(self, b_vspeed) = speed;
    } else {
        Builtin(self, b_vspeed) = 0;
        Var(self, v_move) = next;
    }
}

void Leg(ScriptFrame& frame, ZMObjectBase* self, const CValue& left, const CValue& right, const CValue& top,
         const CValue& bottom) {
    const CValue move = Var(self, v_move).get();
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    if (move == CValue(0)) {
        frame.line(10);
        if (frame.call(fn_round, y) != frame.call(fn_round, top)) {
            if (y < top) Builtin(self, b_vspeed) = 1;
            if (y > top) Builtin(self, b_vspeed) = -1;
        } else {
            Builtin(self, b_vspeed) = 0;
            Var(self, v_move) = 1;
        }
        return;
    }
    frame.line(20);
    if (move == CValue(1) || move == CValue(3)) Pass(self, x > left, -2, move.real() + 1);
    else if (move == CValue(2) || move == CValue(4)) Pass(self, x < right, 2, move.real() + 1);
    else if (move == CValue(5)) Climb(self, y < bottom, 1, 6);
    else if (move == CValue(6) || move == CValue(8)) Pass(self, x > left, -1, move.real() + 1);
    else if (move == CValue(7) || move == CValue(9)) Pass(self, x < right, 1, move.real() + 1);
    else if (move == CValue(10)) Climb(self, y > top, -1, 1);
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_move_tboss, self, other, argc, args);
    ZMObjectBase* const boss = self;
    frame.line(1);
    const CValue left = AnchorX(obj::o_anker_left);
    const CValue right = AnchorX(obj::o_anker_right);
    const CValue top = AnchorY(obj::o_anker_top);
    const CValue bottom = AnchorY(obj::o_anker_bottom);
    Leg(frame, boss, left, right, top, bottom);
    frame.line(60);
    if (Global(gv_zdebug).get() > CValue(0) && frame.call(fn_keyboard_check, kShiftKey).truth()) {
        const CValue gap(" ");
        frame.call(fn_scr_debugmsg, CValue("TBOSS POS ") + frame.call(fn_string, Builtin(boss, b_x).get()) + gap +
                                        frame.call(fn_string, Builtin(boss, b_y).get()) + gap +
                                        frame.call(fn_string, Var(boss, v_move).get()));
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_move_tboss, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_move_tboss) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_move_tboss", &Script);
GameGlobalScript g_file("scr_enemy_move_tboss", 10, &FileInit);

}  // namespace
