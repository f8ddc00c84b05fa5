// o_stage_loot_bad: a trap chest. Held up at, it either explodes at once (three
// explosions side by side) or, 30 steps after it was opened, turns into the
// mimic with a burst, setting its unlock flag. All of it runs in Draw.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/item_cells.h"

namespace {

// Create zeroes the chest's state and sets a 30-step fuse; Draw then takes it from idle through
// counting (v_active at 1) to its end. The stop handler runs before gv_stop is read, and while
// gv_stop is not 0 the trigger, the fuse and gravity all rest, though scanning and drawing go on.
// v_iExplode picks the explosion over the fuse, and both endings destroy the instance and return
// before the drawing calls.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_loot_bad_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 1;
    for (const GameVariable* v : {&v_loot, &v_active, &v_killsoon, &v_mylight, &v_unlockid, &v_done})
        Var(self, *v) = 0;
    Var(self, v_wait) = 30;
    Var(self, v_iExplode) = 0;
    frame.line(2);
    frame.call(fn_scr_stop_init);
    frame.call(fn_scrScanInit);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_loot_bad_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    if (Global(gv_stop).get() == CValue(0)) {
        const CValue x = Builtin(self, b_x).get();
        const CValue y = Builtin(self, b_y).get();
        frame.line(2);
        bool opened = false;
        if (frame.call(fn_place_meeting, x, y, obj::o_player).truth() && Global(gv_move_up).get() > CValue(0)) {
            // Tested before the fuse, so a chest with v_iExplode set blows up even when v_active
            // is already 1.
            if (Var(self, v_iExplode).get() > CValue(0)) {
                for (double dx : {-24.0, 0.0, 24.0})
                    frame.call(fn_scr_create_depth, x + CValue(dx), y, -400, obj::o_fx_explosion_dmg_quiet);
                frame.call(fn_instance_destroy);
                return;
            }
            opened = true;
        }
        frame.line(3);
        if (Var(self, v_done).get() == CValue(0) && opened) {
            Global(gv_charge) = 0;
            if (Var(self, v_active).get() == CValue(0)) Var(self, v_active) = 1;
        }
        frame.line(4);
        if (Var(self, v_active).get() == CValue(1)) {
            if (Var(self, v_wait).get() > CValue(0)) {
                // The opening step already counts: v_wait goes from 30 to 29 in it and reaches 0
                // in the 30th step, and the 31st takes the else branch.
                Var(self, v_wait) -= 1;
            } else {
                frame.call(fn_scr_sfx, snd::snd_46);
                const CValue id = Var(self, v_unlockid).get();
                const int32_t stage = Global(gv_stage_id).get().toInt();
                if (id != CValue(0) && id > CValue(0) &&
                    Item_Cell(Global(gv_stage_unlock).get(), stage, id.toInt()) == CValue(0)) {
                    CVarRef unlocks = Global(gv_stage_unlock);
                    // The stage number must lie inside the table before it is used as an index:
                    // with 12 rows, 0 to 11 pass. The changed row is stored back so that the table
                    // holds the new flag whether or not row shares its storage.
                    if (unlocks.get().isArray() && stage >= 0 && stage < unlocks.get().length()) {
                        CValue row = unlocks[stage];
                        row[id.toInt()] = 1;
                        unlocks[stage] = row;
                    }
                }
                frame.call(fn_scr_create_depth, x, y, 800, obj::o_enemy_loot);
                frame.call(fn_scr_create_depth, x, y, -400, obj::pickup_burst);
                frame.call(fn_instance_destroy);
                return;
            }
        }
        frame.line(5);
        frame.call(fn_scr_move_gravity);
    }
    frame.line(6);
    frame.call(fn_scrScanStep);
    frame.call(fn_scr_draw_self);
    frame.call(fn_scr_fx_hit);
}

GameEvent g_create("o_stage_loot_bad", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_stage_loot_bad", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
