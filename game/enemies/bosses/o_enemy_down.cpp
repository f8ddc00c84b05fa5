// o_enemy_down: the wreck a dying enemy or boss leaves. It plays the death
// animation, falls or sinks out of the view, throws off small explosions for a
// while, then rests or goes; a boss's wreck runs the boss unlocks exactly
// once, 120 frames after its animation ended or when it goes before that.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

// Explosions: fewer than this many alive let an ordinary wreck add more.
constexpr double kExplosionCap = 12;
// Frames an ordinary wreck may throw explosions at most.
constexpr double kOrdinaryTimeOut = 80;
// Frames after the end of the animation until a boss wreck runs the unlocks.
constexpr double kUnlockDelay = 120;

bool IsBoss(ZMObjectBase* self) { return ReadVar(self, v_iamboss) > CValue(0); }
bool Sinking(ZMObjectBase* self) { return ReadVar(self, v_iSink) != CValue(0); }
// Tests the sprite worn at this moment, so the answer can change within a step once Fall has
// switched to the death animation.
bool SpriteIs(ZMObjectBase* self, std::initializer_list<int32_t> sprites) {
    const CValue sprite = ReadBuiltin(self, b_sprite_index);
    for (int32_t s : sprites)
        if (sprite == CValue(s)) return true;
    return false;
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_down_Create_0, self, other);
    frame.line(1);
    // Nothing in the event code below raises these two again, so the boss and sinking paths run
    // only for a wreck whose variables are set from outside after Create.
    Var(self, v_iamboss) = 0;
    Var(self, v_iSink) = 0;
    Var(self, v_iSinkInc) = 0;
    Var(self, v_downanim) = spr::default_down_animation;
    // A boss wreck uses the whole count of 160; Explosions cuts an ordinary wreck's count to 80 in
    // its first step.
    Var(self, v_timeOutNu) = 160;
    Var(self, v_iDestroy) = 0;
    Var(self, v_setCd) = 0;
    Var(self, v_doOnce) = 0;
    Var(self, v_unlockid) = 0;
    // The starting height, from which Fall measures the 64 px descent of the driller wreck and
    // spr_707.
    Var(self, v_yy) = ReadBuiltin(self, b_y);
    Var(self, v_object) = obj::o_enemy_v1;
    Var(self, v_heads) = 0;
    Var(self, v_hoffx) = 0;
    Var(self, v_hoffy) = 0;
    Var(self, v_offsetx) = 0;
    Var(self, v_offsety) = 0;
    Var(self, v_mywreckdepth) = ReadBuiltin(self, b_depth);
    frame.line(18);
    Builtin(self, b_image_speed) = 1;
}

// A sinking wreck goes down ever faster until it is well below the view.
void Sink(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(2);
    if (ReadBuiltin(self, b_y) < Global(gv_view_yh).get() + CValue(128)) {
        // The move comes before the increase, so the first step sinks 0.1 px; after about 40 steps
        // the increment stops near 0.4 and the speed stays at about 0.5 px a step.
        Builtin(self, b_y) = ReadBuiltin(self, b_y) + CValue(0.1) + ReadVar(self, v_iSinkInc);
        if (ReadVar(self, v_iSinkInc) < CValue(0.4)) Var(self, v_iSinkInc) = ReadVar(self, v_iSinkInc) + CValue(0.01);
    } else {
        frame.call(fn_instance_destroy);
    }
}

// A wreck playing its death animation falls, settles or leaves the room.
void Fall(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(8);
    const CValue downanim = ReadVar(self, v_downanim);
    // This comes first because the sprite checks further down in Fall must see the death
    // animation, not the sprite the wreck was created with.
    if (ReadBuiltin(self, b_sprite_index) != downanim) Builtin(self, b_sprite_index) = downanim;
    frame.line(9);
    const bool upsideDown = ReadBuiltin(self, b_image_angle) == CValue(180) || ReadBuiltin(self, b_image_yscale) == CValue(-1);
    // Gravity is left out for upside-down wrecks and for the listed sprites; two of those get
    // their own slow descent below.
    if (!upsideDown && !SpriteIs(self, {spr::trigun_wreck, spr::swamp_boss_wreck, spr::driller_wreck, spr::spr_707, spr::spawner_wreck}))
        frame.call(fn_scr_move_gravity);
    frame.line(11);
    if (SpriteIs(self, {spr::driller_wreck, spr::spr_707})) {
        // With a start at y 100 the wreck moves 1 px a step to 164; the step after that sets the
        // destroy flag, which is acted on further down in the same call.
        if (ReadBuiltin(self, b_y) < ReadVar(self, v_yy) + CValue(64))
            Builtin(self, b_y) = ReadBuiltin(self, b_y) + CValue(1);
        else
            Var(self, v_iDestroy) = 1;
    }
    frame.line(15);
    // Only the left and bottom edges of the room count, each with a margin of one sprite size, so
    // the wreck is out of sight before it goes.
    if (ReadBuiltin(self, b_x) < -ReadBuiltin(self, b_sprite_width) || ReadBuiltin(self, b_y) > ReadBuiltin(self, b_room_height) + ReadBuiltin(self, b_sprite_height))
        Var(self, v_iDestroy) = 1;
    frame.line(17);
    // A spawner wreck stays even with the flag set, while a zombie head goes in its first falling
    // step without needing the flag.
    if (ReadVar(self, v_iDestroy) > CValue(0) && !SpriteIs(self, {spr::spawner_wreck})) frame.call(fn_instance_destroy);
    if (SpriteIs(self, {spr::zombie_head})) frame.call(fn_instance_destroy);
}

// Places one explosion at random within w and h either side of the wreck's offset centre. The
// depth is 100 lower, which draws it in front of the wreck.
void Explosion(ScriptFrame& frame, ZMObjectBase* self, const CValue& w, const CValue& h) {
    const CValue ex = ReadBuiltin(self, b_x) + ReadVar(self, v_offsetx) + frame.call(fn_irandom_range, -w, w);
    const CValue ey = ReadBuiltin(self, b_y) + ReadVar(self, v_offsety) + frame.call(fn_irandom_range, -h, h);
    frame.call(fn_instance_create_depth, ex, ey, ReadBuiltin(self, b_depth) - CValue(100), obj::o_fx_explosion);
}

void Explosions(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(22);
    // A single roll from 0 to 100 decides both explosions, so the second comes only with the
    // first. An ordinary wreck gets one above 92 (8 of 101 values) and two above 96 (4 of 101);
    // for a boss, u lowers the limits to 88 and 92, giving 12 and 8 of 101.
    const CValue r = frame.call(fn_irandom, 100);
    const CValue u = IsBoss(self) ? CValue(4) : CValue(0);
    // The cap is tested once for both explosions, so an ordinary wreck that finds 11 alive can
    // still bring them to 13. Bosses ignore the cap.
    const bool allowed =
        frame.call(fn_instance_number, obj::o_fx_explosion) < CValue(kExplosionCap) || IsBoss(self);
    if (r > CValue(92) - u && allowed && ReadVar(self, v_timeOutNu) > CValue(0)) {
        const CValue w = ReadBuiltin(self, b_sprite_width) / CValue(2.4);
        const CValue h = ReadBuiltin(self, b_sprite_height) / CValue(2.4);
        Explosion(frame, self, w, h);
        if (r > CValue(96) - u) Explosion(frame, self, w, h);
    }
    frame.line(30);
    if (!IsBoss(self) && ReadVar(self, v_timeOutNu) > CValue(kOrdinaryTimeOut)) Var(self, v_timeOutNu) = kOrdinaryTimeOut;
    // The count of a sinking boss stands still, so it goes on throwing explosions for as long as
    // it sinks.
    if (!(IsBoss(self) && Sinking(self)) && ReadVar(self, v_timeOutNu) > CValue(0))
        Var(self, v_timeOutNu) = ReadVar(self, v_timeOutNu) - CValue(1);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_down_Step_0, self, other);
    frame.line(1);
    if (Sinking(self))
        Sink(frame, self);
    else
        Fall(frame, self);
    frame.line(20);
    if (frame.call(fn_place_meeting, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), obj::wreck_remover).truth()) frame.call(fn_instance_destroy);
    // Destroying the instance does not leave this function, so a wreck removed earlier in the step
    // still gets its last roll for explosions here.
    Explosions(frame, self);
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_down_Other_7, self, other);
    frame.line(1);
    // A sinking wreck leaves before the alarm is set and keeps its animation looping; if it sank
    // from the start, its unlocks come from Destroy.
    if (Sinking(self)) {
        Builtin(self, b_image_speed) = Global(gv_stop).get() != CValue(0) ? 0 : 1;
        return;
    }
    frame.line(4);
    Builtin(self, b_image_speed) = 0;
    const CValue frames = frame.call(fn_sprite_get_number, ReadBuiltin(self, b_sprite_index));
    // Frames count from 0, so an animation of 8 frames is held at index 7, with the speed at 0 to
    // keep it there.
    Builtin(self, b_image_index) = frames - CValue(1);
    frame.line(6);
    // The flag lets the alarm be set only once, so a further animation end cannot restart the
    // 120-frame wait. Ordinary wrecks set it too, but Unlocks does nothing for them.
    if (ReadVar(self, v_setCd) == CValue(0)) {
        Builtin(self, b_alarm, 0) = kUnlockDelay;
        Var(self, v_setCd) = 1;
    }
    frame.line(9);
    // Bosses, single-frame sprites and the listed sprites stay after the animation; other wrecks
    // must pass the resting test below or go.
    if (!IsBoss(self) && frames > CValue(1) &&
        !SpriteIs(self, {spr::spawner, spr::trigun_wreck, spr::spawner_wreck, spr::turret_wreck})) {
        const CValue x = ReadBuiltin(self, b_x);
        const CValue below = ReadBuiltin(self, b_y) + CValue(1);
        // Resting needs all three: ground under the wreck when shifted 1 px left, ground when
        // shifted 1 px right, and a living o_enemy_spider. A wreck at (100, 50) is tested at (99,
        // 51) and (101, 51).
        const bool rests = frame.call(fn_place_meeting, x - CValue(1), below, obj::solid_ground).truth() &&
                           frame.call(fn_place_meeting, x + CValue(1), below, obj::solid_ground).truth() &&
                           frame.call(fn_scrInstanceExists, obj::o_enemy_spider).truth();
        if (!rests) frame.call(fn_instance_destroy);
    }
}

// Alarm 0 and Destroy: a boss's wreck runs the unlocks once.
void Unlocks(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(1);
    // Alarm 0 and Destroy can both reach this for the same wreck; whichever comes first runs the
    // script, and the flag turns the other into a no-op.
    if (IsBoss(self) && ReadVar(self, v_doOnce) == CValue(0)) {
        frame.call(fn_scr_enemy_bossunlocks);
        Var(self, v_doOnce) = 1;
    }
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_down_Alarm_0, self, other);
    Unlocks(frame, self);
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_down_Destroy_0, self, other);
    Unlocks(frame, self);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_down_Draw_0, self, other);
    frame.line(1);
    // Drawn before the wreck itself, so spr_723 lies behind it.
    if (SpriteIs(self, {spr::swamp_boss_wreck})) frame.call(fn_draw_sprite, spr::spr_723, 0, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y));
    frame.line(2);
    // A dead enemy without a death animation leaves a wreck without a sprite:
    // there is nothing to draw.
    if (frame.call(fn_sprite_exists, ReadBuiltin(self, b_sprite_index)).truth()) frame.call(fn_draw_self);
}

GameEvent g_create("o_enemy_down", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_enemy_down", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_end("o_enemy_down", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_alarm("o_enemy_down", EVENT_ALARM, 0, &Alarm0);
GameEvent g_destroy("o_enemy_down", EVENT_DESTROY, 0, &Destroy);
GameEvent g_draw("o_enemy_down", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
