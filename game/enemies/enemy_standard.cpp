// The standard enemy objects: their events hand everything to the enemy
// core (set-up, step, drawing). Most step and draw; eight run their step
// from Draw, so they act only while drawn; the dummy is set up and nothing
// more. A few add their own piece: the knight's wake-up distance, v4's
// absence from Dronetek HQ, v5's decoration switch, the mine's light, the
// rad's point list, the spimin's stage flag and the psi orb's log line.
#include <string>

#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/enemy_cells.h"
#include "game/enemies/folder_names.h"

namespace {

// The knight sleeps until the player comes this close.
constexpr double kKnightWake = 160;
// The rad's point list holds points 0 to 24.
constexpr int kRadPoints = 24;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_enemy_standard_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_enemy_standard_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_enemy_standard_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_draw);
}

// Draw of the enemies that step while drawn.
void StepAndDraw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_enemy_drawn_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
    frame.line(2);
    frame.call(fn_scr_enemy_draw);
}

void Nothing(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyStumpy_Other_7, self, other);
}

// --- knight -------------------------------------------------------------------

void KnightCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyKnight_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    frame.line(2);
    Var(self, v_iTrap) = 1;
}

void KnightStep(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyKnight_Step_0, self, other);
    frame.line(1);
    if (Var(self, v_iTrap).get() > CValue(0)) {
        frame.line(2);
        if (frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get()) < CValue(kKnightWake))
            Var(self, v_iTrap) = 0;
        return;
    }
    frame.line(5);
    frame.call(fn_scr_enemy_step);
}

// --- v4, v5 ---------------------------------------------------------------------

void V4Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_v4_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    frame.line(2);
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_emperor)) frame.call(fn_instance_destroy);
}

void V5Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_v5_Step_0, self, other);
    frame.line(1);
    if (Var(self, v_deko).get() == CValue(0)) frame.call(fn_scr_enemy_step);
}

void V5Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_v5_Draw_0, self, other);
    frame.line(1);
    if (Var(self, v_deko).get() == CValue(0)) frame.call(fn_scr_enemy_draw);
}

// --- mine -------------------------------------------------------------------------

void MineCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_mine_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    frame.line(2);
    Var(self, v_kill) = 0;
    frame.line(3);
    Builtin(self, b_image_speed) = 0;
    frame.line(4);
    Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::round_shot_light, Builtin(self, b_x).get(),
                                      Builtin(self, b_y).get(), 1, 255);
}

void MineDestroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_mine_Destroy_0, self, other);
    frame.line(1);
    frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
}

// --- rad ----------------------------------------------------------------------------

CValue Point(const CValue& x, const CValue& y) {
    CValue point;
    point[1] = y;
    point[0] = x;
    return point;
}

void RadCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_rad_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    frame.line(2);
    Var(self, v_mode) = 0;
    Var(self, v_points) = 0;
    frame.line(3);
    CValue cpo;
    for (int i = kRadPoints; i >= 1; --i) cpo[i] = Point(Builtin(self, b_x).get(), Builtin(self, b_y).get());
    cpo[0] = Point(0, 0);
    Var(self, v_cpo) = cpo;
}

// --- spimin, psi orb -------------------------------------------------------------------

void SpiminDestroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_spimin_Destroy_0, self, other);
    frame.line(1);
    if (Builtin(self, b_room).get() != CValue(rm::rm_stage_ionStart)) return;
    const CValue stage = Global(gv_stage_id).get();
    if (EnemyCell(Global(gv_stage_unlock).get(), stage, 11) == CValue(0)) EnemySetCell(v_stage_unlock, stage, 11, 1);
}

void PsiorbDestroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_psiorb_Destroy_0, self, other);
    frame.line(1);
    frame.call(fn_scr_debug_message, "PSI ORB DESTROYED");
}

// Enemies that step in Step and draw in Draw with the core's scripts alone.
const char* const kStepAndDraw[] = {
    "objEnemyMech", "objEnemyBolter", "objEnemyIoba",   "objEnemyEye",    "objEnemyFeder", "objEnemyDiagon",
    "o_enemy_drone", "o_enemy_bounce", "o_enemy_heavy", "o_enemy_crawler", "o_enemy_v3",   "o_enemy_fly",
    "o_enemy_fish", "o_enemy_spider", "o_enemy_ram",    "o_enemy_bird",    "o_enemy_bee",  "o_enemy_psiorb",
    "o_enemy_spimin", "o_enemy_mine", "o_enemy_rad",    "o_enemy_v4",
    // The enemies of the wave tables, set up as the table's enemy they stand for.
    "obj_26", "obj_32", "obj_36", "obj_51", "obj_74", "obj_165", "obj_531", "obj_532", "obj_539", "obj_543", "obj_550",
};

// Enemies whose Draw runs the step and then the drawing.
const char* const kDrawDriven[] = {
    "objEnemySmart",  "objEnemyBreed",     "objEnemyStumpy",   "objEnemyTorpedo",
    "o_enemy_spimax", "o_enemy_mirrorbug", "o_enemy_alienegg", "o_enemy_creator",
    // The enemies of the wave tables whose model steps while drawn.
    "obj_6", "obj_49",
};

struct Registrar {
    Registrar() {
        for (const char* name : kStepAndDraw) {
            GameEvent(name, EVENT_STEP, EVENT_STEP_NORMAL, &Step);
            GameEvent(name, EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
        }
        for (const char* name : kStepAndDraw) {
            const std::string object = name;
            if (object == "o_enemy_mine" || object == "o_enemy_rad" || object == "o_enemy_v4") continue;
            GameEvent(name, EVENT_CREATE, 0, &Create);
        }
        for (const char* name : kDrawDriven) {
            GameEvent(name, EVENT_CREATE, 0, &Create);
            GameEvent(name, EVENT_DRAW, EVENT_DRAW_NORMAL, &StepAndDraw);
        }
        GameEvent("objEnemyStumpy", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &Nothing);
        GameEvent("objEnemyDummy", EVENT_CREATE, 0, &Create);

        GameEvent("objEnemyKnight", EVENT_CREATE, 0, &KnightCreate);
        GameEvent("objEnemyKnight", EVENT_STEP, EVENT_STEP_NORMAL, &KnightStep);
        GameEvent("objEnemyKnight", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
        GameEvent("o_enemy_v4", EVENT_CREATE, 0, &V4Create);
        GameEvent("o_enemy_v5", EVENT_CREATE, 0, &Create);
        GameEvent("o_enemy_v5", EVENT_STEP, EVENT_STEP_NORMAL, &V5Step);
        GameEvent("o_enemy_v5", EVENT_DRAW, EVENT_DRAW_NORMAL, &V5Draw);
        GameEvent("o_enemy_mine", EVENT_CREATE, 0, &MineCreate);
        GameEvent("o_enemy_mine", EVENT_DESTROY, 0, &MineDestroy);
        GameEvent("o_enemy_rad", EVENT_CREATE, 0, &RadCreate);
        GameEvent("o_enemy_spimin", EVENT_DESTROY, 0, &SpiminDestroy);
        GameEvent("o_enemy_psiorb", EVENT_DESTROY, 0, &PsiorbDestroy);
    }
} g_registrar;

}  // namespace
