// scr_enemy_spider_step: the repair spider hangs at its home point, finds the
// nearest wreck within its reach, lowers itself onto it, waits, rebuilds the
// destroyed enemy from the wreck and climbs home again.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// The wreck's place in an o_enemy_repair that rebuilds its enemy.
void Repair(ScriptFrame& frame, ZMObjectBase* self, const CValue& wreck) {
    // Inside this loop the wreck is the current instance, so the argument-less instance_destroy at
    // its end removes the wreck and leaves the spider alone.
    for (ZMObjectBase* w : frame.with(wreck)) {
        const CValue repair = frame.call(fn_scr_create_depth, ReadBuiltin(w, b_x), ReadBuiltin(w, b_y) - CValue(1), ReadVar(w, v_mywreckdepth),
                                         obj::o_enemy_repair);
        const CValue object = ReadVar(w, v_object);
        // The order of this list is tied by index to the nine writes below; a value added or moved
        // here must be added or moved there too. All are read from the wreck before it is
        // destroyed.
        const CValue values[] = {object,          ReadVar(w, v_downanim), ReadBuiltin(w, b_sprite_index),
                                 ReadVar(w, v_heads),   ReadVar(w, v_hoffy),    ReadVar(w, v_hoffx),
                                 ReadBuiltin(w, b_image_angle), ReadBuiltin(w, b_image_xscale), ReadBuiltin(w, b_image_yscale)};
        for (ZMObjectBase* r : frame.with(repair)) {
            Var(r, v_object) = values[0];
            Var(r, v_downanim) = values[1];
            Builtin(r, b_sprite_index) = values[2];
            Var(r, v_heads) = values[3];
            Var(r, v_hoffy) = values[4];
            Var(r, v_hoffx) = values[5];
            Builtin(r, b_image_angle) = values[6];
            Builtin(r, b_image_xscale) = values[7];
            Builtin(r, b_image_yscale) = values[8];
        }
        frame.call(fn_scr_debugmsg, CValue("** REPAIR CREATED / OBJECT: ") +
                                        frame.call(fn_string, frame.call(fn_object_get_name, object)));
        frame.call(fn_instance_destroy);
    }
    // With the handle back at 0, the next call of Script takes SearchBranch, which returns the
    // phase to 0 and starts the way up.
    Var(self, v_mywreck) = 0;
}

// Works as a state machine on v_phase: 0 lines up sideways, 1 descends, 2 waits, 3 rebuilds. The
// tests are separate ifs in ascending order, so one step can pass through several phases; a wait
// that ends in phase 2 reaches the rebuilding in the same step.
void WreckBranch(ScriptFrame& frame, ZMObjectBase* self, const CValue& wreck, const CValue& bonus, bool boss) {
    frame.line(10);
    CValue wx, wy;
    // The position is read anew each step, so the spider keeps heading for a wreck that is still
    // moving.
    for (ZMObjectBase* w : frame.with(wreck)) {
        wx = ReadBuiltin(w, b_x);
        wy = ReadBuiltin(w, b_y);
        Var(self, v_mywreckdepth) = ReadBuiltin(w, b_depth);
    }
    Var(self, v_mywreckx) = wx;
    Var(self, v_mywrecky) = wy;
    // y grows downward, so this goes on just for a wreck below the spider. At equal height or
    // above, the step ends with the phase unchanged.
    if (!(wy > ReadBuiltin(self, b_y))) return;
    frame.line(13);
    if (ReadVar(self, v_phase) == CValue(0)) {
        // Lined up means that both x values round to the same ten. Spider 143 and wreck 138 both
        // give 14 and match; spider 147 gives 15 and moves one pixel left.
        if (frame.call(fn_round, ReadBuiltin(self, b_x) / CValue(10)) != frame.call(fn_round, wx / CValue(10))) {
            if (wx > ReadBuiltin(self, b_x)) Builtin(self, b_x) += 1;
            if (wx < ReadBuiltin(self, b_x)) Builtin(self, b_x) -= 1;
        } else {
            Var(self, v_dir) = 0;
            Builtin(self, b_hspeed) = 0;
            Var(self, v_phase) = 1;
        }
    }
    frame.line(20);
    if (ReadVar(self, v_phase) == CValue(1)) {
        // The vertical gap at which the descent stops. For a wreck at y 300 an ordinary spider
        // halts at 252; the boss halts at 284 or, since it moves two pixels a step, at 285.
        const CValue climb = boss ? 16 : 48;
        if (wy > ReadBuiltin(self, b_y) + climb)
            Builtin(self, b_y) += CValue(1) + bonus;
        else
            Var(self, v_phase) = 2;
    }
    frame.line(25);
    if (ReadVar(self, v_phase) == CValue(2)) {
        if (ReadVar(self, v_phasecd) > CValue(0)) {
            Var(self, v_phasecd) -= CValue(1) + bonus;
        } else {
            Var(self, v_phase) = 3;
            // Reloads the countdown that phase 2 has just used up.
            Var(self, v_phasecd) = Global(gv_repairtime).get();
        }
    }
    frame.line(30);
    if (ReadVar(self, v_phase) == CValue(3)) {
        // Reads the handle again instead of using the wreck parameter, because Repair sets it to
        // 0; that keeps a wreck from being rebuilt twice.
        const CValue held = ReadVar(self, v_mywreck);
        if (held != CValue(0) && frame.call(fn_scrInstanceExists, held).truth()) Repair(frame, self, held);
        if (ReadVar(self, v_phasecd) > CValue(0)) {
            Var(self, v_phasecd) -= CValue(1) + bonus;
        } else {
            Var(self, v_phase) = 4;
            Var(self, v_phasecd) = Global(gv_repairtime).get();
        }
    }
    frame.line(40);
    if (ReadVar(self, v_phase) == CValue(4)) {
        const CValue xx = ReadVar(self, v_xx);
        const CValue yy = ReadVar(self, v_yy);
        if (frame.call(fn_distance_to_point, xx, yy) > CValue(4)) {
            if (ReadBuiltin(self, b_y) > yy) Builtin(self, b_y) -= CValue(1) + bonus;
            if (ReadBuiltin(self, b_x) > xx) Builtin(self, b_x) -= 1;
            if (ReadBuiltin(self, b_x) < xx) Builtin(self, b_x) += 1;
        } else {
            Var(self, v_mywreck) = 0;
            Var(self, v_phase) = 0;
        }
    }
}

// Runs in each step without a live wreck, including when a wreck vanished halfway through the
// descent. The resets therefore come first, so that a new find starts at phase 0.
void SearchBranch(ScriptFrame& frame, ZMObjectBase* self, const CValue& bonus) {
    frame.line(50);
    Var(self, v_mywreck) = 0;
    Var(self, v_dir) = 0;
    Var(self, v_phase) = 0;
    const CValue xx = ReadVar(self, v_xx);
    const CValue yy = ReadVar(self, v_yy);
    // This pixel of climb is taken whether or not a wreck is found. With no wreck about, an
    // ordinary spider climbs again below: from y 110 with home at 100 it goes to 109, then 108.
    if (ReadBuiltin(self, b_y) > yy + CValue(1)) Builtin(self, b_y) -= 1;
    frame.line(53);
    if (frame.call(fn_instance_exists, obj::o_enemy_down).truth()) {
        const CValue nearest = frame.call(fn_instance_nearest, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), obj::o_enemy_down);
        // The distance is measured between the collision boxes, not the origins, and must be
        // strictly below the range.
        if (frame.call(fn_distance_to_object, nearest) < ReadVar(self, v_attack_range)) {
            Var(self, v_mywreck) = nearest;
            for (ZMObjectBase* w : frame.with(nearest)) {
                Var(self, v_mywreckx) = ReadBuiltin(w, b_x);
                Var(self, v_mywrecky) = ReadBuiltin(w, b_y);
                Var(self, v_mywreckdepth) = ReadBuiltin(w, b_depth);
            }
            frame.call(fn_scr_debug_message, "SPIDER WRECK FOUND!");
        }
        // Also leaves when the nearest wreck is out of reach, so the sideways return below waits
        // until no wreck exists.
        return;
    }
    frame.line(60);
    Var(self, v_phase) = 0;
    // The boss takes no part in the drift home; its one movement here is the climb above.
    if (bonus != CValue(0)) return;
    // The one-pixel margin stops the spider from trembling around its home: with home at 100 it
    // moves from 102 to 101 and rests there.
    if (ReadBuiltin(self, b_x) > xx + CValue(1)) Builtin(self, b_x) -= 1;
    if (ReadBuiltin(self, b_x) < xx - CValue(1)) Builtin(self, b_x) += 1;
    if (ReadBuiltin(self, b_y) > yy + CValue(1)) Builtin(self, b_y) -= 1;
    if (ReadBuiltin(self, b_y) < yy - CValue(1)) Builtin(self, b_y) += 1;
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_spider_step, self, other, argc, args);
    frame.line(1);
    const bool boss = ReadBuiltin(self, b_object_index) == CValue(obj::objBossBot);
    // Added to the descent and the countdowns, so the boss runs both at two per step instead of
    // one.
    const CValue bonus = boss ? 1 : 0;
    frame.line(2);
    const CValue wreck = ReadVar(self, v_mywreck);
    // The test against 0 comes first, because 0 means no wreck here but could name instances of
    // object 0 in the existence check.
    if (wreck != CValue(0) && frame.call(fn_scrInstanceExists, wreck).truth())
        WreckBranch(frame, self, wreck, bonus, boss);
    else
        SearchBranch(frame, self, bonus);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_spider_step, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_spider_step) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_spider_step", &Script);
GameGlobalScript g_file("scr_enemy_spider_step", 10, &FileInit);

}  // namespace
