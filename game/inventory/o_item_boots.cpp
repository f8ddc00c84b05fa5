// o_item_boots: a blueprint item lying in a stage, blueprint 0 or 1 as the
// room sets `myid` (cyan, or orange for blueprint 1, which floats). Touching
// it sets its entry of global.boots and sends the player to a printer unit;
// a found blueprint removes itself in its first step. Without a blueprint
// number (`myid` below 0, or beyond the two entries) it does nothing. The
// engine draws its sprite.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/item_cells.h"
#include "game/inventory/pickup_float.h"

namespace {

constexpr double kCyan = 16776960;
constexpr double kOrange = 4235519;
constexpr int32_t kBlueprints = 2;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_item_boots_Create_0, self, other);
    frame.line(1);
    Var(self, v_myid) = -1;
    Var(self, v_upDo) = 0;
    Var(self, v_upCd) = 20;
    Builtin(self, b_image_speed) = 0;
    Var(self, v_yy) = Builtin(self, b_y).get();
    Var(self, v_mylight) = 0;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_item_boots_Step_0, self, other);
    frame.line(1);
    const CValue myid = Var(self, v_myid).get();
    if (!(myid >= CValue(0) && myid < CValue(kBlueprints))) return;
    const int32_t blueprint = myid.toInt();
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    Builtin(self, b_image_index) = myid;
    const double colour = blueprint == 1 ? kOrange : kCyan;
    frame.line(2);
    if (Var(self, v_mylight).get() != CValue(0))
        frame.call(fn_scr_light_step_ext, Var(self, v_mylight).get(), x, y, 1, 1, 0, 1, 0.7);
    else
        Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::beam_light, x, y, 1, colour);
    frame.line(3);
    if (Item_Cell(Global(gv_boots).get(), blueprint) != CValue(0)) {
        frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
        frame.call(fn_instance_destroy);
        return;
    }
    frame.line(4);
    if (frame.call(fn_place_meeting, x, y, obj::o_player).truth()) {
        frame.call(fn_scr_sfx, 7);
        Global(gv_boots)[blueprint] = 1;
        frame.call(fn_scr_dialog, frame.call(fn_scr_text, 405), 0);
        // The light goes with the blueprint rather than staying where it lay.
        frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
        frame.call(fn_instance_destroy);
        return;
    }
    frame.line(5);
    if (blueprint == 1) Pickup_Float(self);
}

GameEvent g_create("o_item_boots", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_item_boots", EVENT_STEP, 0, &Step);

}  // namespace
