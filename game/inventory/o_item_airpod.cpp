// o_item_airpod: a one-time energy pickup. On touch it pays a lump of energy,
// bursts into 24 energy orbs, adds a heal charge up to the capacity and flags
// its loot id. A pod without a loot id, or one already taken, goes one second
// into the room; while the player's souls lie in the world it is shut, shown
// as a red pod that keeps its loot id.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/item_cells.h"

namespace {

constexpr double kYellow = 65535;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_item_airpod_Create_0, self, other);
    frame.line(1);
    // The number of orbs Step releases when the pod is taken.
    Var(self, v_coins) = 24;
    Var(self, v_lid) = 0;
    Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::beam_light, Builtin(self, b_x).get(),
                                      Builtin(self, b_y).get(), 1, kYellow);
    frame.call(fn_scrScanInit);
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_item_airpod_Destroy_0, self, other);
    frame.line(1);
    // Step turns the pod into a red one without releasing the light itself, so that path depends
    // on this event.
    frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
}

// Marks the loot id as taken in the current stage's row. A missing record, a stage outside it or a
// negative id leaves everything unchanged. The edited row has to be put back into the record.
void SetDropFlag(const CValue& lid) {
    CVarRef drops = Global(gv_stage_drop);
    const int32_t stage = Global(gv_stage_id).get().toInt();
    if (!drops.get().isArray() || stage < 0 || stage >= drops.get().length() || lid.toInt() < 0) return;
    CValue row = drops[stage];
    row[lid.toInt()] = 1;
    drops[stage] = row;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_item_airpod_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scrScanStep);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue lid = Var(self, v_lid).get();
    frame.line(2);
    // A stopped game freezes the animation and blocks the pickup, but the removal and soul checks
    // below still run.
    if (Global(gv_stop).get() == CValue(0)) {
        Builtin(self, b_image_speed) = 0.2;
        if (frame.call(fn_place_meeting, x, y, obj::o_player).truth()) {
            // The base is 500, or 1000 at hardmode 1, before scr_epmod adjusts it. Casual mode
            // then halves the result and rounds down, so 501 would pay 250.
            CValue gain = frame.call(fn_scr_epmod, CValue(500) + Global(gv_hardmode).get() * CValue(500));
            if (Global(gv_casual).get() == CValue(1)) gain = frame.call(fn_floor, gain * CValue(0.5));
            Global(gv_player_energy) += gain;
            Global(gv_player_energybuff) += gain;
            // The orbs are o_item_coin instances scattered up to 6 pixels each way; they pay their
            // own energy on top of the lump.
            for (int32_t n = Var(self, v_coins).get().toInt(); n > 0; --n)
                frame.call(fn_scr_create_depth, x + frame.call(fn_irandom_range, -6, 6),
                           y + frame.call(fn_irandom_range, -6, 6), 50, obj::o_item_coin);
            if (lid != CValue(0)) SetDropFlag(lid);
            frame.call(fn_scr_create_depth, x, y, -400, obj::pickup_burst);
            frame.call(fn_scr_sfx, 138);
            frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
            const CValue charges = Item_Cell(Global(gv_quickbar).get(), 4);
            // With a capacity of 3, two charges become three, and three stay three.
            if (charges < Global(gv_healMax).get()) Global(gv_quickbar)[4] = charges + CValue(1);
            frame.call(fn_instance_destroy);
            // instance_destroy does not leave the function. Without this return, the checks below
            // would go on handling a pod that is already taken.
            return;
        }
    } else {
        Builtin(self, b_image_speed) = 0;
    }
    frame.line(3);
    // Create leaves the loot id at 0, so the delay gives a pod time to receive its id before 0 is
    // read as "none".
    if (Global(gv_time_room).get() > CValue(1) &&
        (lid == CValue(0) ||
         Item_Cell(Global(gv_stage_drop).get(), Global(gv_stage_id).get().toInt(), lid.toInt()) > CValue(0))) {
        frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
        frame.call(fn_instance_destroy);
        return;
    }
    frame.line(4);
    if (Item_Cell(Global(gv_souls).get(), 1) != CValue(0)) {
        const CValue red = frame.call(fn_scr_create_depth, x, y, 0, obj::o_item_airpod_red);
        // The red pod's own Create sets its id to 0, so the id is handed over afterwards; the red
        // pod passes it back when it reopens.
        for (ZMObjectBase* pod : frame.with(red)) Var(pod, v_lid) = lid;
        frame.call(fn_instance_destroy);
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_item_airpod_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
}

GameEvent g_create("o_item_airpod", EVENT_CREATE, 0, &Create);
GameEvent g_destroy("o_item_airpod", EVENT_DESTROY, 0, &Destroy);
GameEvent g_step("o_item_airpod", EVENT_STEP, 0, &Step);
GameEvent g_draw("o_item_airpod", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
