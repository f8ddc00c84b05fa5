// o_stage_ladder_spawn: a folded shortcut ladder. Its flag, or the player
// standing on its hatch, opens it: the hatch animates, then the ladder slides
// down segment by segment, leaving a ladder piece where each arrives, and the
// hatch sets its flag and is gone; its ladder top and pieces stay.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/movers/folder_names.h"

namespace {

// Segments the offset tables hold (indices 1 to 16; the last slides undrawn).
constexpr int kSlots = 17;
// The extra undrawn segment has index v_spawn + 1, so 15 leads to index 16, the last one in a
// table of 17.
constexpr double kMostSegments = 15;
// Greater than kTopDepth, so the pieces draw behind the ladder tops.
constexpr int kPieceDepth = 1800;
constexpr int kTopDepth = 1700;
constexpr int32_t kMouseLeftPressed = 4;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_ladder_spawn_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    Var(self, v_spawn) = 1;
    // 0 while the ladder is folded, otherwise the index of the segment now sliding. AnimationEnd
    // sets it to 1 and Slide moves it on.
    Var(self, v_drop) = 0;
    Var(self, v_height) = 32;
    // v_inc holds how far each segment has slid by itself, v_fall the sum down to that segment,
    // which is its drawing offset. Index 0 stays unused in both.
    Var(self, v_inc) = frame.call(fn_array_create, kSlots, 0);
    Var(self, v_fall) = frame.call(fn_array_create, kSlots, 0);
    Var(self, v_up) = 0;
    Var(self, v_wait) = 0;
    Var(self, v_unlockid) = 0;
    Var(self, v_unlocked) = 0;
    Var(self, v_showMsg) = "";
    Var(self, v_noCam) = 0;
    Var(self, v_hide) = 0;
    Var(self, v_sodo) = 1;
    frame.line(2);
    // The ladder top exists from the start, before any segment has come down.
    frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), kTopDepth,
               obj::o_stage_ladder_end);
}

// The offset tables hold 16 segments and one more that slides undrawn, so a
// room asking for more than 15 gets 15.
void ClampSegments(ScriptFrame& frame, ZMObjectBase* self) {
    // Must run before Slide. With 16 segments v_drop would reach 17, where Slide returns early,
    // and the hatch would never be removed. Storing 15 also keeps the message from repeating.
    if (!(Var(self, v_spawn).get() > CValue(kMostSegments))) return;
    frame.call(fn_show_debug_message, CValue("o_stage_ladder_spawn: spawn ") +
                                          frame.call(fn_string, Var(self, v_spawn).get()) +
                                          CValue(" is more than 15 segments; 15 are used"));
    Var(self, v_spawn) = kMostSegments;
}

// Answers the flag once: v_unlocked bars a second popup and camera move. A hatch opened by
// standing on it comes through here too, after AnimationEnd has set its flag.
void Unlock(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue unlockid = Var(self, v_unlockid).get();
    if (!(door_flag(unlockid) == CValue(1) && unlockid != CValue(0) && Var(self, v_unlocked).get() == CValue(0)))
        return;
    const CValue message = Var(self, v_showMsg).get();
    if (!(message == CValue(""))) frame.call(fn_scr_popup, message, 16777215);
    Var(self, v_unlocked) = 1;
    if (Var(self, v_noCam).get() == CValue(0)) frame.call(fn_scr_camove);
}

bool StandingOnHatch(ScriptFrame& frame, ZMObjectBase* self) {
    // In this room the hatch with unlock id 1 opens by its flag, not by standing on it.
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_roboss) && Var(self, v_unlockid).get() == CValue(1))
        return false;
    if (Var(self, v_hide).get() != CValue(0) || frame.call(fn_scr_outofview).truth()) return false;
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    // The height test holds for the player and for attacks alike. With the hatch at y 100 the
    // player must be above 112, so touching it from further below does not open it.
    return Global(gv_playery).get() < y + CValue(12) &&
           (frame.call(fn_place_meeting, x, y - CValue(1), obj::o_player).truth() ||
            frame.call(fn_place_meeting, x, y - CValue(2), obj::player_attack_parent).truth());
}

// One frame of the sliding segment; a piece is left where each arrives.
void Slide(ScriptFrame& frame, ZMObjectBase* self) {
    const int drop = Var(self, v_drop).get().toInt();
    // Keeps the index inside the tables and off the unused entry 0.
    if (drop < 1 || drop >= kSlots) return;
    CValue inc = Var(self, v_inc).get();
    const CValue& slid = inc;
    const CValue height = Var(self, v_height).get();
    if (slid[drop] < height) {
        // The slide speeds up by 0.05 a frame: 1.05, 2.15, 3.30 and so on. A 32 px segment passes
        // its length on the 21st frame, at 32.55, and the next frame sets it back to exactly 32.
        Var(self, v_up) += 0.05;
        inc[drop] = slid[drop] + CValue(1) + Var(self, v_up).get();
    } else {
        inc[drop] = height;
        Var(self, v_up) = 0;
        if (CValue(drop) <= Var(self, v_spawn).get()) {
            // v_wait is 0 for the first segment, so its piece appears on arrival. Later segments
            // first use up the 6 frames set after the previous piece.
            if (Var(self, v_wait).get() > CValue(0)) {
                Var(self, v_wait) -= 1;
            } else {
                const CValue piece =
                    frame.call(fn_scr_create_depth, Builtin(self, b_x).get(),
                               Builtin(self, b_y).get() + CValue(drop) * height, kPieceDepth, obj::o_stage_ladder);
                for ([[maybe_unused]] ZMObjectBase* it : frame.with(piece)) frame.call(fn_scr_sfx, 18);
                Var(self, v_wait) = 6;
                Var(self, v_drop) += 1;
            }
        }
        // The local drop still holds the index from the start of this call, so this is true only
        // for the undrawn segment. With v_spawn 3, segments 1 to 3 leave pieces and the hatch goes
        // when segment 4 arrives.
        if (CValue(drop) > Var(self, v_spawn).get()) frame.call(fn_instance_destroy);
    }
    Var(self, v_inc) = inc;
    CValue fall = Var(self, v_fall).get();
    const CValue& sum = fall;
    fall[1] = slid[1];
    // Must run upwards, as each sum builds on the one before. With slides of 32, 32 and 10 the
    // offsets are 32, 64 and 74, and the segments not yet started also hang at 74.
    for (int i = 2; i < kSlots; ++i) fall[i] = sum[i - 1] + slid[i];
    Var(self, v_fall) = fall;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_ladder_spawn_Draw_0, self, other);
    frame.line(1);
    ClampSegments(frame, self);
    if (Global(gv_stop).get() == CValue(0)) {
        frame.line(2);
        Unlock(frame, self);
        frame.line(3);
        const bool touching = StandingOnHatch(frame, self);
        frame.line(4);
        // Either cause starts the animation; its end event, not this code, starts the unfolding.
        // v_sodo limits the sound to one playing.
        if (touching || Var(self, v_unlocked).get() > CValue(0)) {
            Builtin(self, b_image_speed) = 1;
            if (Var(self, v_sodo).get() > CValue(0)) {
                frame.call(fn_scr_sfx, 27);
                Var(self, v_sodo) = 0;
            }
        }
        frame.line(5);
        if (Var(self, v_drop).get() > CValue(0)) Slide(frame, self);
        frame.line(6);
        const CValue planet = Global(gv_planet_id).get();
        const int32_t sprite = planet == CValue(2) ? spr::ladder_piece_gaea : planet == CValue(5) ? spr::ladder_piece_icar : spr::ladder_piece;
        const CValue fall = Var(self, v_fall).get();
        const CValue x = Builtin(self, b_x).get();
        const CValue y = Builtin(self, b_y).get();
        // Runs from the last segment to the first, so earlier segments cover later ones. The test
        // leaves out indices above v_spawn. While folded all offsets are 0, and the hatch drawn
        // afterwards covers the stack.
        for (int i = kSlots - 1; i >= 1; --i)
            if (Var(self, v_spawn).get() > CValue(i - 1)) frame.call(fn_draw_sprite, sprite, 0, x, y + fall[i]);
    }
    frame.line(7);
    if (Var(self, v_hide).get() == CValue(0)) frame.call(fn_draw_self);
    frame.line(8);
    if (Global(gv_zdebug).get() > CValue(0))
        frame.call(fn_draw_text_pixel,
                   frame.call(fn_string, Var(self, v_drop).get()) + CValue(" ") +
                       frame.call(fn_string, Var(self, v_spawn).get()),
                   Builtin(self, b_x).get(), Builtin(self, b_y).get() - CValue(16), 1, 1, 16777215, 1, 0, 0);
}

// The hatch has opened: the unfolding starts and the flag records it.
void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_ladder_spawn_Other_7, self, other);
    frame.line(1);
    // Draw can set the hatch animating again, so this event may come more than once. Without the
    // test the unfolding would start over at segment 1.
    if (Var(self, v_drop).get() != CValue(0)) return;
    Builtin(self, b_image_index) = 5;
    Builtin(self, b_image_speed) = 0;
    const CValue unlockid = Var(self, v_unlockid).get();
    // A hatch created while this flag is set opens by itself through Unlock.
    if (unlockid != CValue(0) && door_flag(unlockid) == CValue(0)) door_flag_set(frame, unlockid, 1);
    Var(self, v_drop) = 1;
}

void LeftPressed(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_ladder_spawn_Mouse_4, self, other);
    frame.line(1);
    // Setting v_unlocked directly skips Unlock, so a debug click opens the hatch without popup or
    // camera move.
    if (Global(gv_zdebug).get() > CValue(0)) Var(self, v_unlocked) = 1;
}

GameEvent g_create("o_stage_ladder_spawn", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_stage_ladder_spawn", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
GameEvent g_end("o_stage_ladder_spawn", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_click("o_stage_ladder_spawn", EVENT_MOUSE, kMouseLeftPressed, &LeftPressed);

}  // namespace
