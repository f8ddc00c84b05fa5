// scr_fgobject_step(): a foreground piece's step: held during a stop; else it
// scrolls twice against the view (the road rooms and the menu: drifts and
// comes back beyond the view's right edge), fades to half while the player
// is behind it (tested every 30 updates), and updates only every third step
// while out of view.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

constexpr double kLeftEdge = -128;
constexpr double kComeBack = 128;
constexpr double kCheckEvery = 30;
constexpr double kFade = 0.02;
constexpr double kBehind = 0.5;
constexpr double kSkip = 2;

RValue ScrFgobjectStep(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_fgobject_step, self, other, argc, args);
    frame.line(1);
    if (Global(gv_stop).get() > CValue(0)) {
        Builtin(self, b_hspeed) = 0;
        return frame.ret();
    }
    frame.line(2);
    Builtin(self, b_hspeed) = Var(self, v_hspset).get();
    if (Var(self, v_tstep).get() > CValue(0)) {
        Var(self, v_tstep) -= 1;
        return frame.ret();
    }
    frame.line(3);
    const CValue room = Builtin(self, b_room).get();
    const CValue viewRight = Global(gv_view_xw).get();
    if (room == CValue(rm::rm_menu) || room == CValue(rm::rm_stage_roboss) || room == CValue(rm::rm_stage_road) ||
        room == CValue(rm::rm_stage_techroad)) {
        if (Builtin(self, b_x).get() < CValue(kLeftEdge))
            Builtin(self, b_x) = frame.call(fn_irandom_range, viewRight, viewRight + CValue(kComeBack));
    } else {
        Builtin(self, b_x) = frame.call(fn_round, Var(self, v_xx).get() - CValue(2) * viewRight);
    }
    frame.line(4);
    if (Var(self, v_checol).get() > CValue(0)) {
        Var(self, v_checol) -= 1;
    } else {
        Var(self, v_mepla) =
            frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player);
        Var(self, v_checol) = kCheckEvery;
    }
    frame.line(5);
    const CValue alpha = Builtin(self, b_image_alpha).get();
    if (Var(self, v_mepla).get() > CValue(0)) {
        if (alpha > CValue(kBehind)) Builtin(self, b_image_alpha) = alpha - CValue(kFade);
    } else if (alpha < CValue(1)) {
        Builtin(self, b_image_alpha) = alpha + CValue(kFade);
    }
    frame.line(6);
    if (frame.call(fn_scr_outofview).truth()) Var(self, v_tstep) = kSkip;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_fgobject_step, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_fgobject_step) = Method_New(&ScrFgobjectStep);
    return frame.ret();
}

GameScript g_script("scr_fgobject_step", &ScrFgobjectStep);
GameGlobalScript g_file("scr_fgobject_step", 10, &FileInit);

}  // namespace
