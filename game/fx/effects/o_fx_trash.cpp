// o_fx_trash: a trash bin that may burst when the player's attack hits it,
// leaving an explosion and, with a drop id, a "Circuits" item; a bin whose
// drop was taken is gone.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Lets a bin burst under a player's shot and remembers, per stage and drop id, that its item has
// been released. Step does the work: a hit marks the drop in the global stage_drop table, spawns
// the effects and destroys the bin, and a bin whose mark is already set is removed. Bins with id 0
// never touch the table and burst by chance.
constexpr int kCircuits = 13;

// The stage's collected-drop flag of the bin's drop id.
CValue DropTaken(const CValue& lid) {
    const CValue table = Global(gv_stage_drop).get();
    const double stage = Global(gv_stage_id).get().real();
    // A missing table or an index outside it reads as not taken; the negated range test also turns
    // away NaN.
    if (!table.isArray() || !(stage >= 0 && stage < table.length())) return 0;
    const CValue row = table[int32_t(stage)];
    const double index = lid.real();
    if (!row.isArray() || !(index >= 0 && index < row.length())) return 0;
    return row[int32_t(index)];
}

void MarkDropTaken(const CValue& lid) {
    const int32_t stage = Global(gv_stage_id).get().toInt();
    CValue row = Global(gv_stage_drop)[stage];
    row[lid.toInt()] = 1;
    // The row is stored back so that the mark reaches the global table even if the local row is a
    // copy.
    Global(gv_stage_drop)[stage] = row;
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_trash_Create_0, self, other);
    frame.line(1);
    Var(self, v_lid) = 0;
    frame.line(2);
    Builtin(self, b_image_speed) = 1;
    frame.line(3);
    Var(self, v_deko) = 0;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_trash_Step_0, self, other);
    frame.line(1);
    // A nonzero deko turns the bin into scenery: it neither bursts nor checks its drop.
    if (Var(self, v_deko).get() != CValue(0)) return;
    const CValue lid = Var(self, v_lid).get();
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(2);
    if (frame.call(fn_place_meeting, x, y, obj::player_shot_parent).truth()) {
        frame.line(3);
        // irandom includes both ends, so 81 to 100 pass the test below, 20 results out of 101. The
        // roll is repeated on each step the shot still overlaps.
        CValue chance = frame.call(fn_irandom, 100);
        frame.line(4);
        if (lid != CValue(0)) {
            MarkDropTaken(lid);
            // A bin with a drop must burst on the first hit, since its mark has just been set.
            chance = 100;
        }
        frame.line(8);
        if (chance > CValue(80)) {
            frame.call(fn_scr_create_depth, x, y - CValue(16), -400, obj::o_fx_explosion);
            frame.line(10);
            if (lid != CValue(0)) {
                const CValue item = frame.call(fn_scr_create_depth, x, y - CValue(16), 450, obj::o_item);
                for (ZMObjectBase* drop : frame.with(item)) {
                    Var(drop, v_myid) = kCircuits;
                    Var(drop, v_moveOut) = 1;
                }
            }
            frame.line(16);
            frame.call(fn_instance_destroy);
        }
    }
    frame.line(20);
    // Create leaves lid at 0, so an id assigned after creation has to be checked here.
    if (lid != CValue(0) && DropTaken(lid) > CValue(0)) frame.call(fn_instance_destroy);
}

GameEvent g_create("o_fx_trash", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_fx_trash", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
