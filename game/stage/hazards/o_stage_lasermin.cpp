// o_stage_lasermin: a laser mine that patrols a figure-eight over two cells,
// facing its travel and leaving a trail segment every active frame; it halts
// while it touches the player, freezes for a while when a charged shot comes
// within 32 px, and stays frozen while its stage flag is set. All of it runs
// in its Draw event.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/block_unlock.h"
#include "game/stage/hazards/folder_names.h"

namespace {

// Runs a mine as a small state machine, one pass per draw. The first pass only marks the mine
// ready, the next active one derives direction signs and corner points, and later ones walk the
// leg table through PathMove. A charged shot nearby sets v_cryocharge, which sends the following
// passes to Frozen until v_cryocd has run out. Active and Frozen share the speeds and the sprite,
// so each sets them again on entry.
constexpr int kFreezeReach = 32;
constexpr int kFreezeFrames = 120;
// Larger depths are drawn farther back, so the trail lies behind objects with a smaller one.
constexpr int kTrailDepth = 700;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_lasermin_Create_0, self, other);
    frame.line(1);
    Var(self, v_unlockid) = 0;
    Var(self, v_xx) = Builtin(self, b_x).get();
    Var(self, v_yy) = Builtin(self, b_y).get();
    // Size of the path from the starting point. A negative value mirrors it to the left or upward.
    Var(self, v_xdis) = 160;
    Var(self, v_ydis) = 72;
    // A sign of 0 means the path has not been worked out yet; Active replaces it with 1 or -1.
    Var(self, v_xneg) = 0;
    Var(self, v_yneg) = 0;
    frame.line(8);
    Var(self, v_xhalf) = Var(self, v_xx).get() + Var(self, v_xdis).get() / CValue(2);
    Var(self, v_xmax) = Var(self, v_xx).get() + Var(self, v_xdis).get();
    Var(self, v_ymax) = Var(self, v_yy).get() + Var(self, v_ydis).get();
    Var(self, v_xspeed) = 2;
    Var(self, v_yspeed) = 2;
    Var(self, v_select) = 0;
    Var(self, v_init) = 0;
    Var(self, v_cryocharge) = 0;
    // Used when the stage flag freezes the mine; a shot overwrites it with its own duration.
    Var(self, v_cryocd) = CValue(300) - CValue(60) * Global(gv_hardmode).get();
    Var(self, v_iDestroy) = 0;
    frame.line(20);
    // Angles run counterclockwise, so up is 90 although y grows downward.
    Var(self, v_dir_ri) = 0;
    Var(self, v_dir_up) = 90;
    Var(self, v_dir_le) = 180;
    Var(self, v_dir_do) = 270;
    Builtin(self, b_image_angle) = 0;
    frame.line(25);
    Var(self, v_mylight) =
        frame.call(fn_scr_light_create, spr::round_shot_light, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, 255);
    frame.call(fn_scrScanInit);
}

// One leg of the path: the axis, the target, the travel direction with the
// axis sign 1 (+1 right or down, -1 left or up) and the next leg.
struct Leg {
    bool xAxis;
    // Points to the variable's name slot, not to a value, so one table serves all mines with their
    // own corner points.
    const NameSlot* target;
    int travel;
    int next;
};
// From (0, 0) with the default size the corners are (80, 0), (80, 72), (160, 72), (160, 0), (80,
// 0), (80, 72), (0, 72), (0, 0). The middle column is walked downward both times, which makes the
// figure eight.
const Leg kLegs[8] = {
    {true, &v_xhalf, 1, 1}, {false, &v_ymax, 1, 2}, {true, &v_xmax, 1, 3}, {false, &v_yy, -1, 4},
    {true, &v_xhalf, -1, 5}, {false, &v_ymax, 1, 6}, {true, &v_xx, -1, 7}, {false, &v_yy, -1, 0},
};

// Moves along the current leg, or finishes it; a single call does one or the other, so each corner
// takes one draw without movement.
void PathMove(ZMObjectBase* self) {
    const int select = Var(self, v_select).get().toInt();
    // An index outside the table leaves the mine where it is.
    if (select < 0 || select > 7) return;
    const Leg& leg = kLegs[select];
    const BuiltinName& axis = leg.xAxis ? b_x : b_y;
    const double sign = (leg.xAxis ? Var(self, v_xneg) : Var(self, v_yneg)).get().real();
    // With a width of -160 the sign is -1, so a leg marked right travels left toward its mirrored
    // target.
    const double travel = leg.travel * sign;
    const CValue target = Var(self, *leg.target).get();
    const CValue at = Builtin(self, axis).get();
    if (travel > 0 ? at < target : at > target) {
        Builtin(self, axis) += (leg.xAxis ? Var(self, v_xspeed) : Var(self, v_yspeed)).get() * CValue(travel);
        const NameSlot& facing =
            leg.xAxis ? (travel > 0 ? v_dir_ri : v_dir_le) : (travel > 0 ? v_dir_do : v_dir_up);
        Builtin(self, b_image_angle) = Var(self, facing).get();
    } else {
        // Snapping removes overshoot: with a target at 75 and speed 2 the mine goes from 74 to 76,
        // and the next call puts it on 75. Without it the error would carry into the following
        // legs.
        Builtin(self, axis) = target;
        Var(self, v_select) = leg.next;
    }
}

void Active(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(10);
    // Frozen zeroes the speeds, so they are restored here.
    Var(self, v_xspeed) = 2;
    Var(self, v_yspeed) = 2;
    if (Builtin(self, b_sprite_index).get() != CValue(spr::laser_mine_active)) Builtin(self, b_sprite_index) = spr::laser_mine_active;
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(11);
    if (frame.call(fn_scrInstanceExists, obj::o_bullet_charge).truth()) {
        const CValue shot = frame.call(fn_instance_nearest, x, y, obj::o_bullet_charge);
        if (frame.call(fn_distance_to_object, shot) < CValue(kFreezeReach)) {
            CValue sx = 0, sy = 0;
            ZMObjectBase* mine = self;
            for (ZMObjectBase* it : frame.with(shot)) {
                sx = Builtin(it, b_x).get();
                sy = Builtin(it, b_y).get();
            }
            frame.call(fn_draw_line_color, x, y, sx, sy, 16776960, 16777215);
            // Takes effect on the next draw, because the branch for this one is already chosen;
            // the mine still finishes its current move.
            Var(mine, v_cryocd) = kFreezeFrames;
            Var(mine, v_cryocharge) = 1;
        }
    }
    frame.line(20);
    if (Var(self, v_xneg).get() != CValue(0) && Var(self, v_yneg).get() != CValue(0)) {
        // Touching the player stops the movement but not the light update or the trail.
        if (!frame.call(fn_place_meeting, x, y, obj::o_player).truth()) PathMove(self);
        // Position is read again, since x and y above hold the place before the move.
        frame.call(fn_scr_light_step, Var(self, v_mylight).get(), Builtin(self, b_x).get(), Builtin(self, b_y).get());
        frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), kTrailDepth,
                   obj::o_stage_lasertrail);
    } else {
        frame.line(30);
        // Worked out here instead of relying on Create, so a size or origin changed after creation
        // is still taken into account.
        Var(self, v_xneg) = Var(self, v_xdis).get() < CValue(0) ? -1 : 1;
        Var(self, v_yneg) = Var(self, v_ydis).get() < CValue(0) ? -1 : 1;
        Var(self, v_xhalf) = Var(self, v_xx).get() + Var(self, v_xdis).get() / CValue(2);
        Var(self, v_xmax) = Var(self, v_xx).get() + Var(self, v_xdis).get();
        Var(self, v_ymax) = Var(self, v_yy).get() + Var(self, v_ydis).get();
    }
}

// Entered for a stopped game as well as for a frozen mine. The countdown and the sprite change
// need the charge, and a frozen mine keeps counting down while the game is stopped.
void Frozen(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(40);
    Var(self, v_xspeed) = 0;
    Var(self, v_yspeed) = 0;
    if (Var(self, v_cryocharge).get() == CValue(1)) {
        if (Var(self, v_cryocd).get() > CValue(0))
            Var(self, v_cryocd) -= 1;
        else
            Var(self, v_cryocharge) = 0;
        // Stays in place after the charge is cleared, until Active puts its own sprite back.
        if (Builtin(self, b_sprite_index).get() != CValue(spr::laser_mine_frozen)) Builtin(self, b_sprite_index) = spr::laser_mine_frozen;
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_lasermin_Draw_0, self, other);
    frame.line(1);
    if (Var(self, v_init).get() != CValue(1)) {
        Var(self, v_init) = 1;
    } else if (Global(gv_stop).get() == CValue(0) && Var(self, v_cryocharge).get() == CValue(0)) {
        Active(frame, self);
    } else {
        Frozen(frame, self);
    }
    frame.line(50);
    if (Global(gv_zdebug).get() > CValue(0)) {
        const CValue text = frame.call(fn_string, Var(self, v_select).get()) + CValue(" ") +
                            frame.call(fn_string, Var(self, v_xx).get()) + CValue(" ") +
                            frame.call(fn_string, Var(self, v_xmax).get()) + CValue(" ") +
                            frame.call(fn_string, Var(self, v_xneg).get());
        frame.call(fn_draw_text_pixel, text, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, 1, 16777215, 1, 0,
                   0);
    }
    frame.line(51);
    const CValue unlockid = Var(self, v_unlockid).get();
    // Must come after Frozen: when the countdown there clears the charge, this sets it again
    // before the next draw can turn active.
    if (unlockid != CValue(0) && block_unlock_get(unlockid) > CValue(0)) Var(self, v_cryocharge) = 1;
    frame.line(52);
    if (Var(self, v_iDestroy).get() > CValue(0)) {
        // The light is a separate thing and needs its handle from this mine, so it goes first.
        frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
        frame.call(fn_instance_destroy);
    }
    frame.line(53);
    frame.call(fn_scrScanStep);
    // Drawn after the movement, so the sprite appears at the new position and angle.
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
}

GameEvent g_create("o_stage_lasermin", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_stage_lasermin", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
