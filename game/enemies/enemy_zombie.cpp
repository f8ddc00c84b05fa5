// The zombie: a body that carries its head, legs and arms, four enemies of
// the core that fight and die separately. The head raises a shield below
// 60 % health that only a stomp breaks; losing the legs kills the body and,
// while the head lives, brings out the second form once.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/enemy_cells.h"
#include "game/enemies/enemy_dialog.h"
#include "game/enemies/folder_names.h"

namespace {

// Runs an enemy made of several instances: the body creates three parts, keeps their ids and,
// while in view, writes its position and facing into the living ones. The parts run their own
// steps for shield, walk animation and aiming. Death travels both ways: missing legs mark the body
// for destruction, and a destroyed body marks its remaining parts. The head's phase lives in
// iHead, advanced by both HeadPhase and Stomp, and iZombie keeps a body from creating the second
// form twice.
GameVariable v_xX("_xX");

// The head raises its shield below this share of its hit points, with this
// many hit points; a stomp comes from above this height over the head.
constexpr double kShieldShare = 0.6;
constexpr double kShieldHp = 12;
constexpr double kStompHeight = 18;
// The arms aim within this distance.
constexpr double kArmReach = 256;

// The field keeps its id after the part is gone, so callers check it here before they reach into
// the part.
bool Alive(ScriptFrame& frame, ZMObjectBase* self, const NameSlot& part) {
    return frame.call(fn_scrInstanceExists, Var(self, part).get()).truth();
}

// Only marks the part, with hit points below zero and iDestroy raised. The instance is not removed
// here; its removal has to follow from those marks.
void KillPart(ScriptFrame& frame, ZMObjectBase* self, const NameSlot& part) {
    for (ZMObjectBase* p : frame.with(Var(self, part).get())) {
        Var(p, v_hp) = -1;
        Var(p, v_iDestroy) = 1;
    }
}

// The second form takes the place of a zombie that lost its legs with its
// head alive, once.
void SecondForm(ScriptFrame& frame, ZMObjectBase* self) {
    // BodyStep comes here on each visible step for as long as the body lasts without legs, and
    // BodyDestroy can come here as well. Without the iZombie latch each of those calls would
    // create another second form.
    if (Alive(frame, self, v_myNu) && Var(self, v_iZombie).get() == CValue(0)) {
        frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 600, obj::objEnemyZombie2);
        Var(self, v_iZombie) = 1;
    }
}

// --- body --------------------------------------------------------------------------

void BodyCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyZombie_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    frame.call(fn_scr_debug_message, "ZOMBIE CREATED");
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(3);
    // In GameMaker a greater depth is drawn further back, so the arms at 590 cover the head and
    // legs at 610. All three start at the body's position, and BodyStep moves them from then on.
    Var(self, v_myNu) = frame.call(fn_scr_create_depth, x, y, 610, obj::objEnemyZombieHead);
    Var(self, v_myLegs) = frame.call(fn_scr_create_depth, x, y, 610, obj::objEnemyZombieLegs);
    Var(self, v_myArms) = frame.call(fn_scr_create_depth, x, y, 590, obj::objEnemyZombieArm);
    Var(self, v_iZombie) = 0;
}

void BodyStep(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyZombie_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
    frame.line(2);
    // Out of view, the parts are neither moved nor checked, so lost legs kill the body only once
    // it is back in view.
    if (frame.call(fn_scr_outofview).truth()) return;
    // Read after the enemy step, so the parts follow the position the body has just moved to and
    // do not trail it by a step.
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue facing = Builtin(self, b_image_xscale).get();
    frame.line(4);
    if (Alive(frame, self, v_myArms)) {
        for (ZMObjectBase* arms : frame.with(Var(self, v_myArms).get())) {
            Builtin(arms, b_x) = x;
            Builtin(arms, b_y) = y - CValue(24);
            // The arms are mirrored through the vertical scale because ArmsStep turns them by
            // image_angle: at 180 degrees a flipped yscale keeps the sprite upright. The legs
            // don't rotate and use xscale.
            Builtin(arms, b_image_yscale) = facing;
        }
    }
    frame.line(10);
    if (Alive(frame, self, v_myLegs)) {
        for (ZMObjectBase* legs : frame.with(Var(self, v_myLegs).get())) {
            Builtin(legs, b_x) = x;
            Builtin(legs, b_y) = y;
            Builtin(legs, b_image_xscale) = facing;
        }
    } else {
        frame.line(16);
        // These marks are written again on each visible step until the body is gone, which is
        // harmless as the values don't change.
        Var(self, v_hp) = -1;
        Var(self, v_iDestroy) = 1;
        SecondForm(frame, self);
    }
    frame.line(22);
    if (Alive(frame, self, v_myNu)) {
        // The body's own y is passed with the player's x, so the player's height plays no part in
        // this distance.
        const CValue d = frame.call(fn_distance_to_point, Global(gv_playerx).get(), y);
        // True when the player is out of attack range or within 16, and the head then takes the
        // body's facing. With a range of 100, distances 10 and 120 copy it, while at 50 the head
        // keeps its own facing. The direction in dir is copied in either case.
        const bool near = !(d < Var(self, v_attack_range).get() && d > CValue(16));
        const CValue dir = Var(self, v_dir).get();
        for (ZMObjectBase* head : frame.with(Var(self, v_myNu).get())) {
            Builtin(head, b_x) = x;
            Builtin(head, b_y) = y;
            if (near) Builtin(head, b_image_xscale) = facing;
            Var(head, v_dir) = dir;
        }
    } else {
        frame.line(31);
        Var(self, v_drawHp) = 1;
    }
}

void BodyDestroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyZombie_Destroy_0, self, other);
    frame.line(1);
    frame.call(fn_scr_debug_message, "ZOMBIE DESTROYED");
    if (Alive(frame, self, v_myNu)) KillPart(frame, self, v_myNu);
    frame.line(3);
    if (Alive(frame, self, v_myArms)) KillPart(frame, self, v_myArms);
    frame.line(5);
    // If the legs are already gone, BodyStep has dealt with the second form. This covers a body
    // that dies with its legs still on, and iZombie again blocks a repeat.
    if (Alive(frame, self, v_myLegs)) {
        KillPart(frame, self, v_myLegs);
        SecondForm(frame, self);
    }
}

// --- head ---------------------------------------------------------------------------

void HeadCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyZombieHead_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    frame.line(2);
    Var(self, v_myTxt) = "";
    frame.line(3);
    // The text is prepared only in this room and only while the entry for the ionBoss room is
    // still 0. HeadPhase shows it later, when the shield goes up.
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_ionLab) &&
        EnemyItem(Global(gv_stage_visited).get(), rm::rm_stage_ionBoss) == CValue(0)) {
        Var(self, v_showText) = 1;
        Var(self, v_myTxt) = frame.call(fn_scr_text, 254);
    }
}

// Phases run 0 open, 1 shielded, 2 shield just broken, 3 open again. The phase is read once at the
// top, so a change made here takes effect on the next step. The move from 1 to 2 is made by Stomp;
// phase 3 has no work here, so it lasts until the head dies.
void HeadPhase(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue phase = Var(self, v_iHead).get();
    if (phase == CValue(0)) {
        frame.line(4);
        Var(self, v_takeDamage) = 1;
        // The comparison is strict: with 100 hit points at most, the head stays open at 60 and
        // shields at 59. Clearing iPhase arms the one-time work of the next phase.
        if (Var(self, v_hp).get() < Var(self, v_hpmax).get() * CValue(kShieldShare)) {
            Var(self, v_iPhase) = 0;
            Var(self, v_iHead) = 1;
        }
    } else if (phase == CValue(1)) {
        frame.line(10);
        // The rest of phase 1 repeats each step, but this block runs once. Without the iPhase
        // guard the hit points would be reset to 12 and a new explosion created on each step. The
        // 12 replaces what was left, so 59 also becomes 12.
        if (Var(self, v_iPhase).get() == CValue(0)) {
            frame.call(fn_scr_debug_message, "IHEAD=1 PHASE=0!");
            Var(self, v_hp) = kShieldHp;
            frame.call(fn_scr_create_depth, x, y - CValue(28), 400, obj::o_fx_explosion);
            frame.call(fn_scr_sfx, 31);
            Var(self, v_iPhase) = 1;
        }
        frame.line(17);
        Var(self, v_sprite) = spr::snake_head_shielded;
        Var(self, v_sprite_fire) = Var(self, v_sprite).get();
        Builtin(self, b_sprite_index) = Var(self, v_sprite).get();
        // Clearing showText hands the text to the dialog a single time, although this phase goes
        // on for many steps.
        if (Var(self, v_showText).get() > CValue(0)) {
            Global(gv_dialog) = Var(self, v_myTxt).get();
            Var(self, v_showText) = 0;
        }
        Var(self, v_takeDamage) = 0;
    } else if (phase == CValue(2)) {
        frame.line(26);
        Var(self, v_sprite) = spr::snake_head_shield_broken;
        Var(self, v_sprite_fire) = Var(self, v_sprite).get();
        frame.call(fn_scr_sfx, 31);
        frame.call(fn_scr_create_depth, x, y - CValue(28), 400, obj::o_fx_explosion_dmg_quiet);
        Var(self, v_takeDamage) = 1;
        // Phase 2 lasts one step, so the sound and the explosion play once.
        Var(self, v_iHead) = 3;
    }
}

// A stomp needs overlap, a falling player and enough height. Since y grows downwards, a head at y
// 200 needs the player above 182: 181 counts, 182 does not.
void Stomp(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(35);
    if (!(frame.call(fn_place_meeting, x, y, obj::o_player).truth() &&
          Global(gv_playery).get() < y - CValue(kStompHeight) && Global(gv_player_vspeed).get() > CValue(0)))
        return;
    // This stomp sets phase 2, so the test for phase 3 below fails and breaking the shield costs
    // no hit points.
    if (Var(self, v_iHead).get() == CValue(1)) {
        frame.line(37);
        frame.call(fn_scr_create_depth, x, y - CValue(28), 400, obj::o_fx_explosion_dmg_quiet);
        frame.call(fn_scr_sfx, 31);
        frame.call(fn_scr_debug_message, "PLAYER COLLISION SHIELD DESTORYED!");
        Var(self, v_iHead) = 2;
    }
    frame.line(42);
    if (Var(self, v_iHead).get() == CValue(3)) {
        // The last hit point is not subtracted; iDestroy is raised in its place. From 12, eleven
        // stomps lead to 1 and the twelfth destroys the head, if nothing else changes the hit
        // points.
        if (Var(self, v_hp).get() > CValue(1))
            Var(self, v_hp) -= 1;
        else
            Var(self, v_iDestroy) = 1;
    }
    frame.line(46);
    // Reached by a stomp in any phase, so the player is pushed even when the head loses nothing.
    // The strength is picked at random from 3 and 4.
    frame.call(fn_scrPlayerForceY, frame.call(fn_choose, 3, 4));
    frame.call(fn_scr_sfx, 31);
}

void HeadStep(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyZombieHead_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
    frame.line(2);
    // Out of view the phases stand still and stomps are not tested.
    if (frame.call(fn_scr_outofview).truth()) return;
    HeadPhase(frame, self);
    Stomp(frame, self);
}

void HeadDestroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyZombieHead_Destroy_0, self, other);
    frame.line(1);
    frame.call(fn_scr_debug_message, "*** HEAD DESTROYED");
}

// --- legs ---------------------------------------------------------------------------

void LegsCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyZombieLegs_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    frame.call(fn_scr_debug_message, "LEGS CREATED");
    frame.line(3);
    // xX remembers the last x and imSet the last animation frame; LegsStep compares and restores
    // them.
    Var(self, v_xX) = Builtin(self, b_x).get();
    Var(self, v_imSet) = 0;
    Builtin(self, b_image_speed) = 1;
}

void LegsStep(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyZombieLegs_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
    frame.line(2);
    // BodyStep moves the legs from outside, so walking is recognised by a changed x. When x stops
    // changing the walking sprite is kept until LegsEnd replaces it at the end of the cycle, and
    // further movement brings it back.
    if (Builtin(self, b_x).get() != Var(self, v_xX).get()) {
        if (Var(self, v_sprite).get() != CValue(spr::zombie_legs_walking)) Var(self, v_sprite) = spr::zombie_legs_walking;
        Var(self, v_xX) = Builtin(self, b_x).get();
    }
    frame.line(6);
    // The frame is recorded while no dialog is shown. During a dialog the last recorded frame is
    // written back each step, which holds the legs still although image_speed keeps running.
    if (!EnemyDialogShown(v_dialog))
        Var(self, v_imSet) = Builtin(self, b_image_index).get();
    else
        Builtin(self, b_image_index) = Var(self, v_imSet).get();
}

void LegsEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyZombieLegs_Other_7, self, other);
    frame.line(1);
    Var(self, v_sprite) = spr::spr_1370;
}

void LegsDestroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyZombieLegs_Destroy_0, self, other);
    frame.line(1);
    frame.call(fn_scr_debug_message, "LEGS DESTROYED");
}

// --- arms ---------------------------------------------------------------------------

void ArmsCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyZombieArm_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    frame.line(2);
    // Done after the shared init so that these values replace whatever it has set.
    if (Var(self, v_planetId).get() != CValue(1)) {
        Var(self, v_ammotype) = obj::turret_shot;
        Var(self, v_firecd_init) = 80;
    }
}

void ArmsStep(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyZombieArm_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
    frame.line(2);
    const CValue px = Global(gv_playerx).get();
    const CValue py = Global(gv_playery).get();
    // Beyond reach the arms keep their last angle. The distance is taken to a point 12 above the
    // player's y, while the aim below uses 20 above it.
    if (!(frame.call(fn_distance_to_point, px, py - CValue(12)) < CValue(kArmReach))) return;
    frame.line(3);
    Var(self, v_iTarget) =
        frame.call(fn_point_direction, Builtin(self, b_x).get(), Builtin(self, b_y).get(), px, py - CValue(20));
    frame.line(4);
    Builtin(self, b_image_angle) =
        frame.call(fn_scrAngleRotation, Builtin(self, b_image_angle).get(), Var(self, v_iTarget).get());
    frame.line(5);
    // lerp covers a twentieth of the remaining angle and knows no wrap at 360. From 350 to a
    // target of 10 it would give 333, the long way round; from the equal angle -10 it gives -9.
    // The rotation call therefore has to come first.
    Builtin(self, b_image_angle) =
        frame.call(fn_lerp, Builtin(self, b_image_angle).get(), Var(self, v_iTarget).get(), 0.05);
}

void ArmsDestroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyZombieArm_Destroy_0, self, other);
    frame.line(1);
    frame.call(fn_scr_debug_message, "ARMS DESTROYED");
}

// --- second form ----------------------------------------------------------------------

void SecondCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyZombie2_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_debugmsg, "ZOMBIE2 CREATED");
    frame.line(2);
    frame.call(fn_scr_enemy_init);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyZombie2_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
}

// Shared by all five objects, so each of them runs under the body's frame name.
void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyZombie_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_draw);
}

void SecondDestroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyZombie2_Destroy_0, self, other);
    frame.line(1);
    frame.call(fn_scr_debug_message, "ZOMBIE2 DESTROYED");
}

// The GameEvent objects are temporaries that end with their statement, so the lasting registration
// has to happen in their constructor.
struct Registrar {
    Registrar() {
        GameEvent("objEnemyZombie", EVENT_CREATE, 0, &BodyCreate);
        GameEvent("objEnemyZombie", EVENT_STEP, EVENT_STEP_NORMAL, &BodyStep);
        GameEvent("objEnemyZombie", EVENT_DESTROY, 0, &BodyDestroy);
        GameEvent("objEnemyZombieHead", EVENT_CREATE, 0, &HeadCreate);
        GameEvent("objEnemyZombieHead", EVENT_STEP, EVENT_STEP_NORMAL, &HeadStep);
        GameEvent("objEnemyZombieHead", EVENT_DESTROY, 0, &HeadDestroy);
        GameEvent("objEnemyZombieLegs", EVENT_CREATE, 0, &LegsCreate);
        GameEvent("objEnemyZombieLegs", EVENT_STEP, EVENT_STEP_NORMAL, &LegsStep);
        GameEvent("objEnemyZombieLegs", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &LegsEnd);
        GameEvent("objEnemyZombieLegs", EVENT_DESTROY, 0, &LegsDestroy);
        GameEvent("objEnemyZombieArm", EVENT_CREATE, 0, &ArmsCreate);
        GameEvent("objEnemyZombieArm", EVENT_STEP, EVENT_STEP_NORMAL, &ArmsStep);
        GameEvent("objEnemyZombieArm", EVENT_DESTROY, 0, &ArmsDestroy);
        GameEvent("objEnemyZombie2", EVENT_CREATE, 0, &SecondCreate);
        GameEvent("objEnemyZombie2", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
        GameEvent("objEnemyZombie2", EVENT_DESTROY, 0, &SecondDestroy);
        for (const char* name :
             {"objEnemyZombie", "objEnemyZombieHead", "objEnemyZombieLegs", "objEnemyZombieArm", "objEnemyZombie2"})
            GameEvent(name, EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
    }
} g_registrar;

}  // namespace
