// The trigun and the drill. A trigun without an unlock id is an ordinary
// enemy; with one it is a laser emitter that fires while its stage flag is
// not 1, cancelled by the tank robot touching it. The drill rises 64 px out
// of the ground and draws its door over itself; its movement kind does the rest.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/enemy_cells.h"
#include "game/enemies/folder_names.h"

namespace {

// Steps between two lasers of an emitter, less one.
constexpr double kLaserWait = 40;
// How far the drill rises.
constexpr double kDrillRise = 64;

// --- trigun -----------------------------------------------------------------------

void TrigunCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_trigun_Create_0, self, other);
    frame.line(1);
    // The countdown starts full, so a new emitter doesn't fire at once: it first has to work
    // through 40 counting draws.
    Var(self, v_lacd) = kLaserWait;
    Var(self, v_iDestroy) = 0;
    Var(self, v_mylas) = 0;
    frame.line(4);
    frame.call(fn_scr_enemy_init);
    frame.line(5);
    // Set after scr_enemy_init, so this animation speed holds whatever the set-up leaves in it.
    Builtin(self, b_image_speed) = 0.2;
}

void TrigunStep(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_trigun_Step_0, self, other);
    frame.line(1);
    // With a nonzero unlock id nothing happens in the step event; the emitter does all its work,
    // countdown included, in the draw event.
    if (Var(self, v_unlockid).get() == CValue(0)) frame.call(fn_scr_enemy_step);
}

// Zero in v_mylas means no laser has been made yet and is tested first, which skips the lookup.
// The handle is not cleared when a laser goes away, so a nonzero value still needs the existence
// check.
bool LaserAlive(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue laser = Var(self, v_mylas).get();
    return laser != CValue(0) && frame.call(fn_scrInstanceExists, laser).truth();
}

// Runs once per draw event and takes the place of scr_enemy_draw, so each way out has to call
// draw_self or the emitter would be invisible for that frame.
void Emitter(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(3);
    // A stop returns before the countdown and the touch test, so v_lacd keeps its value and goes
    // on from there afterwards. The animation speed zeroed here is restored just below on the
    // first draw after the stop.
    if (Global(gv_stop).get() != CValue(0)) {
        Builtin(self, b_image_speed) = 0;
        frame.call(fn_draw_self);
        return;
    }
    frame.line(7);
    Builtin(self, b_image_speed) = 0.2;
    frame.line(8);
    // Worked out before the firing code below, so a laser created in this draw changes the sprite
    // only on the next one.
    Var(self, v_firing) = LaserAlive(frame, self) ? 1 : 0;
    frame.line(9);
    const bool firing = Var(self, v_firing).get() != CValue(0);
    const CValue shown = Builtin(self, b_sprite_index).get();
    if (firing && shown != Var(self, v_sprite_fire).get()) Builtin(self, b_sprite_index) = Var(self, v_sprite_fire).get();
    if (!firing && shown != Var(self, v_sprite).get()) Builtin(self, b_sprite_index) = Var(self, v_sprite).get();
    frame.line(11);
    const CValue stage = Global(gv_stage_id).get();
    const CValue unlock = Var(self, v_unlockid).get();
    // The draw that finds v_lacd at 0 fires instead of counting: 40 draws take it from 40 to 0 and
    // the 41st makes the laser, giving a period of 41. While the flag is 1 the countdown is held,
    // not reset.
    if (EnemyCell(Global(gv_stage_unlock).get(), stage, unlock) != CValue(1)) {
        if (Var(self, v_lacd).get() > CValue(0)) {
            Var(self, v_lacd) -= 1;
        } else {
            frame.line(15);
            // A larger depth is drawn earlier, so the added 10 puts the beam behind the emitter.
            Var(self, v_mylas) = frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                                            Builtin(self, b_depth).get() + CValue(10), obj::laser_beam);
            EnemySetCell(v_stage_unlock, stage, unlock, 0);
            Var(self, v_lacd) = kLaserWait;
        }
    }
    frame.line(20);
    // Tested after the firing code, so a laser made in this very draw is already caught by the
    // touch.
    if (frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_enemy_tankboss).truth()) {
        if (EnemyCell(Global(gv_stage_unlock).get(), stage, unlock) != CValue(1))
            EnemySetCell(v_stage_unlock, stage, unlock, 0);
        const CValue laser = Var(self, v_mylas).get();
        if (laser != CValue(0)) {
            // The laser is not destroyed here, only marked through its own v_iDestroy.
            if (frame.call(fn_scrInstanceExists, laser).truth())
                for (ZMObjectBase* l : frame.with(laser)) Var(l, v_iDestroy) = 1;
            frame.call(fn_scr_sfx, 1);
        }
    }
    frame.line(28);
    frame.call(fn_draw_self);
}

void TrigunDraw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_trigun_Draw_0, self, other);
    frame.line(1);
    // Must stay the same test as in TrigunStep, so that an instance is either an ordinary enemy in
    // both events or an emitter in both.
    if (Var(self, v_unlockid).get() == CValue(0)) {
        frame.call(fn_scr_enemy_draw);
        return;
    }
    Emitter(frame, self);
}

// --- drill ------------------------------------------------------------------------

void DrillCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_drill_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    frame.line(2);
    // Room y grows downwards, so rising is a subtraction: a drill placed at y 400 gets 336.
    Var(self, v_yy) = Builtin(self, b_y).get() - CValue(kDrillRise);
}

void DrillStep(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_drill_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
}

void DrillDraw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_drill_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_draw);
    frame.line(2);
    // v_doorImg may hold a fraction, and floor picks the whole frame, 2.75 giving frame 2. The
    // call comes after scr_enemy_draw because later drawing covers earlier.
    frame.call(fn_draw_sprite, spr::spr_650, frame.call(fn_floor, Var(self, v_doorImg).get()),
               Builtin(self, b_x).get(), Builtin(self, b_y).get());
}

void DrillDestroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_drill_Destroy_0, self, other);
    frame.line(1);
    frame.call(fn_scr_debug_message, "*** DRILL KILLED");
}

// The constructor of the one static instance registers the handlers during static initialisation,
// so GameEvent has to work that early. The handlers are local to this namespace and are reached
// through these pointers; a new one needs its own entry here.
struct Registrar {
    Registrar() {
        GameEvent("o_enemy_trigun", EVENT_CREATE, 0, &TrigunCreate);
        GameEvent("o_enemy_trigun", EVENT_STEP, EVENT_STEP_NORMAL, &TrigunStep);
        GameEvent("o_enemy_trigun", EVENT_DRAW, EVENT_DRAW_NORMAL, &TrigunDraw);
        GameEvent("o_enemy_drill", EVENT_CREATE, 0, &DrillCreate);
        GameEvent("o_enemy_drill", EVENT_STEP, EVENT_STEP_NORMAL, &DrillStep);
        GameEvent("o_enemy_drill", EVENT_DRAW, EVENT_DRAW_NORMAL, &DrillDraw);
        GameEvent("o_enemy_drill", EVENT_DESTROY, 0, &DrillDestroy);
    }
} g_registrar;

}  // namespace
