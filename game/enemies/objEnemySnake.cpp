// objEnemySnake: a train of up to 13 segments of one object along path 3.
// The head and each new segment grow the train by one; a fallen segment's
// followers move up and close the gap at double speed; the rear-most drops a
// flash every 181 steps; the shielded head cannot be hurt while others live,
// and the last survivor is the boss of the fight.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/enemy_cells.h"
#include "game/enemies/folder_names.h"

namespace {

// The snake's number in the boss table, for its beaten flag.
constexpr double kBoss = 16;
// The last survivor's hit points, whatever the difficulty.
constexpr double kHeadHp = 120;
// Steps between two flashes of the rear-most segment, less one.
constexpr double kMineWait = 180;
// At most this many splashes at once.
constexpr double kSplashes = 16;

// Entry k of gv_snakeVar holds the id of the segment whose v_myId is k, or 0 once that segment has
// fallen or moved up. A follower learns of a gap ahead of it from this list alone.
CValue Slot(const CValue& number) { return EnemyItem(Global(gv_snakeVar).get(), number); }
void SetSlot(const CValue& number, const CValue& value) {
    // A negative number is dropped here, so it never reaches the list as an index.
    const double at = number.real();
    if (at >= 0) Global(gv_snakeVar)[static_cast<int32_t>(at)] = value;
}

// Counts by the caller's own object index, so the head and its followers are counted alike.
CValue Count(ScriptFrame& frame, ZMObjectBase* self) {
    return frame.call(fn_instance_number, Builtin(self, b_object_index).get());
}

// Runs for the head and for each grown segment, so everyone starts as number 0. Grow overwrites
// v_myId straight after creating a follower, before that follower's own Step can take it for the
// head.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemySnake_Create_0, self, other);
    frame.line(1);
    Var(self, v_xx) = Builtin(self, b_x).get();
    Var(self, v_yy) = Builtin(self, b_y).get();
    Var(self, v_startX) = Builtin(self, b_x).get();
    Var(self, v_hit) = 0;
    Var(self, v_spawn) = 0;
    Var(self, v_startY) = Builtin(self, b_y).get();
    Var(self, v_myId) = 0;
    Var(self, v_pSpeed) = 2;
    Var(self, v_lookTo) = 0;
    // This is the highest segment number, not the count: numbers 0 to 12 make 13 segments.
    Var(self, v_snakeLength) = 12;
    Var(self, v_moveOne) = 0;
    // For 16 steps a closing segment runs at 4 instead of 2 px a step, which gains it 32 px on the
    // segments at normal speed.
    Var(self, v_moveOneSet) = 16;
    frame.line(13);
    // The path is started relative to the current position. Followers are created at the head's
    // stored start point and so run the same track behind it.
    frame.call(fn_path_start, pth::pth_3, Var(self, v_pSpeed).get(), 2, false);
    Builtin(self, b_path_speed) = Var(self, v_pSpeed).get();
    frame.line(15);
    Var(self, v_iCreated) = 0;
    Var(self, v_lookAngle) = 0;
    Var(self, v_mineCd) = kMineWait;
    Var(self, v_mySplash) = -1;
    Var(self, v_unlockid) = 0;
    frame.line(20);
    frame.call(fn_scr_enemy_init);
    Builtin(self, b_image_speed) = 1;
    Builtin(self, b_image_angle) = 0;
}

// Step calls this before its stop check, so a halted segment in the water still splashes.
void Splash(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    if (!(frame.call(fn_place_meeting, x, y, obj::splash_surface).truth() &&
          frame.call(fn_instance_number, obj::o_fx_splash) < CValue(kSplashes)))
        return;
    // -1 stands for no splash yet. A segment makes a new one only after its last has gone, so one
    // segment cannot use up the shared limit alone.
    const CValue splash = Var(self, v_mySplash).get();
    if (splash == CValue(-1) || !frame.call(fn_scrInstanceExists, splash).truth())
        Var(self, v_mySplash) = frame.call(fn_scr_create_depth, x, y, 200, obj::o_fx_splash);
}

// Each segment creates at most one follower, and v_iCreated records that its turn is over. The
// head makes 1, 1 makes 2, and so on until 12 finds no number left and only sets its flag.
void Grow(ScriptFrame& frame, ZMObjectBase* self) {
    if (Var(self, v_iCreated).get() != CValue(0)) return;
    const CValue number = Var(self, v_myId).get();
    if (!(number < Var(self, v_snakeLength).get())) {
        Var(self, v_iCreated) = 1;
        return;
    }
    const CValue sx = Var(self, v_startX).get();
    const CValue sy = Var(self, v_startY).get();
    // The start point must be clear by more than 8 px first, or the new segment would sit on top
    // of this one.
    if (!(frame.call(fn_distance_to_point, sx, sy) > CValue(8))) return;
    const CValue segment = frame.call(fn_scr_create_depth, sx, sy, 600, obj::objEnemySnake);
    if (frame.call(fn_scrInstanceExists, segment).truth()) {
        // The follower's number and its list entry have to agree, because the closing of gaps
        // relies on both.
        for (ZMObjectBase* s : frame.with(segment)) Var(s, v_myId) = number + CValue(1);
        SetSlot(number + CValue(1), segment);
    }
    // Set even if no instance came back, so a failed creation is not tried again.
    Var(self, v_iCreated) = 1;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemySnake_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
    frame.line(2);
    Splash(frame, self);
    frame.line(6);
    if (Global(gv_stop).get() + Global(gv_loading).get() > CValue(0)) {
        // The speed is set anew on each step that gets past this check, so the snake moves on by
        // itself after a stop.
        Builtin(self, b_path_speed) = 0;
        return;
    }
    frame.line(9);
    // Read before Grow runs, so a segment born in this step is not counted yet and the present
    // tail stays the rear-most until the next one.
    const CValue count = Count(frame, self);
    if (count == CValue(1)) {
        Var(self, v_iamboss) = kBoss;
    } else {
        // The head gets these values too while others live, but its Draw makes it the boss again.
        Var(self, v_iamboss) = 0;
        Var(self, v_bosspart) = 1;
    }
    frame.line(15);
    const CValue id = Builtin(self, b_id).get();
    if (Var(self, v_myId).get() == CValue(0)) {
        // Create does not enter the head in the list, so it does so here, replacing whatever an
        // earlier head left in entry 0.
        if (Slot(0) != id) SetSlot(0, id);
        if (count == CValue(1) && Global(gv_time_room).get() > CValue(2) && Global(gv_loading).get() == CValue(0)) {
            // While a second_shot is still about, the lone head falls back to enemy_shot.
            if (frame.call(fn_instance_exists, obj::second_shot).truth()) {
                Var(self, v_ammotype) = obj::enemy_shot;
                Var(self, v_firecd_init) = 120;
            } else {
                Var(self, v_ammotype) = obj::second_shot;
                Var(self, v_firecd_init) = 320;
            }
        }
    }
    frame.line(27);
    Grow(frame, self);
    frame.line(36);
    const CValue pSpeed = Var(self, v_pSpeed).get();
    if (Var(self, v_myId).get() != CValue(0) && Var(self, v_moveOne).get() > CValue(0)) {
        Builtin(self, b_path_speed) = pSpeed * CValue(2);
        Var(self, v_moveOne) -= 1;
    } else {
        Builtin(self, b_path_speed) = pSpeed;
    }
    frame.line(42);
    // With segment 5 gone, entry 5 is 0: segment 6 clears entry 6, becomes 5 and speeds up, and
    // segment 7 then finds entry 6 empty and does the same. A segment still catching up waits
    // until v_moveOne is 0, so two gaps are closed one after the other.
    if (Var(self, v_myId).get() > CValue(0) && Var(self, v_moveOne).get() == CValue(0) &&
        Slot(Var(self, v_myId).get() - CValue(1)) == CValue(0)) {
        SetSlot(Var(self, v_myId).get(), 0);
        Var(self, v_myId) -= 1;
        SetSlot(Var(self, v_myId).get(), id);
        Var(self, v_moveOne) += Var(self, v_moveOneSet).get();
    }
    frame.line(49);
    // Numbers run from 0 to count - 1 when no gap is open, so this finds the tail. A lone head
    // matches as well and drops flashes, but the count check below keeps it from getting the tail
    // sprite.
    if (Var(self, v_myId).get() == count - CValue(1)) {
        if (Var(self, v_mineCd).get() > CValue(0)) {
            Var(self, v_mineCd) -= 1;
        } else {
            frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 200,
                       obj::o_attack_circle);
            Var(self, v_mineCd) = kMineWait;
        }
        if (Builtin(self, b_sprite_index).get() != CValue(spr::snake_tail) && count > CValue(1)) {
            Var(self, v_sprite) = spr::snake_tail;
            Var(self, v_downanim) = Var(self, v_sprite).get();
            Var(self, v_sprite_fire) = spr::snake_tail;
            Builtin(self, b_sprite_index) = Var(self, v_sprite).get();
        }
    } else {
        frame.line(60);
        Var(self, v_sprite) = spr::snake_segment;
        Var(self, v_sprite_fire) = spr::snake_segment_firing;
        // The firing sprite is left alone so that its animation can finish; AnimationEnd then puts
        // the plain one back.
        const CValue shown = Builtin(self, b_sprite_index).get();
        if (shown != CValue(spr::snake_segment) && shown != CValue(spr::snake_segment_firing))
            Builtin(self, b_sprite_index) = Var(self, v_sprite).get();
        Var(self, v_downanim) = Var(self, v_sprite).get();
    }
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemySnake_Other_7, self, other);
    frame.line(1);
    if (Builtin(self, b_sprite_index).get() == CValue(spr::snake_segment_firing)) Builtin(self, b_sprite_index) = spr::snake_segment;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemySnake_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
    frame.line(3);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    // v_xx and v_yy still hold the position of the last draw here, so this is the direction of
    // travel; they must be updated after it. The head's angle follows by a tenth of the difference
    // per draw, for example from 300 to 310 when the aim is 400.
    Var(self, v_lookTo) = frame.call(fn_point_direction, Var(self, v_xx).get(), Var(self, v_yy).get(), x, y) + CValue(360);
    Var(self, v_lookAngle) = frame.call(fn_lerp, Var(self, v_lookAngle).get(), Var(self, v_lookTo).get(), 0.1);
    if (Var(self, v_xx).get() != x) Var(self, v_xx) = x;
    if (Var(self, v_yy).get() != y) Var(self, v_yy) = y;
    frame.line(7);
    const CValue count = Count(frame, self);
    // A full train of 13 gets 10 + 20 * 13 = 270, a pair 50. A lone head gets 80, less 10 for each
    // point of hardcore and hardmode.
    if (count == CValue(1))
        Var(self, v_firecd_init) = CValue(80) - CValue(10) * (Global(gv_hardcore).get() + Global(gv_hardmode).get());
    else
        Var(self, v_firecd_init) = CValue(10) + CValue(20) * count;
    frame.line(11);
    const bool rear = Var(self, v_myId).get() == count - CValue(1);
    Builtin(self, b_image_angle) = rear ? Var(self, v_lookTo).get() : CValue(0);
    frame.line(12);
    // Followers end here, so what comes next is for the head or the last survivor.
    if (Var(self, v_myId).get() != CValue(0) && count != CValue(1)) {
        Var(self, v_bosspart) = 1;
        Var(self, v_iamboss) = 0;
        return;
    }
    frame.line(16);
    Var(self, v_hpmax) = kHeadHp;
    frame.call(fn_draw_sprite_ext, spr::snake_head, 0, x, y, 1, 1, Var(self, v_lookAngle).get(), -1, 1);
    frame.line(18);
    // The shield works by refilling the hit points at each draw, not by turning hits away. It also
    // holds for the first three seconds of the room, before the train has grown.
    if (count > CValue(1) || Global(gv_time_room).get() < CValue(3)) {
        Var(self, v_hp) = Var(self, v_hpmax).get();
        frame.call(fn_draw_sprite, spr::snake_head_shield, -1, x, y);
    }
    frame.line(22);
    Var(self, v_iamboss) = kBoss;
    Var(self, v_bosspart) = 0;
    frame.line(24);
    if (frame.call(fn_scrInstanceExists, obj::o_control_front).truth()) {
        ZMObjectBase* head = self;
        for (ZMObjectBase* bar : frame.with(obj::o_control_front)) {
            // Copied after the refill above, so the bar stays full as long as the shield is up.
            Var(bar, v_hp) = Var(head, v_hp).get();
            Var(bar, v_hpmax) = Var(head, v_hpmax).get();
            Var(bar, v_draw_bosshp) = 1;
            Var(bar, v_bossName) = Var(head, v_enemyName).get();
        }
    }
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemySnake_Destroy_0, self, other);
    frame.line(1);
    // This zero is what the next follower looks for. The head clears nothing.
    if (Var(self, v_myId).get() > CValue(0)) SetSlot(Var(self, v_myId).get(), 0);
}

GameEvent g_create("objEnemySnake", EVENT_CREATE, 0, &Create);
GameEvent g_step("objEnemySnake", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_end("objEnemySnake", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_draw("objEnemySnake", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
GameEvent g_destroy("objEnemySnake", EVENT_DESTROY, 0, &Destroy);

}  // namespace
