// objBossEnigma: the head of the Enigma boss. Its Create lowers it 64 px,
// sets it up as a boss and makes its two saw blades and its shield; its Draw
// runs the common enemy step and draw and then the attacks: spike pairs once
// it has sunk in phase 4, paired shots, triple shots, and by its gun cycle
// the ground attack or two beams that ease towards a player below it. While
// the game is stopped it is immune and silent; at its death the body's hit
// points go to 0 and every saw blade goes.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

constexpr double kBeamLength = 280;
constexpr double kSpikeHeight = 496;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBossEnigma_Create_0, self, other);
    frame.line(1);
    Var(self, v_yyy) = Builtin(self, b_y).get();
    // yyy keeps the height from before this drop; the blades and the shield below are placed from
    // the lowered y.
    Builtin(self, b_y) += 64;
    // Alpha 0 hides the head but, unlike clearing visible, does not keep the engine from running
    // its Draw event, where its work is done.
    Builtin(self, b_image_alpha) = 0;
    Builtin(self, b_image_speed) = 0;
    Var(self, v_yini) = 0;
    Var(self, v_destrox) = 1;
    Var(self, v_iim) = 0;
    Var(self, v_fireWait) = 0;
    Var(self, v_swah) = 0;
    Var(self, v_swar) = 0;
    frame.line(11);
    frame.call(fn_scr_enemy_init);
    frame.line(12);
    frame.call(fn_scr_boss_init);
    frame.line(13);
    // iPhase is the beam angle in degrees, 90 being straight up; the fight's phase is v_phase.
    // Setting it after both init scripts makes 90 stand whatever they do.
    Var(self, v_iPhase) = 90;
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue depth = Builtin(self, b_depth).get();
    // Higher depth is drawn first, so the blades lie behind the head and the shield, at depth -
    // 100, in front.
    Var(self, v_mySwingL) = frame.call(fn_scr_create_depth, x - CValue(32), y + CValue(12), depth + CValue(100),
                                       obj::o_stage_spikes);
    Var(self, v_mySwingR) = frame.call(fn_scr_create_depth, x + CValue(32), y + CValue(12), depth + CValue(100),
                                       obj::o_stage_spikes);
    frame.line(16);
    frame.call(fn_scr_create_depth, x, y, depth - CValue(100), obj::objBossEnigmaShield);
    frame.line(17);
    Var(self, v_laserCol1) = 0;
    Var(self, v_laserCol2) = 0;
    Var(self, v_extraFire) = 0;
}

// A pair of spikes behind the boss, the left one mirrored, every 70 frames
// once the boss has sunk to its floor in phase 4.
void Spikes(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue y = Builtin(self, b_y).get();
    if (y < CValue(kSpikeHeight)) {
        if (DebugLog_On())
            frame.call(fn_scr_debug_message, CValue("ENIGMA WAIT FOR Y: ") + frame.call(fn_string, y) + CValue(" >516"));
        return;
    }
    if (DebugLog_On())
        frame.call(fn_scr_debug_message,
                   CValue("ENIGMA SPIKE: CAN FIRE NOW! ") + frame.call(fn_string, Var(self, v_extraFire).get()));
    // One counter serves the spikes here and the triple shots in Attacks, and it moves only while
    // one of them runs. A rest carries over: leaving phase 2 with 60 left holds back the first
    // spikes for 60 frames after the height is reached.
    if (Var(self, v_extraFire).get() > CValue(0)) {
        Var(self, v_extraFire) -= 1;
        return;
    }
    const CValue x = Builtin(self, b_x).get();
    const CValue depth = Builtin(self, b_depth).get() + CValue(20);
    const CValue left = frame.call(fn_scr_create_depth, x - CValue(12), y + CValue(12), depth, obj::objAttackSpike);
    frame.call(fn_scr_create_depth, x + CValue(12), y + CValue(12), depth, obj::objAttackSpike);
    // The spike multiplies its speed by image_xscale, so -1 both mirrors it and sends it left.
    for (ZMObjectBase* spike : frame.with(left)) Builtin(spike, b_image_xscale) = -1;
    if (DebugLog_On())
        frame.call(fn_scr_debug_message, CValue("ENIGMA SPIKE FIRED: ") +
                                             frame.call(fn_string, frame.call(fn_instance_number, obj::objAttackSpike)));
    Var(self, v_extraFire) = 69;
}

// Two of the object at the guns, unless one of it is still about.
void GroundPair(ScriptFrame& frame, int32_t object, const CValue& x, const CValue& xOff, const CValue& y) {
    // The test covers the whole object, so a new pair waits until both shots of the last one are
    // gone.
    if (frame.call(fn_instance_exists, object).truth()) return;
    frame.call(fn_scr_create_depth, x - xOff, y, 0, object);
    frame.call(fn_scr_create_depth, x + xOff, y, 0, object);
}

void GroundAttack(ScriptFrame& frame, ZMObjectBase* self, const CValue& xOff, const CValue& yOff) {
    const CValue hold = Var(self, v_holdFire).get();
    // Above 0 the attack runs, at or below 0 it rests. The rest takes 261 frames from 0 down to
    // -261, and one more reloads 190, or 210 with hardmode and hardcore both 1. The count stands
    // still while Attacks is not called.
    if (hold <= CValue(0)) {
        if (hold >= CValue(-260))
            Var(self, v_holdFire) -= 1;
        else
            Var(self, v_holdFire) =
                CValue(190) + CValue(10) * (Global(gv_hardmode).get() + Global(gv_hardcore).get());
        return;
    }
    Var(self, v_holdFire) -= 1;
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue hp = Var(self, v_hp).get();
    const CValue hpmax = Var(self, v_hpmax).get();
    const CValue px = Global(gv_playerx).get();
    const CValue py = Global(gv_playery).get();
    // Measured to the player's x at the head's own height, so 140 is a sideways reach and the
    // depth below does not count. A player in this zone never gets the ground pair, and no beams
    // either from 80% health up.
    if (py > y + CValue(26) && frame.call(fn_distance_to_point, px, y) < CValue(140)) {
        if (!(hp < hpmax * CValue(0.8))) return;
        const CValue target = frame.call(fn_point_direction, x, y, px, py);
        // Both beams use the angle from before this frame's turn, and the aim turns only when both
        // calls return 0.
        const CValue phase = Var(self, v_iPhase).get();
        Var(self, v_laserCol1) = frame.call(fn_scrLaser, kBeamLength, phase, x - xOff, y + yOff);
        Var(self, v_laserCol2) = frame.call(fn_scrLaser, kBeamLength, phase, x + xOff, y + yOff);
        if (Var(self, v_laserCol1).get() == CValue(0) && Var(self, v_laserCol2).get() == CValue(0) &&
            Global(gv_stop).get() == CValue(0))
            Var(self, v_iPhase) = frame.call(fn_scrLerpWox, Var(self, v_iPhase).get(), target, 0.1, 1);
        return;
    }
    // Exactly half health already counts as late: with hpmax 200, 101 gives heavy_attack and 100
    // gives boss_attack_late.
    GroundPair(frame, hp > hpmax * CValue(0.5) ? obj::heavy_attack : obj::boss_attack_late, x, xOff, y + yOff);
}

void Attacks(ScriptFrame& frame, ZMObjectBase* self, CValue xOff, CValue yOff) {
    // Below 40% the two guns become one at the centre, so pairs start on the same spot and the
    // beams coincide.
    if (Var(self, v_hp).get() < Var(self, v_hpmax).get() * CValue(0.4)) {
        yOff = 0;
        xOff = 0;
    }
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(40);
    if (!frame.call(fn_instance_exists, obj::side_attack).truth() && Var(self, v_fireWait).get() == CValue(0)) {
        frame.call(fn_scr_create_depth, x - xOff, y + yOff, 0, obj::side_attack);
        frame.call(fn_scr_create_depth, x + xOff, y + yOff, 0, obj::side_attack);
        // Draw counts this down in every phase, so the next pair comes 30 frames later at the
        // earliest.
        Var(self, v_fireWait) = 30;
    }
    frame.line(46);
    if (Var(self, v_extraFire).get() > CValue(0)) {
        Var(self, v_extraFire) -= 1;
    } else {
        if (frame.call(fn_choose, 0, 1) == CValue(1))
            frame.call(fn_scrAttackTripple, x + xOff, y + yOff);
        else
            frame.call(fn_scrAttackTripple, x - xOff, y + yOff);
        // 90 waiting frames and the firing frame make a triple shot every 91 frames.
        Var(self, v_extraFire) = 90;
    }
    frame.line(53);
    GroundAttack(frame, self, xOff, yOff);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBossEnigma_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
    frame.call(fn_scr_enemy_draw);
    frame.line(3);
    const CValue xOff = 12;
    const CValue yOff = 0;
    frame.line(5);
    if (Global(gv_stop).get() > CValue(0)) {
        // Written after the enemy step, so it overrides what the step left. The return also holds
        // the counters and the death handling below until the game runs on.
        Var(self, v_takeDamage) = 0;
        return;
    }
    frame.line(8);
    if (Var(self, v_fireWait).get() > CValue(0)) Var(self, v_fireWait) -= 1;
    const CValue phase = Var(self, v_phase).get();
    // In phase 3 takeDamage keeps what the enemy step or a stop left in it.
    if (phase != CValue(3)) Var(self, v_takeDamage) = 1;
    frame.line(11);
    if (Var(self, v_takeDamage).get() == CValue(0))
        frame.call(fn_draw_sprite, spr::spr_1165, Builtin(self, b_image_index).get(), Builtin(self, b_x).get(),
                   Builtin(self, b_y).get());
    frame.line(13);
    const CValue hp = Var(self, v_hp).get();
    // Below a third of its health it keeps attacking in its shielded retreat.
    const bool laser = hp < Var(self, v_hpmax).get() * CValue(0.33) && phase == CValue(3);
    frame.line(15);
    if (phase == CValue(4)) Spikes(frame, self);
    frame.line(30);
    // With hpmax 300, beams open below 240, the guns merge below 120 and phase 3 attacks below 99,
    // so those attacks come from the single centre gun.
    if (phase == CValue(2) || laser) Attacks(frame, self, xOff, yOff);
    frame.line(80);
    if (Var(self, v_hp).get() < CValue(1)) {
        // The body's own check for a missing head waits until gv_time_room is above 9; this works
        // at any time.
        for (ZMObjectBase* body : frame.with(obj::objBossEnigmaBody)) Var(body, v_hp) = 0;
        if (frame.call(fn_instance_exists, obj::o_stage_spikes).truth())
            frame.call(fn_instance_destroy, obj::o_stage_spikes);
    }
}

GameEvent g_create("objBossEnigma", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objBossEnigma", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
