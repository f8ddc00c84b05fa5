// The shield carrier pushes a shield piece in front of itself. The shield
// reacts to the player's shots: it shows its hit sprite, stops the carrier
// while it is hit, and breaks after two damaging contacts, which only the
// charged shot can deal, each after a cool-down.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// Frames after a contact before the next one may damage the shield.
constexpr double kCoolDown = 30;
// Image speed of the shield piece outside a stop. ShieldBeginStep writes it back on each such
// step, because a stop sets the speed to 0.
constexpr double kAnimation = 0.15;

void CarrierCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_shield_Create_0, self, other);
    frame.line(1);
    // 0 means that no shield has been made yet. It is stored before the set-up runs, so
    // CarrierDestroy finds a defined value however early the carrier goes.
    Var(self, v_myShield) = 0;
    frame.line(2);
    frame.call(fn_scr_enemy_init);
    frame.line(3);
    // GameMaker draws lower depths later, so 10 less puts the shield over its carrier: a carrier
    // at depth 0 gets a shield at -10.
    Var(self, v_myShield) = frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                                       Builtin(self, b_depth).get() - CValue(10), obj::o_enemy_shield_part);
}

void CarrierStep(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_shield_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
}

void CarrierDraw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_shield_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_draw);
    frame.line(2);
    const CValue shield = Var(self, v_myShield).get();
    // The stored id outlives the shield. Once the piece has broken, v_myShield still holds the old
    // value, so it has to be checked before use.
    if (!frame.call(fn_scrInstanceExists, shield).truth()) return;
    ZMObjectBase* carrier = self;
    bool hit = false;
    for (ZMObjectBase* s : frame.with(shield)) {
        // Copied after the carrier's step, so the shield sits where the carrier is drawn. The
        // contact test in the next Begin Step uses this position.
        Builtin(s, b_x) = Builtin(carrier, b_x).get();
        Builtin(s, b_y) = Builtin(carrier, b_y).get();
        Builtin(s, b_image_xscale) = Builtin(carrier, b_image_xscale).get();
        hit = Var(s, v_shield_hit).get() > CValue(0);
    }
    // Contact set the flag in Begin Step, which GameMaker runs before Draw. Clearing hspeed here,
    // after the carrier's own step, overrides the speed that step left.
    if (hit) Builtin(self, b_hspeed) = 0;
}

void CarrierDestroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_shield_Destroy_0, self, other);
    frame.line(1);
    const CValue shield = Var(self, v_myShield).get();
    if (shield != CValue(0) && frame.call(fn_scrInstanceExists, shield).truth()) frame.call(fn_instance_destroy, shield);
}

void ShieldCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_shield_part_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    frame.line(2);
    Var(self, v_plaso) = 1;
    // Written after the set-up, so these 2 hit points stand whatever the set-up stored.
    Var(self, v_hp) = 2;
    Var(self, v_changeCd) = 4;
    Var(self, v_shield_hit) = 0;
    Builtin(self, b_image_speed) = kAnimation;
}

// A shot that touches the shield restarts the cool-down on every step it stays, so a lingering
// shot hurts once at most. Example: a charged shot with v_changeCd at 0 takes v_hp from 2 to 1 and
// sets 30; after 30 steps without contact the count is 0 again, and the next charged shot brings
// v_hp to 0.
void Contact(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(5);
    if (frame.call(fn_place_meeting, x, y, obj::player_shot_parent).truth()) {
        // v_plaso lets the sound play once per contact; a step without contact arms it again.
        if (Var(self, v_plaso).get() == CValue(1)) {
            frame.call(fn_scr_sfx, 108);
            Var(self, v_plaso) = 0;
        }
        Builtin(self, b_sprite_index) = spr::shield_hit;
        if (Var(self, v_changeCd).get() == CValue(0) && frame.call(fn_place_meeting, x, y, obj::o_bullet_charge).truth())
            Var(self, v_hp) -= 1;
        Var(self, v_changeCd) = kCoolDown;
        Var(self, v_shield_hit) = 1;
        return;
    }
    frame.line(15);
    Var(self, v_plaso) = 1;
    if (Var(self, v_changeCd).get() > CValue(0))
        Var(self, v_changeCd) -= 1;
    else
        Builtin(self, b_sprite_index) = spr::shield_idle;
    Var(self, v_shield_hit) = 0;
}

void ShieldBeginStep(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_shield_part_Step_1, self, other);
    frame.line(1);
    if (Global(gv_stop).get() != CValue(0)) {
        Builtin(self, b_image_speed) = 0;
    } else {
        frame.line(3);
        Builtin(self, b_image_speed) = kAnimation;
        Contact(frame, self);
    }
    frame.line(22);
    // Checked after Contact, so the shield breaks in the same step as its last hit.
    if (Var(self, v_hp).get() < CValue(1)) {
        frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), -400, obj::o_fx_explosion);
        frame.call(fn_instance_destroy);
    }
}

struct Registrar {
    Registrar() {
        GameEvent("o_enemy_shield", EVENT_CREATE, 0, &CarrierCreate);
        GameEvent("o_enemy_shield", EVENT_STEP, EVENT_STEP_NORMAL, &CarrierStep);
        GameEvent("o_enemy_shield", EVENT_DRAW, EVENT_DRAW_NORMAL, &CarrierDraw);
        GameEvent("o_enemy_shield", EVENT_DESTROY, 0, &CarrierDestroy);
        GameEvent("o_enemy_shield_part", EVENT_CREATE, 0, &ShieldCreate);
        GameEvent("o_enemy_shield_part", EVENT_STEP, EVENT_STEP_BEGIN, &ShieldBeginStep);
    }
} g_registrar;

}  // namespace
