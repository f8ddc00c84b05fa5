// The ion enemies: the plain ion of the core (a falling ion in Skyfall), the
// lift ion that steps while drawn, and the falling ion, which moves, is worn
// down by touch, bursts into coins and effects and may end the room, all
// from its draw event.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/enemy_blast.h"
#include "game/enemies/enemy_cells.h"
#include "game/enemies/folder_names.h"

namespace {

// Ions arriving from the room below start this far under the room.
constexpr double kBelow = 3444;
// Farther than this outside the room an ion is lost and goes quietly.
constexpr double kLost = 1024;

bool InRoom(ZMObjectBase* self, int32_t room) { return Builtin(self, b_room).get() == CValue(room); }

// --- plain ion, lift ion ---------------------------------------------------------

void IonCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyIon_Create_0, self, other);
    frame.line(1);
    // In this room the plain ion just stands in for a falling one, which takes its place and
    // depth. The facing has to be copied too, as FallMove derives the sideways speed from
    // image_xscale. The enemy setup is skipped for the ion that goes away.
    if (InRoom(self, rm::rm_stage_ionIntro)) {
        const CValue fall = frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                                       Builtin(self, b_depth).get(), obj::objEnemyIonFall);
        ZMObjectBase* ion = self;
        for (ZMObjectBase* f : frame.with(fall)) Builtin(f, b_image_xscale) = Builtin(ion, b_image_xscale).get();
        frame.call(fn_instance_destroy);
    } else {
        frame.line(6);
        frame.call(fn_scr_enemy_init);
    }
    frame.line(8);
    // Reached on both paths, since instance_destroy does not end the running event.
    Var(self, v_startX) = Builtin(self, b_x).get();
    Var(self, v_startY) = Builtin(self, b_y).get();
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyIon_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyIon_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_draw);
}

void LiftCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyIonLift_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    frame.line(2);
    Var(self, v_iRnd) = frame.call(fn_random_range, 2, 3);
    Var(self, v_hit) = 0;
    Var(self, v_spawn) = 0;
    // Set after scr_enemy_init, so that this value stands whatever the shared setup put there.
    Var(self, v_hp) = 8;
    Var(self, v_vSpi) = 2;
    Builtin(self, b_image_speed) = 1;
    Builtin(self, b_image_alpha) = 1;
    Var(self, v_startX) = Builtin(self, b_x).get();
    Var(self, v_startY) = Builtin(self, b_y).get();
    Var(self, v_destination) = 0;
    Var(self, v_iKill) = 0;
}

void LiftDraw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyIonLift_Draw_0, self, other);
    frame.line(1);
    // Stepping first lets the same draw show the result of the step.
    frame.call(fn_scr_enemy_step);
    frame.line(2);
    frame.call(fn_scr_enemy_draw);
}

// --- falling ion --------------------------------------------------------------------

void FallCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyIonFall_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    frame.line(2);
    Var(self, v_iRnd) = frame.call(fn_random_range, 2, 3);
    Var(self, v_hit) = 0;
    Var(self, v_spawn) = 0;
    Var(self, v_hp) = 8;
    Var(self, v_setDire) = 0;
    Var(self, v_vSpiInit) = 2;
    // Picks the cell of the stage's unlock table that FallDraw checks before the ion may act.
    Var(self, v_unlockid) = 1;
    frame.line(9);
    // y grows downwards, so the negative speed makes an ion coming from this room rise instead of
    // fall.
    if (Global(gv_stage_prev).get() == CValue(rm::rm_stage_ionCloud)) {
        Var(self, v_vSpiInit) = -2;
        Builtin(self, b_y) = Builtin(self, b_y).get() + Builtin(self, b_room_height).get() + CValue(kBelow);
    }
    frame.line(13);
    Builtin(self, b_image_speed) = 1;
    Builtin(self, b_image_alpha) = 1;
    // Recorded after the shift above, so the start is the place the ion really begins from.
    Var(self, v_startX) = Builtin(self, b_x).get();
    Var(self, v_startY) = Builtin(self, b_y).get();
    // Zero means that the end of this ion changes no room.
    Var(self, v_destination) = 0;
    Var(self, v_iKill) = 0;
    // vSpi is the working speed. FallMove halves it or restores it from vSpiInit, which therefore
    // has to stay untouched.
    Var(self, v_vSpi) = Var(self, v_vSpiInit).get();
    Var(self, v_seenInView) = 0;
}

void FallMove(ZMObjectBase* self) {
    const CValue y = Builtin(self, b_y).get();
    if (InRoom(self, rm::rm_stage_ionIntro)) {
        // Here the ion rises. Strictly between y 0 and 240 it also drifts against its image_xscale
        // and climbs at its own random 2 to 3 px; elsewhere it climbs at vSpi and keeps its
        // sideways speed.
        if (y > CValue(0) && y < CValue(240)) {
            Builtin(self, b_hspeed) = -Builtin(self, b_image_xscale).get();
            Builtin(self, b_vspeed) = -Var(self, v_iRnd).get();
        } else {
            Builtin(self, b_vspeed) = -Var(self, v_vSpi).get();
        }
        return;
    }
    // At or below the bottom of the view the speeds are left as they were.
    if (!(y < Global(gv_view_yh).get())) return;
    if (y < CValue(-24)) {
        Builtin(self, b_hspeed) = 0;
        Var(self, v_vSpi) = Var(self, v_vSpiInit).get();
    } else {
        // The side is chosen once, on the first call at y -24 or lower down. An ion left of the
        // player gets scale -1, and from the next call on hspeed is -(-1) = 1, towards him.
        // setDire keeps the ion from aiming again when the player crosses over.
        if (Var(self, v_setDire).get() == CValue(0)) {
            Builtin(self, b_image_xscale) = Builtin(self, b_x).get() < Global(gv_playerx).get() ? -1 : 1;
            Var(self, v_setDire) = 1;
        } else {
            Builtin(self, b_hspeed) = -Builtin(self, b_image_xscale).get();
        }
        // Half of the initial speed, not of the current one, so repeated calls do not slow the ion
        // further: 2 gives 1 each time.
        Var(self, v_vSpi) = Var(self, v_vSpiInit).get() / CValue(2);
    }
    Builtin(self, b_vspeed) = Var(self, v_vSpi).get();
}

// An effect of the object somewhere within 8 px of the ion.
void Scatter(ScriptFrame& frame, const CValue& x, const CValue& y, double depth, int32_t object) {
    const CValue ex = frame.call(fn_irandom_range, x - CValue(8), x + CValue(8));
    const CValue ey = frame.call(fn_irandom_range, y - CValue(8), y + CValue(8));
    frame.call(fn_scr_create_depth, ex, ey, depth, object);
}

// Spawns everything the ion leaves behind but does not destroy it. It sets iKill, and FallDraw
// then draws the ion a last time, handles the room change and removes it within the same draw, so
// a burst cannot happen twice.
void Burst(ScriptFrame& frame, ZMObjectBase* self, bool onPlayer) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(20);
    if (onPlayer) EnemyBlast_Create(frame, x, y, 200);
    frame.line(21);
    // The count is drawn once before the loop; both ends are included, so there are one to four
    // coins.
    const CValue coins = frame.call(fn_irandom_range, 1, 4);
    for (int32_t i = 0; i < coins.toInt(); ++i) {
        const CValue cx = x + frame.call(fn_irandom_range, -4, 4);
        const CValue cy = y + frame.call(fn_irandom_range, -4, 4);
        frame.call(fn_scr_create_depth, cx, cy, 50, obj::o_item_coin);
    }
    frame.line(24);
    Scatter(frame, x, y, -410, obj::o_fx_explosion);
    Scatter(frame, x, y, -410, obj::o_fx_explosion);
    Scatter(frame, x, y, -410, obj::o_fx_explosion_mini);
    Scatter(frame, x, y, -410, obj::o_fx_explosion_mini);
    Scatter(frame, x, y, 820, obj::o_fx_parts);
    Scatter(frame, x, y, 820, obj::o_fx_parts);
    frame.line(30);
    frame.call(fn_scr_sfx, frame.call(fn_choose, 14, 68, 69));
    frame.line(31);
    // The lift room is the one place where a burst leaves no attack circle.
    if (!InRoom(self, rm::rm_stage_ionLift)) frame.call(fn_scr_create_depth, x, y, 0, obj::o_attack_circle);
    frame.line(32);
    Var(self, v_iKill) = 1;
}

// Tests the ion's origin, not its sprite, and the edges of the view count as inside.
bool InView(ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    return x >= Global(gv_view_x).get() && x <= Global(gv_view_xw).get() && y >= Global(gv_view_y).get() &&
           y <= Global(gv_view_yh).get();
}

// In a room 320 px wide an ion is lost beyond x 1344 or below -1024; exactly on those limits it
// stays.
bool Lost(ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    return x < CValue(-kLost) || y < CValue(-kLost) || x > Builtin(self, b_room_width).get() + CValue(kLost) ||
           y > Builtin(self, b_room_height).get() + CValue(kLost);
}

void FallDraw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyIonFall_Draw_0, self, other);
    frame.line(1);
    // Runs ahead of the activity test, so it also happens while the ion is frozen.
    frame.call(fn_scrScanStep);
    frame.line(2);
    // Needs neither a stop nor loading, and a positive unlock cell. The test is repeated on each
    // draw, so an ion can freeze and resume.
    const bool active = Global(gv_stop).get() + Global(gv_loading).get() == CValue(0) &&
                        EnemyCell(Global(gv_stage_unlock).get(), Global(gv_stage_id).get(), Var(self, v_unlockid).get()) >
                            CValue(0);
    if (!active) {
        // The speeds must be cleared because the engine would go on moving the instance by them.
        // The return also skips scr_draw_self.
        Builtin(self, b_hspeed) = 0;
        Builtin(self, b_vspeed) = 0;
        Builtin(self, b_image_speed) = 0;
        return;
    }
    // An ion far outside the room will never come into play: it goes
    // without a burst or a room change.
    if (Lost(self)) {
        frame.call(fn_instance_destroy);
        return;
    }
    frame.line(6);
    Builtin(self, b_image_speed) = 1;
    FallMove(self);
    frame.line(14);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const bool onPlayer = frame.call(fn_place_meeting, x, y, obj::o_player).truth();
    // One draw costs one point however many things touch the ion, and lasting contact costs one on
    // each draw: with 8 points it bursts on the eighth.
    if (onPlayer || frame.call(fn_place_meeting, x, y, obj::objTribbleFall).truth() ||
        frame.call(fn_place_meeting, x, y, obj::player_shot_parent).truth()) {
        if (onPlayer) Global(gv_screenshake) = 1;
        Var(self, v_hp) -= 1;
        Var(self, v_hit) = 1;
    }
    frame.line(19);
    if (Var(self, v_hp).get() <= CValue(0)) Burst(frame, self, onPlayer);
    frame.line(34);
    frame.call(fn_scr_draw_self);
    frame.call(fn_scr_fx_hit);
    // Set once and never cleared here, so an ion that has left the view again still counts as
    // seen.
    if (InView(self)) Var(self, v_seenInView) = 1;
    frame.line(36);
    // The exit matches the direction of travel: over the top in the intro room, under the view
    // elsewhere. An ion leaving this way goes without a burst but can still change the room.
    if (InRoom(self, rm::rm_stage_ionIntro) ? y < CValue(-120) : y > Global(gv_view_yh).get() + CValue(32))
        Var(self, v_iKill) = 1;
    frame.line(38);
    if (Var(self, v_iKill).get() > CValue(0)) {
        // Only an ion the player has seen ends the room.
        if (Var(self, v_destination).get() != CValue(0) && Var(self, v_seenInView).get() > CValue(0))
            frame.call(fn_scr_goto, Var(self, v_destination).get());
        frame.call(fn_instance_destroy);
    }
}

// The plain ion has a step handler of its own; the falling and the lift ion do their stepping in
// the draw handlers bound here.
struct Registrar {
    Registrar() {
        GameEvent("objEnemyIon", EVENT_CREATE, 0, &IonCreate);
        GameEvent("objEnemyIon", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
        GameEvent("objEnemyIon", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
        GameEvent("objEnemyIonFall", EVENT_CREATE, 0, &FallCreate);
        GameEvent("objEnemyIonFall", EVENT_DRAW, EVENT_DRAW_NORMAL, &FallDraw);
        GameEvent("objEnemyIonLift", EVENT_CREATE, 0, &LiftCreate);
        GameEvent("objEnemyIonLift", EVENT_DRAW, EVENT_DRAW_NORMAL, &LiftDraw);
    }
} g_registrar;

}  // namespace
