// objItemArtifact: an artifact blueprint lying in a stage. Touching it shows
// the artifact's name with "Blueprint found!", sends the player to a printer
// unit (not for artifact 1, which floats instead), flashes the screen and
// records the find in the stage's unlock or drop flag the room gave it. A
// found blueprint removes itself in its first step.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/item_cells.h"
#include "game/inventory/pickup_float.h"

namespace {

// Keeps a blueprint in the stage until one of its two flags in the stage tables is set. Create
// fills in zero ids and the motion state. Each Step then refreshes the light, leaves early if the
// find is already recorded, and otherwise tests for the player's touch. A touch writes the flags
// that the early exit reads, so a later instance with the same ids goes away at once.
constexpr double kCyan = 16776960;
constexpr double kMagenta = 16711935;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objItemArtifact_Create_0, self, other);
    frame.line(1);
    // Direction, pause counter and rest height feed Pickup_Float. The height has to be taken here,
    // before any drifting changes y.
    Var(self, v_upDo) = 0;
    Var(self, v_upCd) = 20;
    Builtin(self, b_image_speed) = 0;
    Var(self, v_yy) = Builtin(self, b_y).get();
    // Zero means that no flag is assigned. Step skips such an id both when checking and when
    // recording, so with both ids at 0 nothing is remembered.
    Var(self, v_lid) = 0;
    Var(self, v_unlockid) = 0;
    Var(self, v_mylight) = 0;
    frame.line(2);
    frame.call(fn_scrInvArtifactsInit);
    Var(self, v_artifactId) = 4;
    Var(self, v_myTex1) = frame.call(fn_scr_text, 405);
    Var(self, v_myTex0) = frame.call(fn_scr_text, 404);
    frame.line(3);
    // The burst needs time_room above 1, so a blueprint created while the counter is still at 0 or
    // 1 appears without it.
    if (Global(gv_time_room).get() > CValue(1))
        frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), -400, obj::pickup_burst);
    frame.call(fn_scrScanInit);
    Var(self, v_hit) = 0;
    Var(self, v_spawn) = 0;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objItemArtifact_Step_0, self, other);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(1);
    frame.call(fn_scrScanStep);
    const CValue artifact = Var(self, v_artifactId).get();
    Builtin(self, b_image_index) = artifact;
    frame.line(2);
    // A value of 0 means no light exists yet: the first step creates one and later steps update
    // it. This comes before both exits below, which hand the light to scr_light_destroy.
    if (Var(self, v_mylight).get() != CValue(0))
        frame.call(fn_scr_light_step_ext, Var(self, v_mylight).get(), x, y, 1, 1, 0, 1, 0.7);
    else
        Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::beam_light, x, y, 1, kCyan);
    frame.line(3);
    const int32_t stage = Global(gv_stage_id).get().toInt();
    const CValue unlockid = Var(self, v_unlockid).get();
    const CValue lid = Var(self, v_lid).get();
    // Either flag alone is enough. The return after the destroy call matters, because the touch
    // test below would otherwise still run in this step.
    if ((unlockid != CValue(0) && Item_Cell(Global(gv_stage_unlock).get(), stage, unlockid.toInt()) > CValue(0)) ||
        (lid != CValue(0) && Item_Cell(Global(gv_stage_drop).get(), stage, lid.toInt()) > CValue(0))) {
        frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
        frame.call(fn_instance_destroy);
        return;
    }
    frame.line(4);
    if (frame.call(fn_place_meeting, x, y, obj::o_player).truth()) {
        frame.call(fn_scr_sfx, 7);
        // An artifact number outside the list has no name.
        const CValue name = Item_Cell(Item_Cell(Var(self, v_iArtifacts).get(), artifact.toInt()), 0);
        const CValue text = frame.call(fn_string, name.isString() ? name : CValue("")) + CValue(" ") +
                            frame.call(fn_string, Var(self, v_myTex0).get());
        // Artifact 1 skips the dialog but still gets the popup, flash and flags.
        if (artifact != CValue(1)) frame.call(fn_scr_dialog, Var(self, v_myTex1).get(), 0);
        frame.call(fn_scr_popup, text, kMagenta);
        Global(gv_stage_flash) = 0.4;
        if (unlockid != CValue(0)) Item_SetCell(v_stage_unlock, stage, unlockid.toInt());
        if (lid != CValue(0)) Item_SetCell(v_stage_drop, stage, lid.toInt());
        frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
        frame.call(fn_instance_destroy);
        return;
    }
    frame.line(5);
    // Drifting comes last, so the light and the touch test used the height from before this step's
    // move.
    if (artifact == CValue(1)) Pickup_Float(self);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objItemArtifact_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
}

// Nothing here calls the handlers directly; these file-scope objects tie each one to its object
// name and event.
GameEvent g_create("objItemArtifact", EVENT_CREATE, 0, &Create);
GameEvent g_step("objItemArtifact", EVENT_STEP, 0, &Step);
GameEvent g_draw("objItemArtifact", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
