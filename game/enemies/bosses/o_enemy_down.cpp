// o_enemy_down: the wreck a dying enemy or boss leaves. It plays the death
// animation, falls or sinks out of the view, throws off small explosions for a
// while, then rests or goes; a boss's wreck runs the boss unlocks exactly
// once, 120 frames after its animation ended or when it goes before that.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_scr_enemy_bossunlocks("scr_enemy_bossunlocks");
GameFunction fn_scr_move_gravity("scr_move_gravity");
GameFunction fn_scrInstanceExists("scrInstanceExists");
GameFunction fn_instance_destroy("instance_destroy");
GameFunction fn_instance_create_depth("instance_create_depth");
GameFunction fn_instance_number("instance_number");
GameFunction fn_place_meeting("place_meeting");
GameFunction fn_sprite_get_number("sprite_get_number");
GameFunction fn_irandom("irandom");
GameFunction fn_irandom_range("irandom_range");
GameFunction fn_draw_sprite("draw_sprite");
GameFunction fn_draw_self("draw_self");
GameFunction fn_sprite_exists("sprite_exists");
GameVariable v_iamboss("iamboss");
GameVariable v_iSink("iSink");
GameVariable v_iSinkInc("iSinkInc");
GameVariable v_downanim("downanim");
GameVariable v_timeOutNu("timeOutNu");
GameVariable v_iDestroy("iDestroy");
GameVariable v_setCd("setCd");
GameVariable v_doOnce("doOnce");
GameVariable v_unlockid("unlockid");
GameVariable v_yy("yy");
GameVariable v_object("object");
GameVariable v_heads("heads");
GameVariable v_hoffx("hoffx");
GameVariable v_hoffy("hoffy");
GameVariable v_offsetx("offsetx");
GameVariable v_offsety("offsety");
GameVariable v_mywreckdepth("mywreckdepth");
GameVariable v_view_yh("view_yh");
GameVariable v_stop("stop");
const BuiltinName b_x("x");
const BuiltinName b_y("y");
const BuiltinName b_depth("depth");
const BuiltinName b_sprite_index("sprite_index");
const BuiltinName b_image_speed("image_speed");
const BuiltinName b_image_index("image_index");
const BuiltinName b_image_angle("image_angle");
const BuiltinName b_image_yscale("image_yscale");
const BuiltinName b_sprite_width("sprite_width");
const BuiltinName b_sprite_height("sprite_height");
const BuiltinName b_room_height("room_height");
const BuiltinName b_alarm("alarm");

// Explosions: fewer than this many alive let an ordinary wreck add more.
constexpr double kExplosionCap = 12;
// Frames an ordinary wreck may throw explosions at most.
constexpr double kOrdinaryTimeOut = 80;
// Frames after the end of the animation until a boss wreck runs the unlocks.
constexpr double kUnlockDelay = 120;

CValue V(ZMObjectBase* self, const GameVariable& v) { return Var(self, v).get(); }
CValue B(ZMObjectBase* self, const BuiltinName& b) { return Builtin(self, b).get(); }

bool IsBoss(ZMObjectBase* self) { return V(self, v_iamboss) > CValue(0); }
bool Sinking(ZMObjectBase* self) { return V(self, v_iSink) != CValue(0); }
bool SpriteIs(ZMObjectBase* self, std::initializer_list<int32_t> sprites) {
    const CValue sprite = B(self, b_sprite_index);
    for (int32_t s : sprites)
        if (sprite == CValue(s)) return true;
    return false;
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_enemy_down_Create_0", self, other);
    frame.line(1);
    Var(self, v_iamboss) = 0;
    Var(self, v_iSink) = 0;
    Var(self, v_iSinkInc) = 0;
    Var(self, v_downanim) = spr::spr_714;
    Var(self, v_timeOutNu) = 160;
    Var(self, v_iDestroy) = 0;
    Var(self, v_setCd) = 0;
    Var(self, v_doOnce) = 0;
    Var(self, v_unlockid) = 0;
    Var(self, v_yy) = B(self, b_y);
    Var(self, v_object) = obj::o_enemy_v1;
    Var(self, v_heads) = 0;
    Var(self, v_hoffx) = 0;
    Var(self, v_hoffy) = 0;
    Var(self, v_offsetx) = 0;
    Var(self, v_offsety) = 0;
    Var(self, v_mywreckdepth) = B(self, b_depth);
    frame.line(18);
    Builtin(self, b_image_speed) = 1;
}

// A sinking wreck goes down ever faster until it is well below the view.
void Sink(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(2);
    if (B(self, b_y) < Global(v_view_yh).get() + CValue(128)) {
        Builtin(self, b_y) = B(self, b_y) + CValue(0.1) + V(self, v_iSinkInc);
        if (V(self, v_iSinkInc) < CValue(0.4)) Var(self, v_iSinkInc) = V(self, v_iSinkInc) + CValue(0.01);
    } else {
        frame.call(fn_instance_destroy);
    }
}

// A wreck playing its death animation falls, settles or leaves the room.
void Fall(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(8);
    const CValue downanim = V(self, v_downanim);
    if (B(self, b_sprite_index) != downanim) Builtin(self, b_sprite_index) = downanim;
    frame.line(9);
    const bool upsideDown = B(self, b_image_angle) == CValue(180) || B(self, b_image_yscale) == CValue(-1);
    if (!upsideDown && !SpriteIs(self, {spr::spr_665, spr::spr_722, spr::spr_649, spr::spr_707, spr::spr_643}))
        frame.call(fn_scr_move_gravity);
    frame.line(11);
    if (SpriteIs(self, {spr::spr_649, spr::spr_707})) {
        if (B(self, b_y) < V(self, v_yy) + CValue(64))
            Builtin(self, b_y) = B(self, b_y) + CValue(1);
        else
            Var(self, v_iDestroy) = 1;
    }
    frame.line(15);
    if (B(self, b_x) < -B(self, b_sprite_width) || B(self, b_y) > B(self, b_room_height) + B(self, b_sprite_height))
        Var(self, v_iDestroy) = 1;
    frame.line(17);
    if (V(self, v_iDestroy) > CValue(0) && !SpriteIs(self, {spr::spr_643})) frame.call(fn_instance_destroy);
    if (SpriteIs(self, {spr::spr_1506})) frame.call(fn_instance_destroy);
}

void Explosion(ScriptFrame& frame, ZMObjectBase* self, const CValue& w, const CValue& h) {
    const CValue ex = B(self, b_x) + V(self, v_offsetx) + frame.call(fn_irandom_range, -w, w);
    const CValue ey = B(self, b_y) + V(self, v_offsety) + frame.call(fn_irandom_range, -h, h);
    frame.call(fn_instance_create_depth, ex, ey, B(self, b_depth) - CValue(100), obj::o_fx_explosion);
}

void Explosions(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(22);
    const CValue r = frame.call(fn_irandom, 100);
    const CValue u = IsBoss(self) ? CValue(4) : CValue(0);
    const bool allowed =
        frame.call(fn_instance_number, obj::o_fx_explosion) < CValue(kExplosionCap) || IsBoss(self);
    if (r > CValue(92) - u && allowed && V(self, v_timeOutNu) > CValue(0)) {
        const CValue w = B(self, b_sprite_width) / CValue(2.4);
        const CValue h = B(self, b_sprite_height) / CValue(2.4);
        Explosion(frame, self, w, h);
        if (r > CValue(96) - u) Explosion(frame, self, w, h);
    }
    frame.line(30);
    if (!IsBoss(self) && V(self, v_timeOutNu) > CValue(kOrdinaryTimeOut)) Var(self, v_timeOutNu) = kOrdinaryTimeOut;
    if (!(IsBoss(self) && Sinking(self)) && V(self, v_timeOutNu) > CValue(0))
        Var(self, v_timeOutNu) = V(self, v_timeOutNu) - CValue(1);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_enemy_down_Step_0", self, other);
    frame.line(1);
    if (Sinking(self))
        Sink(frame, self);
    else
        Fall(frame, self);
    frame.line(20);
    if (frame.call(fn_place_meeting, B(self, b_x), B(self, b_y), obj::obj_159).truth()) frame.call(fn_instance_destroy);
    Explosions(frame, self);
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_enemy_down_Other_7", self, other);
    frame.line(1);
    if (Sinking(self)) {
        Builtin(self, b_image_speed) = Global(v_stop).get() != CValue(0) ? 0 : 1;
        return;
    }
    frame.line(4);
    Builtin(self, b_image_speed) = 0;
    const CValue frames = frame.call(fn_sprite_get_number, B(self, b_sprite_index));
    Builtin(self, b_image_index) = frames - CValue(1);
    frame.line(6);
    if (V(self, v_setCd) == CValue(0)) {
        Builtin(self, b_alarm, 0) = kUnlockDelay;
        Var(self, v_setCd) = 1;
    }
    frame.line(9);
    if (!IsBoss(self) && frames > CValue(1) &&
        !SpriteIs(self, {spr::spr_642, spr::spr_665, spr::spr_643, spr::spr_713})) {
        const CValue x = B(self, b_x);
        const CValue below = B(self, b_y) + CValue(1);
        const bool rests = frame.call(fn_place_meeting, x - CValue(1), below, obj::obj_184).truth() &&
                           frame.call(fn_place_meeting, x + CValue(1), below, obj::obj_184).truth() &&
                           frame.call(fn_scrInstanceExists, obj::o_enemy_spider).truth();
        if (!rests) frame.call(fn_instance_destroy);
    }
}

// Alarm 0 and Destroy: a boss's wreck runs the unlocks once.
void Unlocks(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(1);
    if (IsBoss(self) && V(self, v_doOnce) == CValue(0)) {
        frame.call(fn_scr_enemy_bossunlocks);
        Var(self, v_doOnce) = 1;
    }
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_enemy_down_Alarm_0", self, other);
    Unlocks(frame, self);
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_enemy_down_Destroy_0", self, other);
    Unlocks(frame, self);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_enemy_down_Draw_0", self, other);
    frame.line(1);
    if (SpriteIs(self, {spr::spr_722})) frame.call(fn_draw_sprite, spr::spr_723, 0, B(self, b_x), B(self, b_y));
    frame.line(2);
    // A dead enemy without a death animation leaves a wreck without a sprite:
    // there is nothing to draw.
    if (frame.call(fn_sprite_exists, B(self, b_sprite_index)).truth()) frame.call(fn_draw_self);
}

GameEvent g_create("o_enemy_down", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_enemy_down", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_end("o_enemy_down", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_alarm("o_enemy_down", EVENT_ALARM, 0, &Alarm0);
GameEvent g_destroy("o_enemy_down", EVENT_DESTROY, 0, &Destroy);
GameEvent g_draw("o_enemy_down", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
