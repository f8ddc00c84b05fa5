// scrEnemyMoveTurret: the fixed turret opens when the player is level with it
// and near (or it is hurt), fires along its axis at a fixed cadence while in
// view, closes after a while without a target, carries a light while open,
// and bursts into debris and a wreck when destroyed.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/enemy_dialog.h"
#include "game/enemies/enemy_turret.h"
#include "game/enemies/folder_names.h"

namespace {

// Speed of a shot along the turret's axis, and the distance of the muzzle.
constexpr double kShotSpeed = 12;
// Multiplied by the vertical scale for horizontal fire, so a turret with scale -1 has its muzzle 9
// px below its origin instead of above.
constexpr double kMuzzle = 9;

// Creates one shot and restarts the cadence. Turrets at 90 or 270 degrees fire up or down; at any
// other angle they fire left or right.
void Fire(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue px = Global(gv_playerx).get();
    const CValue py = Global(gv_playery).get();
    const CValue angle = Builtin(self, b_image_angle).get();
    if (!(angle == CValue(90) || angle == CValue(270))) {
        // A player at exactly the same x counts as being on the left.
        Var(self, v_lr) = px > x ? 1 : -1;
        Var(self, v_myfire) = frame.call(fn_scr_create_depth, x, y - CValue(kMuzzle) * Builtin(self, b_image_yscale).get(),
                                         -400, obj::turret_shot);
        for (ZMObjectBase* shot : frame.with(Var(self, v_myfire).get())) {
            Builtin(shot, b_hspeed) = CValue(kShotSpeed) * Var(self, v_lr).get();
            // Gives the shot a slight drift towards a player more than 8 px above or below; within
            // that band its vertical speed is left as created.
            if (py > y + CValue(8)) Builtin(shot, b_vspeed) = 1;
            if (py < y - CValue(8)) Builtin(shot, b_vspeed) = -1;
        }
    } else {
        Var(self, v_lr) = py > y ? 1 : -1;
        // The muzzle sits left of the origin at 90 degrees and right of it at 270.
        const CValue mx = angle == CValue(90) ? x - CValue(kMuzzle) : x + CValue(kMuzzle);
        Var(self, v_myfire) = frame.call(fn_scr_create_depth, mx, y, -400, obj::turret_shot);
        for (ZMObjectBase* shot : frame.with(Var(self, v_myfire).get()))
            Builtin(shot, b_vspeed) = CValue(kShotSpeed) * Var(self, v_lr).get();
    }
    Var(self, v_myfire) = 0;
    // The countdown must reach 0 before the next shot, so an initial value of 30 gives one shot
    // every 31 steps.
    Var(self, v_firecd) = Var(self, v_firecd_init).get();
}

// Leaves debris and a wreck in the turret's place. The turret pointer stays separate from the loop
// variable because the wreck's fields are filled from the turret's.
void Destroy(ScriptFrame& frame, ZMObjectBase* turret) {
    ZMObjectBase* self = turret;
    // More detail means more debris: gv_details at 0 gives 3 pieces, at 4 it gives 5.
    const CValue pieces = frame.call(fn_round, CValue(3) + Global(gv_details).get() * CValue(0.5));
    for (int32_t i = 0; i < pieces.toInt(); ++i)
        frame.call(fn_scr_create_depth, Builtin(self, b_x).get() + frame.call(fn_irandom_range, -4, 4),
                   Builtin(self, b_y).get() + frame.call(fn_irandom_range, -4, 4), -400, obj::o_fx_explosion);
    // The light is reached through v_mylight, so it is removed while the turret still holds that
    // handle.
    frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
    Var(self, v_mydown) = frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                                     Builtin(self, b_depth).get(), obj::o_enemy_down);
    for (ZMObjectBase* wreck : frame.with(Var(self, v_mydown).get())) {
        // The wreck remembers which object it came from and takes over scale, angle and head data,
        // so it lies just as the turret was mounted.
        Var(wreck, v_object) = Builtin(turret, b_object_index).get();
        Builtin(wreck, b_sprite_index) = spr::turret_wreck;
        Var(wreck, v_downanim) = Var(turret, v_downanim).get();
        Var(wreck, v_heads) = Var(turret, v_heads).get();
        Var(wreck, v_hoffx) = Var(turret, v_hoffx).get();
        Var(wreck, v_hoffy) = Var(turret, v_hoffy).get();
        Builtin(wreck, b_image_xscale) = Builtin(turret, b_image_xscale).get();
        Builtin(wreck, b_image_yscale) = Builtin(turret, b_image_yscale).get();
        Builtin(wreck, b_image_angle) = Builtin(turret, b_image_angle).get();
        Builtin(wreck, b_depth) = Builtin(turret, b_depth).get();
    }
    // Comes last, since the copying above still reads from the turret.
    frame.call(fn_instance_destroy);
}

}  // namespace

// One step of the turret: look for the player, apply damage, keep the light in line with the
// state, then run the state. The damage callback may be null. It runs after the alert test, so
// health it takes away raises the alert on the next step, while a state it sets counts at once.
void EnemyTurret_Work(ScriptFrame& frame, ZMObjectBase* self, void (*damage)(ScriptFrame&, ZMObjectBase*)) {
    frame.line(1);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue py = Global(gv_playery).get();
    // The turret's own y is passed in, so only horizontal distance matters. Health below the
    // maximum keeps it alert at any range.
    const bool alert = frame.call(fn_distance_to_point, Global(gv_playerx).get(), y) < Var(self, v_range).get() ||
                       Var(self, v_hp).get() < Var(self, v_hpmax).get();
    frame.line(2);
    // Either a negative vertical scale or a half turn counts as hanging upside down.
    const bool flipped =
        Builtin(self, b_image_yscale).get() < CValue(0) || Builtin(self, b_image_angle).get() == CValue(180);
    // The height band reaches further on the side the turret faces. At y = 200 an upright turret
    // accepts 152 < py <= 216, a flipped one 184 <= py < 248.
    const bool level = flipped ? py >= y - CValue(16) && py < y + CValue(48) : py <= y + CValue(16) && py > y - CValue(48);
    frame.line(3);
    const bool fire = alert && level;
    if (damage) damage(frame, self);
    frame.line(4);
    const CValue state = Var(self, v_state).get();
    // Uses the state from before this step's transition, so the light appears or disappears one
    // step after the turret leaves or enters state 0.
    if (state == CValue(0)) {
        if (frame.call(fn_scrInstanceExists, Var(self, v_mylight).get()).truth()) {
            frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
            Var(self, v_mylight) = 0;
        }
    } else if (!frame.call(fn_scrInstanceExists, Var(self, v_mylight).get()).truth()) {
        Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::light, x, y - CValue(16), 1, 255);
    }
    frame.line(10);
    if (Builtin(self, b_image_index).get() < Builtin(self, b_image_number).get()) Builtin(self, b_image_speed) = 0.1;
    frame.line(11);
    // Only the moves from 0 to 1 and from 2 to 3 are made here. States 1 and 3 set their sprite
    // and leave v_state alone.
    if (state == CValue(0)) {
        Builtin(self, b_sprite_index) = spr::turret_closed;
        if (fire) Var(self, v_state) = 1;
    } else if (state == CValue(1)) {
        Builtin(self, b_sprite_index) = spr::spr_657;
    } else if (state == CValue(2)) {
        Builtin(self, b_sprite_index) = spr::spr_660;
        frame.line(17);
        // The view is widened by 16 px on each side. Outside it, or during a dialogue, the
        // countdown stands still instead of running on.
        if (!EnemyDialogShown(v_dialog) && x > Global(gv_view_x).get() - CValue(16) &&
            x < Global(gv_view_xw).get() + CValue(16) && y > Global(gv_view_y).get() - CValue(16) &&
            y < Global(gv_view_yh).get() + CValue(16)) {
            if (Var(self, v_firecd).get() > CValue(0))
                Var(self, v_firecd) -= 1;
            else
                Fire(frame, self);
        }
        frame.line(24);
        if (!fire) {
            // Runs down only in steps without a target, so a brief loss of the player does not
            // close the turret while the count lasts.
            if (Var(self, v_reset_cd).get() > CValue(0)) {
                Var(self, v_reset_cd) -= 1;
            } else {
                // Refilled on closing, so a reopened turret waits a full interval before its first
                // shot.
                Var(self, v_firecd) = Var(self, v_firecd_init).get();
                Var(self, v_state) = 3;
            }
        }
    } else if (state == CValue(3)) {
        Builtin(self, b_sprite_index) = spr::spr_658;
    }
}

// Must follow EnemyTurret_Work, because the turret may be destroyed here. Either its own
// v_iDestroy or the global gv_killall is enough.
void EnemyTurret_Death(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(33);
    if (Var(self, v_iDestroy).get() > CValue(0) || Global(gv_killall).get() > CValue(0)) Destroy(frame, self);
}

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrEnemyMoveTurret, self, other, argc, args);
    // This variant passes no damage callback, so the damage step is skipped.
    EnemyTurret_Work(frame, self, nullptr);
    EnemyTurret_Death(frame, self);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrEnemyMoveTurret, self, other, argc, args);
    frame.line(1);
    // Points to the same function that g_script registers by name.
    Global(gv_scrEnemyMoveTurret) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrEnemyMoveTurret", &Script);
GameGlobalScript g_file("scrEnemyMoveTurret", 10, &FileInit);

}  // namespace
