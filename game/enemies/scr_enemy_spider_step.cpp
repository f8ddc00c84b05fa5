// scr_enemy_spider_step: the repair spider hangs at its home point, finds the
// nearest wreck within its reach, lowers itself onto it, waits, rebuilds the
// destroyed enemy from the wreck and climbs home again.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_scrInstanceExists("scrInstanceExists");
GameFunction fn_instance_exists("instance_exists");
GameFunction fn_scr_create_depth("scr_create_depth");
GameFunction fn_scr_debugmsg("scr_debugmsg");
GameFunction fn_scr_debug_message("scr_debug_message");
GameFunction fn_round("round");
GameFunction fn_string("string");
GameFunction fn_instance_nearest("instance_nearest");
GameFunction fn_distance_to_object("distance_to_object");
GameFunction fn_distance_to_point("distance_to_point");
GameFunction fn_object_get_name("object_get_name");
GameFunction fn_instance_destroy("instance_destroy");
GameVariable v_scr_enemy_spider_step("scr_enemy_spider_step");
GameVariable v_repairtime("repairtime");
GameVariable v_mywreck("mywreck");
GameVariable v_mywreckx("mywreckx");
GameVariable v_mywrecky("mywrecky");
GameVariable v_mywreckdepth("mywreckdepth");
GameVariable v_phase("phase");
GameVariable v_phasecd("phasecd");
GameVariable v_xx("xx");
GameVariable v_yy("yy");
GameVariable v_attack_range("attack_range");
GameVariable v_dir("dir");
GameVariable v_object("object");
GameVariable v_downanim("downanim");
GameVariable v_heads("heads");
GameVariable v_hoffy("hoffy");
GameVariable v_hoffx("hoffx");
const BuiltinName b_x("x");
const BuiltinName b_y("y");
const BuiltinName b_depth("depth");
const BuiltinName b_hspeed("hspeed");
const BuiltinName b_object_index("object_index");
const BuiltinName b_sprite_index("sprite_index");
const BuiltinName b_image_angle("image_angle");
const BuiltinName b_image_xscale("image_xscale");
const BuiltinName b_image_yscale("image_yscale");

CValue V(ZMObjectBase* self, const NameSlot& slot) { return Var(self, slot).get(); }
CValue B(ZMObjectBase* self, const BuiltinName& name) { return Builtin(self, name).get(); }

// The wreck's place in an o_enemy_repair that rebuilds its enemy.
void Repair(ScriptFrame& frame, ZMObjectBase* self, const CValue& wreck) {
    for (ZMObjectBase* w : frame.with(wreck)) {
        const CValue repair = frame.call(fn_scr_create_depth, B(w, b_x), B(w, b_y) - CValue(1), V(w, v_mywreckdepth),
                                         obj::o_enemy_repair);
        const CValue object = V(w, v_object);
        const CValue values[] = {object,          V(w, v_downanim), B(w, b_sprite_index),
                                 V(w, v_heads),   V(w, v_hoffy),    V(w, v_hoffx),
                                 B(w, b_image_angle), B(w, b_image_xscale), B(w, b_image_yscale)};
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
    Var(self, v_mywreck) = 0;
}

void WreckBranch(ScriptFrame& frame, ZMObjectBase* self, const CValue& wreck, const CValue& bonus, bool boss) {
    frame.line(10);
    CValue wx, wy;
    for (ZMObjectBase* w : frame.with(wreck)) {
        wx = B(w, b_x);
        wy = B(w, b_y);
        Var(self, v_mywreckdepth) = B(w, b_depth);
    }
    Var(self, v_mywreckx) = wx;
    Var(self, v_mywrecky) = wy;
    if (!(wy > B(self, b_y))) return;
    frame.line(13);
    if (V(self, v_phase) == CValue(0)) {
        if (frame.call(fn_round, B(self, b_x) / CValue(10)) != frame.call(fn_round, wx / CValue(10))) {
            if (wx > B(self, b_x)) Builtin(self, b_x) += 1;
            if (wx < B(self, b_x)) Builtin(self, b_x) -= 1;
        } else {
            Var(self, v_dir) = 0;
            Builtin(self, b_hspeed) = 0;
            Var(self, v_phase) = 1;
        }
    }
    frame.line(20);
    if (V(self, v_phase) == CValue(1)) {
        const CValue climb = boss ? 16 : 48;
        if (wy > B(self, b_y) + climb)
            Builtin(self, b_y) += CValue(1) + bonus;
        else
            Var(self, v_phase) = 2;
    }
    frame.line(25);
    if (V(self, v_phase) == CValue(2)) {
        if (V(self, v_phasecd) > CValue(0)) {
            Var(self, v_phasecd) -= CValue(1) + bonus;
        } else {
            Var(self, v_phase) = 3;
            Var(self, v_phasecd) = Global(v_repairtime).get();
        }
    }
    frame.line(30);
    if (V(self, v_phase) == CValue(3)) {
        const CValue held = V(self, v_mywreck);
        if (held != CValue(0) && frame.call(fn_scrInstanceExists, held).truth()) Repair(frame, self, held);
        if (V(self, v_phasecd) > CValue(0)) {
            Var(self, v_phasecd) -= CValue(1) + bonus;
        } else {
            Var(self, v_phase) = 4;
            Var(self, v_phasecd) = Global(v_repairtime).get();
        }
    }
    frame.line(40);
    if (V(self, v_phase) == CValue(4)) {
        const CValue xx = V(self, v_xx);
        const CValue yy = V(self, v_yy);
        if (frame.call(fn_distance_to_point, xx, yy) > CValue(4)) {
            if (B(self, b_y) > yy) Builtin(self, b_y) -= CValue(1) + bonus;
            if (B(self, b_x) > xx) Builtin(self, b_x) -= 1;
            if (B(self, b_x) < xx) Builtin(self, b_x) += 1;
        } else {
            Var(self, v_mywreck) = 0;
            Var(self, v_phase) = 0;
        }
    }
}

void SearchBranch(ScriptFrame& frame, ZMObjectBase* self, const CValue& bonus) {
    frame.line(50);
    Var(self, v_mywreck) = 0;
    Var(self, v_dir) = 0;
    Var(self, v_phase) = 0;
    const CValue xx = V(self, v_xx);
    const CValue yy = V(self, v_yy);
    if (B(self, b_y) > yy + CValue(1)) Builtin(self, b_y) -= 1;
    frame.line(53);
    if (frame.call(fn_instance_exists, obj::o_enemy_down).truth()) {
        const CValue nearest = frame.call(fn_instance_nearest, B(self, b_x), B(self, b_y), obj::o_enemy_down);
        if (frame.call(fn_distance_to_object, nearest) < V(self, v_attack_range)) {
            Var(self, v_mywreck) = nearest;
            for (ZMObjectBase* w : frame.with(nearest)) {
                Var(self, v_mywreckx) = B(w, b_x);
                Var(self, v_mywrecky) = B(w, b_y);
                Var(self, v_mywreckdepth) = B(w, b_depth);
            }
            frame.call(fn_scr_debug_message, "SPIDER WRECK FOUND!");
        }
        return;
    }
    frame.line(60);
    Var(self, v_phase) = 0;
    if (bonus != CValue(0)) return;
    if (B(self, b_x) > xx + CValue(1)) Builtin(self, b_x) -= 1;
    if (B(self, b_x) < xx - CValue(1)) Builtin(self, b_x) += 1;
    if (B(self, b_y) > yy + CValue(1)) Builtin(self, b_y) -= 1;
    if (B(self, b_y) < yy - CValue(1)) Builtin(self, b_y) += 1;
}

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_enemy_spider_step", self, other, result, argc, argv);
    frame.line(1);
    const bool boss = B(self, b_object_index) == CValue(obj::objBossBot);
    const CValue bonus = boss ? 1 : 0;
    frame.line(2);
    const CValue wreck = V(self, v_mywreck);
    if (wreck != CValue(0) && frame.call(fn_scrInstanceExists, wreck).truth())
        WreckBranch(frame, self, wreck, bonus, boss);
    else
        SearchBranch(frame, self, bonus);
    return frame.ret();
}

RValue* FileInit(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_GlobalScript_scr_enemy_spider_step", self, other, result, argc, argv);
    frame.line(1);
    Global(v_scr_enemy_spider_step) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_spider_step", &Script);
GameGlobalScript g_file("scr_enemy_spider_step", 10, &FileInit);

}  // namespace
