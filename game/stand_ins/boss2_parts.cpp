// Stand-in events of the second boss's fists and head, whose own objects are
// not built yet: each Create gives the variables that the part's movement
// script reads (the fist also freezes with the game), and each Draw runs the
// common enemy step and draw.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_scr_enemy_init("scr_enemy_init");
GameFunction fn_scr_enemy_step("scr_enemy_step");
GameFunction fn_scr_enemy_draw("scr_enemy_draw");
GameFunction fn_scr_stop_init("scr_stop_init");
GameFunction fn_instance_nearest("instance_nearest");
GameVariable v_myboss("myboss");
GameVariable v_imgi("imgi");
GameVariable v_hit("hit");
GameVariable v_state("state");
GameVariable v_load("load");
GameVariable v_by("by");
GameVariable v_mydown("mydown");
GameVariable v_hp("hp");
GameVariable v_hpmax("hpmax");
GameVariable v_myspawn("myspawn");
GameVariable v_wigset("wigset");
GameVariable v_wiggle("wiggle");
const BuiltinName b_x("x");
const BuiltinName b_y("y");

void FistCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_enemy_boss2_fists_Create_0", self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    for (const NameSlot* slot : {&v_myboss, &v_imgi, &v_hit, &v_state, &v_load}) Var(self, *slot) = 0;
    Var(self, v_by) = Builtin(self, b_y).get();
    Var(self, v_mydown) = -1;
    frame.call(fn_scr_stop_init);
}

void HeadCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_enemy_boss2_head_Create_0", self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    Var(self, v_myboss) =
        frame.call(fn_instance_nearest, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_enemy_boss2);
    Var(self, v_hp) = Var(self, v_hpmax).get();
    for (const NameSlot* slot : {&v_state, &v_myspawn, &v_wigset, &v_wiggle}) Var(self, *slot) = 0;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_boss2_part_Draw_0", self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
    frame.call(fn_scr_enemy_draw);
}

GameEvent g_fist_create("o_enemy_boss2_fists", EVENT_CREATE, 0, &FistCreate);
GameEvent g_fist_draw("o_enemy_boss2_fists", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
GameEvent g_head_create("o_enemy_boss2_head", EVENT_CREATE, 0, &HeadCreate);
GameEvent g_head_draw("o_enemy_boss2_head", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
