// scr_parallax_speed(i): places parallax slot i against view 0's camera: a
// slot with a speed of its own drifts by it (not while the game is stopped),
// else it follows the camera by its factor across and, outside the
// fixed-height rooms, by 4·i percent of the camera's movement down.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

constexpr double kSlotLift = 32;
constexpr double kSlotShare = 0.04;

RValue ScrParallaxSpeed(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_parallax_speed, self, other, argc, args);
    frame.line(1);
    const int32_t i = frame.arg(0).toInt();
    const CValue room = Builtin(self, b_room).get();
    const bool fixedHeight = room == CValue(rm::rm_stage_entrance) || room == CValue(rm::rm_stage_darkfire) ||
                             room == CValue(rm::rm_stage_minigame) || room == CValue(rm::rm_stage_ionLift);
    frame.line(2);
    if (Var(self, v_pstep).get() > CValue(0)) {
        Var(self, v_pstep) -= 1;
        return frame.ret();
    }
    frame.line(3);
    const CValue cam = frame.call(fn_view_get_camera, 0);
    const CValue vx = frame.call(fn_camera_get_view_x, cam);
    const CValue vy = frame.call(fn_camera_get_view_y, cam);
    frame.line(4);
    const CValue hs = Var(self, v_prlhs)[i].get();
    const CValue vs = Var(self, v_prlvs)[i].get();
    if (Global(gv_stop).get() == CValue(0)) {
        if (hs != CValue(0)) Var(self, v_prlxx)[i] += hs;
        if (vs != CValue(0)) Var(self, v_prlyy)[i] += vs;
    }
    frame.line(5);
    if (hs == CValue(0)) {
        const CValue factor = Var(self, v_prlax)[i].get();
        if (factor != CValue(0)) Var(self, v_prlxx)[i] = frame.call(fn_round, factor * vx);
        else Var(self, v_prlxx)[i] = vx;
    }
    frame.line(6);
    if (vs == CValue(0)) {
        const CValue base = Var(self, v_prlay)[i].get();
        Var(self, v_prlyy)[i] = base;
        if (!fixedHeight) {
            const CValue lift = i != 0 ? CValue(kSlotLift) : CValue(0);
            Var(self, v_prlyy)[i] = frame.call(fn_round, vy + base - vy * CValue(i * kSlotShare) - lift);
        }
    }
    frame.line(7);
    Var(self, v_pstep) = 0;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_parallax_speed, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_parallax_speed) = Method_New(&ScrParallaxSpeed);
    return frame.ret();
}

GameScript g_script("scr_parallax_speed", &ScrParallaxSpeed);
GameGlobalScript g_file("scr_parallax_speed", 10, &FileInit);

}  // namespace
