// The hammer: a walking enemy of the core that attacks with a hammer blow.
// Its swing plays twice, hurts the player within its blow window, shakes the
// screen once per play and vanishes once no hammer overlaps it. The hammer
// holds the hammer in its hand while no swing overlaps it. The shield prop
// only animates.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// The hammer's movement kind, for which the hand hammer is drawn.
constexpr double kHammerKind = 17;
// The swing's blow window: frames above 10 sound and shake, above 11 hurt,
// both below 17.
constexpr double kSoundFrom = 10;
constexpr double kHurtFrom = 11;
constexpr double kWindowEnd = 17;
// The shake fades out over this distance.
constexpr double kShakeReach = 128;

// --- hammer -----------------------------------------------------------------------

void HammerCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_hammer_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    frame.line(2);
    // Zero stands for no shield; ShieldLinked relies on it.
    Var(self, v_myShield) = 0;
}

// Zero is turned away before the existence call, and that call catches a handle whose shield is
// already gone. Both the draw and the destroy event ask here before they touch the shield.
bool ShieldLinked(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue shield = Var(self, v_myShield).get();
    return shield != CValue(0) && frame.call(fn_scrInstanceExists, shield).truth();
}

void HandHammer(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    if (frame.call(fn_place_meeting, x, y, obj::o_enemy_hammer_weapon).truth()) {
        // The overlap test only tells that some swing touches the hammer; the one to turn is
        // picked by distance. It takes over the hammer's facing on each draw, so it follows when
        // the hammer turns around.
        const CValue swing = frame.call(fn_instance_nearest, x, y, obj::o_enemy_hammer_weapon);
        ZMObjectBase* hammer = self;
        for (ZMObjectBase* s : frame.with(swing)) Builtin(s, b_image_xscale) = Builtin(hammer, b_image_xscale).get();
        return;
    }
    frame.call(fn_draw_sprite_ext, spr::hammer_in_hand, -1, x, y - CValue(26), Builtin(self, b_image_xscale).get(),
               Builtin(self, b_image_yscale).get(), Builtin(self, b_image_angle).get(), 16777215, 1);
}

void HammerDraw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_hammer_Draw_0, self, other);
    frame.line(1);
    // A nonzero deko holds the first frame and returns before the enemy step, so such a hammer
    // neither steps nor draws through the calls below.
    if (Var(self, v_deko).get() != CValue(0)) {
        Builtin(self, b_image_index) = 0;
        return;
    }
    frame.line(4);
    // The step runs inside the draw event and comes first, so the drawing, the hand hammer and the
    // shield position below use the state it leaves behind.
    frame.call(fn_scr_enemy_step);
    frame.call(fn_scr_enemy_draw);
    frame.line(6);
    if (Var(self, v_kitype).get() == CValue(kHammerKind)) HandHammer(frame, self);
    frame.line(14);
    if (ShieldLinked(frame, self)) {
        ZMObjectBase* hammer = self;
        // The shield is carried along by being placed on the hammer at each draw, facing the
        // opposite way. iDestroy goes back to 10 each time, the value PropCreate gives it.
        for (ZMObjectBase* s : frame.with(Var(hammer, v_myShield).get())) {
            Builtin(s, b_x) = Builtin(hammer, b_x).get();
            Builtin(s, b_y) = Builtin(hammer, b_y).get();
            Var(s, v_iDestroy) = 10;
            Builtin(s, b_image_xscale) = -Builtin(hammer, b_image_xscale).get();
        }
    }
    frame.line(21);
    // Asks for a swing anywhere in the room, not just one touching this hammer, unlike the test in
    // HandHammer.
    const double shown = frame.call(fn_instance_exists, obj::o_enemy_hammer_weapon).truth() ? spr::hammer_swinging : spr::hammer_idle;
    if (Builtin(self, b_sprite_index).get() != CValue(shown)) Builtin(self, b_sprite_index) = shown;
    frame.line(25);
    if (Var(self, v_firing).get() == CValue(0)) {
        const CValue hspeed = Builtin(self, b_hspeed).get();
        // The walk cycle plays above half a pixel per step: -0.6 animates, while exactly 0.5
        // counts as standing and holds frame 0. While firing, the animation runs whatever the
        // speed.
        if (hspeed > CValue(0.5) || hspeed < CValue(-0.5)) {
            Builtin(self, b_image_speed) = 1;
        } else {
            Builtin(self, b_image_speed) = 0;
            Builtin(self, b_image_index) = 0;
        }
    } else {
        Builtin(self, b_image_speed) = 1;
    }
}

void HammerDestroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_hammer_Destroy_0, self, other);
    frame.line(1);
    if (!ShieldLinked(frame, self)) return;
    for (ZMObjectBase* s : frame.with(Var(self, v_myShield).get())) {
        (void)s;
        // Called without an argument, so it acts on the instance the with loop has made current:
        // the shield, not the hammer.
        frame.call(fn_instance_destroy);
    }
}

// --- swing --------------------------------------------------------------------------

void SwingCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_hammer_weapon_Create_0, self, other);
    frame.line(1);
    // imas keeps the normal playback speed, from which SwingDraw restores image_speed after a
    // stop.
    Var(self, v_imas) = 1;
    Var(self, v_iTwice) = 0;
    Builtin(self, b_image_speed) = Var(self, v_imas).get();
    Var(self, v_playSound) = 1;
}

void SwingEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_hammer_weapon_Other_7, self, other);
    frame.line(1);
    // The first animation end rewinds and sets iTwice; the second finds it at 1 and destroys the
    // swing.
    if (Var(self, v_iTwice).get() < CValue(1)) {
        Var(self, v_iTwice) = 1;
        Builtin(self, b_image_index) = 0;
    } else {
        frame.call(fn_instance_destroy);
    }
}

void SwingDraw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_hammer_weapon_Draw_0, self, other);
    frame.line(1);
    // Just the value 1 freezes the swing, whereas the hurt test below needs gv_stop to be exactly
    // 0.
    Builtin(self, b_image_speed) = Global(gv_stop).get() == CValue(1) ? CValue(0) : Var(self, v_imas).get();
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue frameShown = Builtin(self, b_image_index).get();
    frame.line(3);
    // Both bounds are exclusive: frame 11 does not hurt, 11.5 does, 17 does not. No latch guards
    // this block, so the damage repeats on each draw that finds the player inside the window.
    if (frameShown > CValue(kHurtFrom) && frameShown < CValue(kWindowEnd) && Global(gv_stop).get() == CValue(0) &&
        frame.call(fn_place_meeting, x, y, obj::o_player).truth()) {
        if (Global(gv_player_shield).get() > CValue(0)) Global(gv_player_psi) = 0;
        // scr_hpup gets a negative amount: a gv_dmg_explosive of 3 passes -6.
        frame.call(fn_scr_hpup, -(Global(gv_dmg_explosive).get() * CValue(2)));
    }
    frame.line(8);
    if (frameShown > CValue(kSoundFrom) && frameShown < CValue(kWindowEnd)) {
        // playSound is a latch: the first draw inside the window clears it and any draw outside
        // sets it again, so the second play of the swing sounds and shakes once more.
        if (Var(self, v_playSound).get() == CValue(1)) {
            frame.call(fn_scr_sfx, 47);
            Var(self, v_playSound) = 0;
            const CValue d = frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get());
            // At distance 32 the shake is 1 - 32/128 = 0.75. From 128 on, gv_screenshake keeps
            // whatever value it had.
            if (d < CValue(kShakeReach)) Global(gv_screenshake) = CValue(1) - d / CValue(kShakeReach);
        }
    } else {
        Var(self, v_playSound) = 1;
    }
    frame.line(17);
    if (!frame.call(fn_place_meeting, x, y, obj::o_enemy_hammer).truth()) {
        // Destroying the instance does not end the event, so the swing is still drawn this one
        // last time.
        frame.call(fn_instance_destroy);
        frame.call(fn_scr_debug_message, "HAMMER DESTROYED!");
    }
    frame.line(21);
    frame.call(fn_draw_self);
}

// --- shield prop ---------------------------------------------------------------------

void PropCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_hammer_shield_Create_0, self, other);
    frame.line(1);
    Var(self, v_xx) = Builtin(self, b_x).get();
    Var(self, v_iDestroy) = 10;
    Builtin(self, b_image_speed) = 0.1;
}

void PropBeginStep(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_hammer_shield_Step_1, self, other);
    frame.line(1);
    // Begin Step comes before the draw event in which the hammer moves the prop, so xx holds the
    // place given by the previous draw.
    Var(self, v_xx) = Builtin(self, b_x).get();
    Builtin(self, b_image_speed) = Global(gv_stop).get() != CValue(0) ? 0 : 0.1;
}

// The constructor of g_registrar binds the handlers during static initialisation. The frame names
// used in the handlers follow the same object and event pairs.
struct Registrar {
    Registrar() {
        GameEvent("o_enemy_hammer", EVENT_CREATE, 0, &HammerCreate);
        GameEvent("o_enemy_hammer", EVENT_DRAW, EVENT_DRAW_NORMAL, &HammerDraw);
        GameEvent("o_enemy_hammer", EVENT_DESTROY, 0, &HammerDestroy);
        GameEvent("o_enemy_hammer_weapon", EVENT_CREATE, 0, &SwingCreate);
        GameEvent("o_enemy_hammer_weapon", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &SwingEnd);
        GameEvent("o_enemy_hammer_weapon", EVENT_DRAW, EVENT_DRAW_NORMAL, &SwingDraw);
        GameEvent("o_enemy_hammer_shield", EVENT_CREATE, 0, &PropCreate);
        GameEvent("o_enemy_hammer_shield", EVENT_STEP, EVENT_STEP_BEGIN, &PropBeginStep);
    }
} g_registrar;

}  // namespace
