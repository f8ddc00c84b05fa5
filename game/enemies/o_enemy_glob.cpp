// o_enemy_glob: a stationary biting blob. It faces the player, plays its
// attack once the player is within reach and bites for 24 whenever a biting
// frame overlaps the player, looping back to bite again; it dies into a wreck
// with an explosion and debris. The core hurts it; it has no enemy step.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// Frames above this one bite; a bite sends the attack back to kBiteLoop.
constexpr double kBiteFrame = 21;
// At 0.2 frames per step, going from 14 to just past 21 takes about 36 steps, which is the time
// between bites on a player who stays in contact.
constexpr double kBiteLoop = 14;
constexpr double kBiteDamage = 24;
constexpr double kAttackSpeed = 0.2;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_glob_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    // The values below follow the shared init so that they replace what it has set. sfx at 1 means
    // the attack sound is ready to play.
    frame.line(2);
    Builtin(self, b_image_speed) = 0;
    Var(self, v_state) = 0;
    Var(self, v_range) = 48;
    Var(self, v_sprite) = spr::glob;
    Var(self, v_downanim) = spr::glob;
    Var(self, v_iDestroy) = 0;
    Var(self, v_mylight) = 0;
    Var(self, v_hit) = 0;
    Var(self, v_sfx) = 1;
    Var(self, v_spawn) = 0;
    Var(self, v_firecd_init) = 60;
    Var(self, v_firecd) = Var(self, v_firecd_init).get();
    Var(self, v_attack) = 0;
    Var(self, v_lr) = frame.call(fn_choose, -1, 1);
    frame.line(17);
    frame.call(fn_scr_stop_init);
}

// Runs once per step while the attack flag is up. Step does not lower that flag when the player
// leaves, so an attack that has begun plays on to its end.
void Attack(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(12);
    Var(self, v_bite) = frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player);
    // Stops at the last frame, before the animation can wrap: with 30 frames the attack ends once
    // the index reaches 29.
    if (Builtin(self, b_image_index).get() < Builtin(self, b_image_number).get() - CValue(1)) {
        Builtin(self, b_image_speed) = kAttackSpeed;
        if (Var(self, v_bite).get() > CValue(0) && Builtin(self, b_image_index).get() > CValue(kBiteFrame)) {
            frame.line(15);
            frame.call(fn_scr_hpup, -kBiteDamage);
            // Without this jump back, the overlap would cost 24 hit points on each step spent
            // above the biting frame.
            Builtin(self, b_image_index) = kBiteLoop;
            Var(self, v_bite) = 0;
        }
    } else {
        frame.line(19);
        Builtin(self, b_image_speed) = 0;
        Builtin(self, b_image_index) = 0;
        Var(self, v_attack) = 0;
    }
}

void Death(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(26);
    frame.call(fn_scr_create_depth, x, y, -400, obj::o_fx_explosion);
    frame.line(27);
    // The debris count grows with the detail setting: 0 gives 3 pieces, 2 gives 4.
    const CValue pieces = frame.call(fn_round, CValue(3) + Global(gv_details).get() * CValue(0.5));
    for (int32_t i = 0; i < pieces.toInt(); ++i) {
        const CValue a = frame.call(fn_irandom_range, -4, 4);
        const CValue b = frame.call(fn_irandom_range, -4, 4);
        frame.call(fn_scr_create_depth, x + a, y + b, 800, obj::o_fx_parts);
    }
    frame.line(29);
    Var(self, v_mydown) = frame.call(fn_scr_create_depth, x, y, Builtin(self, b_depth).get(), obj::o_enemy_down);
    // Inside the loop the wreck is the instance written to, so the glob keeps a name of its own
    // for copying its angle and scales.
    ZMObjectBase* glob = self;
    for (ZMObjectBase* wreck : frame.with(Var(glob, v_mydown).get())) {
        Var(wreck, v_object) = obj::o_enemy_glob;
        Var(wreck, v_downanim) = spr::glob_wreck;
        Var(wreck, v_imgspd) = 0.6;
        Builtin(wreck, b_image_speed) = 0.6;
        Builtin(wreck, b_sprite_index) = spr::glob_wreck;
        Builtin(wreck, b_image_angle) = Builtin(glob, b_image_angle).get();
        Builtin(wreck, b_image_xscale) = Builtin(glob, b_image_xscale).get();
        Builtin(wreck, b_image_yscale) = Builtin(glob, b_image_yscale).get();
    }
    frame.line(40);
    frame.call(fn_scr_sfx, 110);
    // Comes last because the wreck is set up from the glob's own values. Step does nothing after
    // Death, so the destroyed glob is not used again.
    frame.call(fn_instance_destroy);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_glob_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    frame.call(fn_scrScanStep);
    // Damage, facing and attack wait while the game is stopped. The iDestroy test at the end lies
    // outside this block, so a glob marked for death still dies during a stop.
    frame.line(3);
    if (Global(gv_stop).get() < CValue(1)) {
        const CValue px = Global(gv_playerx).get();
        frame.line(4);
        // At equal x the glob faces right.
        Builtin(self, b_image_xscale) = px < Builtin(self, b_x).get() ? -1 : 1;
        frame.line(5);
        if (frame.call(fn_distance_to_point, px, Global(gv_playery).get()) < Var(self, v_range).get()) {
            Var(self, v_attack) = 1;
            // An attack that ends with the player still in range restarts on the next step without
            // passing the idle branch, which is what sets sfx to 1. The sound therefore plays once
            // per approach and not once per attack.
            if (Var(self, v_sfx).get() > CValue(0)) {
                frame.call(fn_scr_sfx, 46);
                Var(self, v_sfx) = 0;
            }
        }
        // A glob shot down to no hit points is dying.
        frame.line(9);
        // Damage is applied before the hit points are tested, so a fatal hit leads to Death in the
        // same step, after that step's attack work.
        frame.call(fn_scr_enemy_damage);
        if (Var(self, v_hp).get() <= CValue(0)) Var(self, v_iDestroy) = 1;
        frame.line(10);
        if (Var(self, v_attack).get() > CValue(0)) {
            Attack(frame, self);
        } else {
            frame.line(22);
            Var(self, v_sfx) = 1;
            Builtin(self, b_image_speed) = 0;
            Builtin(self, b_image_index) = 0;
        }
    }
    frame.line(25);
    if (Var(self, v_iDestroy).get() > CValue(0)) Death(frame, self);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_glob_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.line(2);
    frame.call(fn_scr_fx_hit);
    frame.line(3);
    // The debug view prints the attack flag 16 above the glob.
    if (Global(gv_zdebug).get() > CValue(0))
        frame.call(fn_draw_text_pixel, Var(self, v_attack).get(), Builtin(self, b_x).get(),
                   Builtin(self, b_y).get() - CValue(16), 1, 1, 16777215, 1, 0, 0);
}

GameEvent g_create("o_enemy_glob", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_enemy_glob", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_enemy_glob", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
