// o_stage_button: a pressure button. Touched inside the view (or found with
// its flag set) it presses down in five frames, turns its light aqua and sets
// its unlock flags; when its flag is cleared again it gives way to a fresh,
// unpressed button at the same place.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/movers/folder_names.h"

namespace {

// Draw runs the whole button, from contact to replacement. A touch or a flag of 1 latches
// v_changed, which plays the press up to kLastFrame; Complete then runs once, swaps the light and
// writes the flags. Complete lowers v_changes to 0, and that in turn arms ResetAfterRelock, which
// watches for the flag going back to 0. A button without an unlock id is never reset.
constexpr double kLastFrame = 5;
constexpr double kViewMargin = 12;
constexpr int32_t kRed = 255;
// With red in the lowest byte, 16776960 is full blue and green without red.
constexpr int32_t kAqua = 16776960;
constexpr int32_t kWhite = 16777215;
// Depth of the fresh button that replaces a relocked one.
constexpr int kResetDepth = 2000;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_button_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_image_index) = 0;
    Var(self, v_unlockid) = 0;
    Var(self, v_unlockid2) = 0;
    Var(self, v_changed) = 0;
    // 1 means that completion is still to come; Complete sets it to 0.
    Var(self, v_changes) = 1;
    // 1 means that the press sound is still due.
    Var(self, v_sodo) = 1;
    Var(self, v_puzzle) = 0;
    Var(self, v_showMsg) = "";
    // The shield flash may fire from the start.
    Var(self, v_hit) = 0;
    frame.line(2);
    Var(self, v_mylight) =
        frame.call(fn_scr_light_create, spr::round_shot_light, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, kRed);
    frame.line(3);
    frame.call(fn_scrScanInit);
}

// Accepts positions less than 12 px outside the view on each side, so a button at the very edge
// can still be pressed.
bool InsideView(ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    return x > Global(gv_view_x).get() - CValue(kViewMargin) && x < Global(gv_view_xw).get() + CValue(kViewMargin) &&
           y > Global(gv_view_y).get() - CValue(kViewMargin) && y < Global(gv_view_yh).get() + CValue(kViewMargin);
}

// Sets one of the button's flags when it is clear, with the puzzle sound.
bool SetFlag(ScriptFrame& frame, ZMObjectBase* self, const CValue& id) {
    // Id 0 means no flag. A flag that is already set returns false, so a button found pressed
    // completes without the puzzle sound or the popup.
    if (id == CValue(0) || door_flag(id) != CValue(0)) return false;
    door_flag_set(frame, id, 1);
    if (Var(self, v_puzzle).get() > CValue(0)) frame.call(fn_scr_sfx, 36);
    return true;
}

void Complete(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(20);
    // The old light has to go before v_mylight is overwritten, since that is the button's only
    // handle to it.
    frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
    Var(self, v_mylight) =
        frame.call(fn_scr_light_create, spr::beam_light, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, kAqua);
    frame.line(21);
    if (SetFlag(frame, self, Var(self, v_unlockid).get())) {
        const CValue message = Var(self, v_showMsg).get();
        if (!(message == CValue(""))) frame.call(fn_scr_popup, message, kWhite);
    }
    frame.line(22);
    // The second flag is handled independently of the first, and its result never triggers a
    // popup.
    SetFlag(frame, self, Var(self, v_unlockid2).get());
    frame.line(23);
    // Applies only while gv_questa holds this button's object index; it is then pointed at the
    // exit nearest to (1760, 640).
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_start) &&
        Global(gv_questa).get() == Builtin(self, b_object_index).get())
        Global(gv_questa) = frame.call(fn_instance_nearest, 1760, 640, obj::o_stage_exit);
    Var(self, v_changes) = 0;
}

// A completed button whose flag was cleared elsewhere makes way for a fresh one.
void ResetAfterRelock(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue unlockid = Var(self, v_unlockid).get();
    if (!(Var(self, v_changes).get() == CValue(0) && unlockid != CValue(0) && door_flag(unlockid) == CValue(0))) return;
    frame.line(30);
    const CValue xs = Builtin(self, b_image_xscale).get();
    const CValue ys = Builtin(self, b_image_yscale).get();
    const CValue angle = Builtin(self, b_image_angle).get();
    const CValue clone = frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                                    kResetDepth, obj::o_stage_button);
    Var(self, v_myclone) = clone;
    // A new button starts with unlock id 0, so the id must be carried over for it to set the same
    // flag again. Scale and angle keep it seated as the old one was.
    for (ZMObjectBase* it : frame.with(clone)) {
        Builtin(it, b_image_xscale) = xs;
        Builtin(it, b_image_yscale) = ys;
        Builtin(it, b_image_angle) = angle;
        Var(it, v_unlockid) = unlockid;
    }
    frame.line(31);
    // No Destroy event is registered here, so the light must be released before the button goes.
    frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
    frame.call(fn_instance_destroy);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_button_Draw_0, self, other);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue room = Builtin(self, b_room).get();
    frame.line(1);
    // In the castle room the button with id 5 also reacts to o_enemy_kamika and damage_area. The
    // view test below still applies to them.
    bool castle = false;
    if (room == CValue(rm::rm_stage_castle) && Var(self, v_unlockid).get() == CValue(5) &&
        (frame.call(fn_place_meeting, x, y, obj::o_enemy_kamika).truth() ||
         frame.call(fn_place_meeting, x, y, obj::damage_area).truth()))
        castle = true;
    frame.line(2);
    bool touched = false;
    if (InsideView(self) && (frame.call(fn_place_meeting, x, y, obj::o_player).truth() ||
                             frame.call(fn_place_meeting, x, y, obj::player_shot_parent).truth() || castle))
        touched = true;
    frame.line(3);
    // v_changed is a latch: stepping off again does not stop the press.
    if (touched || door_flag(Var(self, v_unlockid).get()) == CValue(1)) Var(self, v_changed) = 1;
    frame.line(4);
    if (Var(self, v_changed).get() > CValue(0)) {
        if (Var(self, v_sodo).get() > CValue(0)) {
            frame.call(fn_scr_sfx, 27);
            Var(self, v_sodo) = 0;
        }
        frame.line(5);
        // The flags wait for the animation. From frame 0 at speed 1 the button passes through five
        // frames, and only a later Draw that finds it at kLastFrame calls Complete.
        if (Builtin(self, b_image_index).get() < CValue(kLastFrame)) {
            Builtin(self, b_image_speed) = 1;
            if (room == CValue(rm::rm_stage_emperor)) Builtin(self, b_image_index) = kLastFrame;
        } else {
            Builtin(self, b_image_speed) = 0;
            Builtin(self, b_image_index) = kLastFrame;
            if (Var(self, v_changes).get() > CValue(0)) Complete(frame, self);
        }
    }
    // Comes after Complete, which has set the flag by then, so a button does not reset in the
    // frame that completes it. The rest of Draw still runs after a reset.
    ResetAfterRelock(frame, self);
    frame.line(40);
    // Only an unpressed button flashes, and only when v_hit is back at 0, so a flash under way is
    // not raised again.
    if (Builtin(self, b_image_index).get() == CValue(0) && Global(gv_player_shield).get() > CValue(0) &&
        Var(self, v_hit).get() == CValue(0) &&
        frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get()) < CValue(160))
        Var(self, v_hit) = 1;
    frame.line(41);
    frame.call(fn_scrScanStep);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
}

GameEvent g_create("o_stage_button", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_stage_button", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
