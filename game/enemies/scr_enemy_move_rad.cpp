// scr_enemy_move_rad: the point-list mover travels at 1 pixel per step from
// point to point of the list its room gives it, waits at points, and turns
// back at the ends (ping-pong) or loops and turns back at random.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// The point `phase` of the list, or false when the list has no such point
// (no list from the room, or an index outside it).
bool PointOf(const CValue& list, const CValue& phase, CValue& px, CValue& py) {
    if (!list.isArray()) return false;
    const double index = phase.real();
    if (!(index >= 0) || index >= list.length()) return false;
    const CValue point = list[static_cast<int32_t>(index)];
    if (!point.isArray() || point.length() < 2) return false;
    px = point[0];
    py = point[1];
    return true;
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_move_rad, self, other, argc, args);
    frame.line(1);
    const CValue id = Builtin(self, b_id).get();
    const bool listed = frame.call(fn_variable_instance_exists, id, "points").truth() &&
                        frame.call(fn_variable_instance_exists, id, "cpo").truth();
    CValue tx, ty;
    const CValue phase = Var(self, v_phase).get();
    // Past the end, also when the room gave no list or the index has no point.
    if (!listed || !(phase <= Var(self, v_points).get()) || !PointOf(Var(self, v_cpo).get(), phase, tx, ty)) {
        Builtin(self, b_image_speed) = 0;
        if (phase < CValue(5))
            Var(self, v_phase) += 1;
        else
            Var(self, v_phase) = 0;
        return frame.ret();
    }
    frame.line(8);
    if (Global(gv_zdebug).get() > CValue(0) && frame.call(fn_keyboard_check_pressed, 18).truth()) {
        Builtin(self, b_x) = Var(self, v_xxx).get();
        Builtin(self, b_y) = Var(self, v_yyy).get();
    }
    frame.line(12);
    const CValue rx = frame.call(fn_round, tx);
    const CValue ry = frame.call(fn_round, ty);
    if (frame.call(fn_round, Builtin(self, b_x).get()) == rx && frame.call(fn_round, Builtin(self, b_y).get()) == ry) {
        frame.line(13);
        if (Var(self, v_phasecd).get() > CValue(0)) {
            Var(self, v_phasecd) -= 1;
            Builtin(self, b_image_speed) = 0;
            Builtin(self, b_hspeed) = 0;
            Builtin(self, b_vspeed) = 0;
            return frame.ret();
        }
        frame.line(19);
        CValue r = frame.call(fn_irandom, 100);
        const CValue points = Var(self, v_points).get();
        const bool reversed = Var(self, v_reverse).get() != CValue(0);
        if (Var(self, v_mode).get() == CValue(1))
            r = ((!reversed && phase == points) || (reversed && phase == CValue(0))) ? 100 : 0;
        if (r > CValue(95)) {
            Var(self, v_reverse) = CValue(1) - Var(self, v_reverse).get();
            Var(self, v_phasecd) = 10;
        }
        frame.line(25);
        if (Var(self, v_reverse).get() > CValue(0)) {
            if (phase == CValue(0))
                Var(self, v_phase) = points;
            else
                Var(self, v_phase) -= 1;
        } else {
            if (phase == points)
                Var(self, v_phase) = 0;
            else
                Var(self, v_phase) += 1;
        }
        return frame.ret();
    }
    frame.line(36);
    frame.call(fn_scr_roundpos);
    frame.call(fn_move_towards_point, rx, ry, 1);
    Builtin(self, b_image_speed) = 1;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_move_rad, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_move_rad) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_move_rad", &Script);
GameGlobalScript g_file("scr_enemy_move_rad", 10, &FileInit);

}  // namespace
