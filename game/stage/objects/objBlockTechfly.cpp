// objBlockTechfly: the hovering tech platform. It sinks under the player's
// weight or shield pull and springs back; charged at the bottom or by the
// shield, it launches the player; one set to fall drops away from the bottom.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/objects/folder_names.h"

namespace {

// Works in three stages per game step. Begin Step reads the player and shield, updates the timers
// and moves the platform; Step carries out a launch; Draw paints the block and its charge. Riding
// comes first because its answer, whether the player is on top, steers Look and Motion. Motion
// never throws the player itself: it raises v_iBang, and Step, which GameMaker runs after Begin
// Step, acts on it and clears it. kMaxCharge limits v_fullyCharged, which also selects the frame
// of the charge picture.
constexpr int kMaxCharge = 10;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBlockTechfly_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_block_init);
    frame.line(2);
    Var(self, v_iFall) = 0;
    Var(self, v_iFallSpeed) = 1;
    for (const GameVariable* zero : {&v_iCharged, &v_iBang, &v_fullyCharged, &v_canRelease, &v_didRelease,
                                     &v_waitForIt, &v_shieldActivation, &v_correctHeight})
        Var(self, *zero) = 0;
}

// Does not clamp at zero, so readers must test for > 0. Taking 0.1 from 1 ten times leaves a tiny
// positive rest in doubles, and an eleventh call ends near -0.1.
void CountDown(ZMObjectBase* self, const GameVariable& v, double by = 1) {
    if (Var(self, v).get() > CValue(0)) Var(self, v) -= by;
}

// The shield charge and the release while the player rides the platform.
bool Riding(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(3);
    const bool shield = Global(gv_player_shield).get() > CValue(0);
    // Probes 2 pixels higher, since a player resting on the surface does not overlap the platform
    // itself.
    if (!frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get() - CValue(2), obj::o_player)
             .truth()) {
        if (!shield) Var(self, v_canRelease) = 0;
        CountDown(self, v_fullyCharged);
        return false;
    }
    // The shield is down but the flag from an earlier step is still set: this is the moment of
    // release. Clearing the flag makes it count once.
    if (!shield && Var(self, v_canRelease).get() > CValue(0)) {
        Var(self, v_didRelease) = 1;
        Var(self, v_canRelease) = 0;
    }
    if (shield || Var(self, v_waitForIt).get() > CValue(0)) {
        if (Var(self, v_fullyCharged).get() < CValue(kMaxCharge))
            Var(self, v_fullyCharged) += 1;
        else
            Var(self, v_fullyCharged) = kMaxCharge;
    } else {
        CountDown(self, v_fullyCharged);
    }
    return true;
}

// A rider on a platform set to fall takes precedence over the charged look. This runs before
// Motion, so a charge gained there shows from the next step.
void Look(ZMObjectBase* self, bool onTop) {
    int32_t sprite = spr::techfly_platform;
    if (Var(self, v_iFall).get() > CValue(0) && onTop)
        sprite = spr::spr_1380;
    else if (Var(self, v_iCharged).get() > CValue(0))
        sprite = spr::spr_661;
    if (Var(self, v_sprite).get() != CValue(sprite)) Var(self, v_sprite) = sprite;
}

void Motion(ScriptFrame& frame, ZMObjectBase* self, bool onTop, bool pull) {
    frame.line(30);
    const CValue y = Builtin(self, b_y).get();
    // y grows downwards: with a rest height v_yy of 200 and a fall distance of 16, the platform
    // sinks to 216.
    const CValue bottom = Var(self, v_yy).get() + Var(self, v_fallDistance).get();
    if (Var(self, v_iFall).get() == CValue(2)) {
        if (y < Builtin(self, b_room_height).get() + CValue(32)) {
            // The speed rises before the move, so the first drop is 1.1 pixels, and it grows to
            // about 4. The platform is destroyed once it is 32 pixels below the room.
            if (Var(self, v_iFallSpeed).get() < CValue(4)) Var(self, v_iFallSpeed) += 0.1;
            Builtin(self, b_y) += Var(self, v_iFallSpeed).get();
        } else {
            frame.call(fn_instance_destroy);
        }
        return;
    }
    frame.line(40);
    if ((onTop || pull) && Var(self, v_didRelease).get() == CValue(0)) {
        if (y < bottom) {
            Builtin(self, b_y) += 1;
            // The rider moves down by the same pixel; otherwise a gap would open and the next
            // probe could miss him.
            if (onTop && frame.call(fn_scrInstanceExists, obj::o_player).truth())
                for (ZMObjectBase* player : frame.with(obj::o_player)) Builtin(player, b_y) += 1;
        } else if (Var(self, v_iFall).get() > CValue(0)) {
            // Any positive v_iFall waits until the platform reaches the bottom; 2 then starts the
            // fall, which nothing here reverses.
            Var(self, v_iFall) = 2;
        } else if (pull && Var(self, v_iCharged).get() == CValue(0)) {
            Var(self, v_iCharged) = 3;
        }
        return;
    }
    frame.line(55);
    if (onTop && y > bottom - CValue(1) && Var(self, v_didRelease).get() > CValue(0) &&
        Var(self, v_fullyCharged).get() > CValue(9)) {
        Var(self, v_iBang) = 1;
        Var(self, v_waitForIt) = 1;
        Var(self, v_didRelease) = 0;
    }
    frame.line(60);
    // Back at rest height the position is snapped and the charge lost, so a charged platform
    // launches only a rider it meets on the way up.
    if (y <= Var(self, v_yy).get()) {
        Builtin(self, b_y) = Var(self, v_yy).get();
        Var(self, v_iCharged) = 0;
    } else {
        if (Var(self, v_iCharged).get() > CValue(0) && onTop) {
            Var(self, v_iBang) = 1;
            frame.call(fn_scr_sfx, snd::snd_81);
        }
        Builtin(self, b_y) -= 1;
    }
}

void BeginStep(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBlockTechfly_Step_1, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = Global(gv_stop).get() == CValue(0) ? 1 : 0;
    frame.line(2);
    // Remembers that the shield was up, which lets Riding notice the step in which it drops.
    if (Global(gv_player_shield).get() > CValue(0)) Var(self, v_canRelease) = 1;
    const bool onTop = Riding(frame, self);
    frame.line(20);
    // Set to 12 and lowered at once to 11, so the pull can last 10 more steps after the shield
    // drops or the rider leaves.
    if (Global(gv_player_shield).get() > CValue(0) || onTop) Var(self, v_shieldActivation) = 12;
    CountDown(self, v_shieldActivation);
    Look(self, onTop);
    frame.line(24);
    if (Global(gv_playery).get() > Builtin(self, b_y).get() - CValue(16))
        Var(self, v_correctHeight) = 20;
    else
        CountDown(self, v_correctHeight);
    frame.line(26);
    // Only a living player near enough can pull: with an aim range of 100 the distance must be
    // below 50. v_correctHeight must also still run, which asks that he was recently lower than 16
    // pixels above the platform.
    const bool pull =
        Var(self, v_shieldActivation).get() > CValue(0) &&
        frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get() - CValue(12)) <
            Global(gv_autoAimRange).get() / CValue(2) &&
        Global(gv_player_exists).get() > CValue(0) && Var(self, v_correctHeight).get() > CValue(0);
    frame.line(28);
    CountDown(self, v_waitForIt, 0.1);
    Motion(frame, self, onTop, pull);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBlockTechfly_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_block_step);
    frame.line(2);
    if (!(Var(self, v_iBang).get() > CValue(0))) return;
    // Lifts the player one pixel clear of the platform before giving him upward speed; negative
    // vspeed points up.
    for (ZMObjectBase* player : frame.with(obj::o_player)) {
        frame.call(fn_scr_sfx, snd::snd_81);
        Builtin(player, b_y) -= 1;
        Builtin(player, b_vspeed) = -6;
    }
    frame.line(8);
    // Cleared after the loop, whether or not it found a player, so one request cannot launch
    // twice.
    Var(self, v_didRelease) = 0;
    Var(self, v_canRelease) = 0;
    Var(self, v_fullyCharged) = 0;
    Var(self, v_iBang) = 0;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBlockTechfly_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_block_draw);
    frame.line(2);
    if (Var(self, v_fallDistance).get() > CValue(16))
        frame.call(fn_draw_sprite, spr::spr_1567, Builtin(self, b_image_index).get(), Builtin(self, b_x).get(),
                   Builtin(self, b_y).get() + CValue(14));
    frame.line(4);
    // Drawn after the block so that it lies on top; the charge itself is the frame number, 1 to
    // 10.
    if (Var(self, v_fullyCharged).get() > CValue(0))
        frame.call(fn_draw_sprite, spr::spr_610, frame.call(fn_floor, Var(self, v_fullyCharged).get()),
                   Builtin(self, b_x).get(), Builtin(self, b_y).get());
}

GameEvent g_create("objBlockTechfly", EVENT_CREATE, 0, &Create);
GameEvent g_begin("objBlockTechfly", EVENT_STEP, EVENT_STEP_BEGIN, &BeginStep);
GameEvent g_step("objBlockTechfly", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("objBlockTechfly", EVENT_DRAW, 0, &Draw);

}  // namespace
