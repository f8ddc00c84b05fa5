// o_stage_store: the store terminal. It keeps the state of the storage screen
// and runs the screen in its Draw End while it stands within 64 px of the
// view; pausing or opening the inventory closes the screen. Its Animation End
// finishes the opening and closing animations that the screen starts.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"

namespace {

// The screen runs while the terminal stands this far around the view.
constexpr double kViewMargin = 64;

// The events below change none of these variables themselves; they are the starting values that
// are in place when DrawEnd first calls fn_scrStoreDraw.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_store_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0.2;
    Builtin(self, b_image_index) = 0;
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_ionFall)) Builtin(self, b_depth) = 610;
    frame.line(2);
    Var(self, v_storeName)[1] = "INVENTORY";
    Var(self, v_storeName)[0] = "STORAGE";
    // Language 1 overwrites both English labels with the German ones; with other values they stay.
    // Like the texts below, they are chosen once, at creation, and the other events here do not
    // renew them after a change of language.
    if (Global(gv_language).get() == CValue(1)) {
        Var(self, v_storeName)[1] = "INVENTAR";
        Var(self, v_storeName)[0] = "LAGER";
    }
    frame.line(3);
    Var(self, v_storemode) = 0;
    Var(self, v_storeset) = Var(self, v_storemode).get();
    Var(self, v_display_h) = 0;
    Var(self, v_display_hMax) = 64;
    Var(self, v_hScale) = 1;
    Var(self, v_gridAlpha) = 0;
    Var(self, v_storeCd) = 0;
    Var(self, v_storeReady) = 0;
    Var(self, v_iminc) = 0;
    Var(self, v_camReset) = 0;
    Var(self, v_doOnce) = 1;
    Var(self, v_confirm) = 0;
    Var(self, v_confirm2) = 0;
    Var(self, v_ridoCon) = Global(gv_rido).get();
    Var(self, v_ridoCheck) = 1;
    Var(self, v_stoinc) = 0;
    Var(self, v_ac_wait) = 10;
    Var(self, v_ac_set) = 0;
    frame.line(4);
    Var(self, v_txtClose) = frame.call(fn_scr_text, 229);
    Var(self, v_txtEnergy) = frame.call(fn_scr_text, 186);
    Var(self, v_txtStore) = frame.call(fn_scr_text, 227);
    Var(self, v_txtTake) = frame.call(fn_scr_text, 228);
    Var(self, v_itex2) = frame.call(fn_scr_text, 212);
    Var(self, v_hit) = 0;
    Var(self, v_spawn) = 0;
    frame.line(5);
    frame.call(fn_scrScanInit);
}

// Scanning sits here and not in DrawEnd, so it does not depend on the terminal being near the view
// or on the inventory being closed.
void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_store_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scrScanStep);
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_store_Other_7, self, other);
    frame.line(1);
    const CValue sprite = Builtin(self, b_sprite_index).get();
    // A sprite loops by itself, so without this swap the opening or closing would play again. The
    // swap also needs gv_store_open to agree: if the screen is closed while store_opening still
    // plays, neither branch applies and this event leaves the sprite alone.
    if (Global(gv_store_open).get() > CValue(0)) {
        if (sprite == CValue(spr::store_opening)) Builtin(self, b_sprite_index) = spr::store_open;
    } else if (sprite == CValue(spr::store_closing)) {
        Builtin(self, b_sprite_index) = spr::store_closed;
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_store_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_draw_self);
    frame.call(fn_scr_fx_hit);
}

void DrawEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_store_Draw_73, self, other);
    frame.line(1);
    if (Global(gv_pause).get() == CValue(0) && Global(gv_inventory).get() == CValue(0)) {
        const CValue x = Builtin(self, b_x).get();
        const CValue y = Builtin(self, b_y).get();
        frame.line(2);
        // The comparisons are strict: with the view's left edge at 100, x = 37 passes and x = 36
        // does not. Outside the margin the call is just skipped, and gv_store_open keeps its
        // value.
        if (x > Global(gv_view_x).get() - CValue(kViewMargin) && x < Global(gv_view_xw).get() + CValue(kViewMargin) &&
            y > Global(gv_view_y).get() - CValue(kViewMargin) && y < Global(gv_view_yh).get() + CValue(kViewMargin))
            frame.call(fn_scrStoreDraw);
    } else {
        frame.line(3);
        // The flag is global, so it is cleared for all terminals at once; AnimationEnd then takes
        // its closing branch.
        Global(gv_store_open) = 0;
    }
}

GameEvent g_create("o_stage_store", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_store", EVENT_STEP, 0, &Step);
GameEvent g_animation_end("o_stage_store", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_draw("o_stage_store", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
// Draw End comes after the Draw events of all instances, so the screen lies over the room and over
// this terminal's own sprite.
GameEvent g_draw_end("o_stage_store", EVENT_DRAW, EVENT_DRAW_END, &DrawEnd);

}  // namespace
