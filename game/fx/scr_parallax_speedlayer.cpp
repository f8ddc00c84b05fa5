// scr_parallax_speedlayer(i, x, y): the position update of parallax slot i
// against a given camera position, unrounded and without the slot lift; a
// slot with a speed of its own only drifts.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Computes a slot's position from the caller's own arrays: prlhs, prlvs, prlax and prlay are read,
// prlxx and prlyy written, all at index i. A speed on either axis selects the drift path, which
// adds to the stored position and returns before the camera arguments are used. Otherwise both
// coordinates are computed afresh, so nothing accumulates between calls.
constexpr double kSlotShare = 0.04;

RValue ScrParallaxSpeedlayer(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_parallax_speedlayer, self, other, argc, args);
    frame.line(1);
    const int32_t i = frame.arg(0).toInt();
    const CValue x = frame.arg(1);
    const CValue y = frame.arg(2);
    const CValue room = Builtin(self, b_room).get();
    const bool fixedHeight = room == CValue(rm::rm_stage_entrance) || room == CValue(rm::rm_stage_darkfire) ||
                             room == CValue(rm::rm_stage_minigame) || room == CValue(rm::rm_stage_ionLift);
    const CValue hs = Var(self, v_prlhs)[i].get();
    const CValue vs = Var(self, v_prlvs)[i].get();
    frame.line(2);
    // One speed is enough to take both axes off the camera: with hs = 2 and vs = 0, prlxx grows by
    // 2 per call and prlyy keeps its value.
    if (hs != CValue(0) || vs != CValue(0)) {
        if (Global(gv_stop).get() == CValue(0)) {
            if (hs != CValue(0)) Var(self, v_prlxx)[i] += hs;
            if (vs != CValue(0)) Var(self, v_prlyy)[i] += vs;
        }
        return frame.ret();
    }
    frame.line(3);
    const CValue factor = Var(self, v_prlax)[i].get();
    if (factor != CValue(0) && factor != Global(gv_bg_depth).get()) Var(self, v_prlxx)[i] = factor * x;
    else Var(self, v_prlxx)[i] = x;
    frame.line(4);
    const CValue base = Var(self, v_prlay)[i].get();
    Var(self, v_prlyy)[i] = base;
    // Slot 5 with base 10 and y = 100 gets 100 + 10 - 20 = 90. In a fixed-height room the bare
    // base stored above stands.
    if (!fixedHeight) Var(self, v_prlyy)[i] = y + base - y * CValue(i * kSlotShare);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_parallax_speedlayer, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_parallax_speedlayer) = Method_New(&ScrParallaxSpeedlayer);
    return frame.ret();
}

GameScript g_script("scr_parallax_speedlayer", &ScrParallaxSpeedlayer);
GameGlobalScript g_file("scr_parallax_speedlayer", 10, &FileInit);

}  // namespace
