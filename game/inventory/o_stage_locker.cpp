// o_stage_locker: a locker. The first step of holding up at it starts the
// opening, the next swings the door open; it then hands out one or two rolled
// items, one every 30 steps (a Clone Labs locker always two, the second a
// fixed reward by difficulty), and 30 steps after the last flags its loot id
// (and a Clone Labs locker its unlock flag). A looted locker stays open.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/item_cells.h"

namespace {

constexpr double kWhite = 16777215;
// Colours hold blue in the high byte and red in the low one: 16776960 is 0xFFFF00, blue 255, green
// 255, red 0. Read in red-first order it would be yellow.
constexpr double kAqua = 16776960;
constexpr int32_t kOpenFrame = 3;

// Reads one cell of a table laid out as table[stage][id], in the row of the current stage. Callers
// compare the result with 1 for set and 0 for unset.
CValue Flag(const NameSlot& table, const CValue& index) {
    return Item_Cell(Global(table).get(), Global(gv_stage_id).get().toInt(), index.toInt());
}

// Sets the cell that Flag reads. It does nothing when the table is not an array, the stage has no
// row or the index is negative. The row is edited on its own, so the last store is what puts it
// back into the table.
void SetFlag(const NameSlot& table, const CValue& index) {
    CVarRef rows = Global(table);
    const int32_t stage = Global(gv_stage_id).get().toInt();
    if (!rows.get().isArray() || stage < 0 || stage >= rows.get().length() || index.toInt() < 0) return;
    CValue row = rows[stage];
    row[index.toInt()] = 1;
    rows[stage] = row;
}

// A lid or unlockid of 0 means the locker has no such id, and the code that reads or sets those
// flags skips it. hp starts equal to hpmax, so an undamaged locker needs no filling up before it
// counts as done.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_locker_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    Var(self, v_loot) = 0;
    Var(self, v_active) = 0;
    Var(self, v_lid) = 0;
    Var(self, v_killsoon) = 0;
    Var(self, v_hpmax) = 120;
    Var(self, v_hp) = Var(self, v_hpmax).get();
    Var(self, v_unlockid) = 0;
    Var(self, v_mylight) = 0;
    Var(self, v_done) = 0;
    Var(self, v_isSpecial) = 0;
    Var(self, v_animIndex) = 0;
    frame.line(2);
    frame.call(fn_scr_hpbar_init);
    frame.call(fn_scrScanInit);
    frame.call(fn_scr_stop_init);
    frame.line(3);
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_ionStart)) Var(self, v_isSpecial) = 1;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_locker_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    if (Global(gv_stop).get() != CValue(0)) return;
    frame.line(2);
    const CValue lid = Var(self, v_lid).get();
    // This is tested on every step, not once in Create, because lid is still 0 there. It also
    // catches the flag that Alarm0 sets for this very locker: active then falls back to 0, which
    // keeps later alarms from flagging again.
    if (lid != CValue(0) && Flag(v_stage_drop, lid) == CValue(1)) {
        Var(self, v_done) = 1;
        Var(self, v_loot) = 0;
        Var(self, v_active) = 0;
        Builtin(self, b_image_index) = kOpenFrame;
        Builtin(self, b_image_speed) = 0;
    }
    frame.line(3);
    // The first held step only sets active and plays the sound. With hp at its full 120, the
    // second sets done and starts the animation, and from then on this block is skipped, so the
    // door keeps moving after the player lets go.
    if (Var(self, v_done).get() == CValue(0) &&
        frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth() &&
        Global(gv_move_up).get() > CValue(0)) {
        Global(gv_charge) = 0;
        if (Var(self, v_active).get() == CValue(0)) {
            Var(self, v_active) = 1;
            frame.call(fn_scr_sfx, snd::snd_57);
        } else {
            if (Var(self, v_hp).get() < Var(self, v_hpmax).get()) Var(self, v_hp) += 1;
            else Var(self, v_done) = 1;
            Builtin(self, b_image_speed) = Builtin(self, b_image_index).get() < CValue(kOpenFrame) ? 1 : 0;
        }
    }
    frame.line(4);
    frame.call(fn_scr_move_gravity);
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_locker_Other_7, self, other);
    frame.line(1);
    if (Var(self, v_active).get() == CValue(1)) {
        // The lower bound is 1 + isSpecial: an ordinary locker rolls from 1 to 2, a special one
        // from 2 to 2 and so gets exactly two. The roll happens once, because the speed of 0 set
        // below stops the animation from ending again.
        Var(self, v_loot) = frame.call(fn_irandom_range, CValue(1) + Var(self, v_isSpecial).get(), 2);
        Builtin(self, b_alarm, 0) = 30;
        Builtin(self, b_image_index) = kOpenFrame;
    } else {
        Builtin(self, b_image_index) = 0;
    }
    frame.line(2);
    Builtin(self, b_image_speed) = 0;
}

// Runs as a countdown. With two items and a room speed of 60, they come 30 and 60 steps after the
// animation ends, and the flags are set at 90.
void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_locker_Alarm_0, self, other);
    frame.line(1);
    if (Var(self, v_loot).get() > CValue(0)) {
        CValue quality = frame.call(fn_irandom_range, 0, Global(gv_stage_loot).get());
        const CValue hardmode = Global(gv_hardmode).get();
        CValue item = frame.call(fn_scr_inv_get_drop, hardmode, Global(gv_stage_loot).get() - CValue(1), 0);
        // loot counts down, so 1 means the last item, which for a special locker is the second of
        // its two. It replaces the rolled item and quality: hardmode 0 gives item 21 with quality
        // 1, hardmode 1 gives 62 with 2, and hardmode 2 gives 60 with 3.
        if (Var(self, v_isSpecial).get() > CValue(0) && Var(self, v_loot).get() == CValue(1)) {
            item = 21;
            quality = 1;
            if (hardmode > CValue(0) && hardmode < CValue(2)) {
                item = 62;
                quality = 2;
            }
            if (hardmode > CValue(1)) {
                item = 60;
                quality = 3;
            }
        }
        frame.call(fn_scr_inv_loot, item, 1, quality);
        Var(self, v_loot) -= 1;
    } else if (Var(self, v_done).get() == CValue(1) && Var(self, v_active).get() == CValue(1) &&
               Var(self, v_lid).get() != CValue(0)) {
        // The loot flag has to wait until the last item is out: Step answers a set flag by zeroing
        // loot, so setting it sooner would lose the items still to come.
        SetFlag(v_stage_drop, Var(self, v_lid).get());
        const CValue unlock = Var(self, v_unlockid).get();
        if (Var(self, v_isSpecial).get() > CValue(0) && unlock > CValue(0) && Flag(v_stage_unlock, unlock) == CValue(0))
            SetFlag(v_stage_unlock, unlock);
    }
    frame.line(2);
    Builtin(self, b_alarm, 0) = Builtin(self, b_room_speed).get() * CValue(0.5);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_locker_Draw_0, self, other);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(1);
    if (Var(self, v_done).get() == CValue(1)) {
        // A mylight of 0 means no light exists yet, so the first draw after done creates it and
        // later draws only update it. A locker found already looted gets its light the same way,
        // since Step sets done for it too.
        if (Var(self, v_mylight).get() == CValue(0))
            Var(self, v_mylight) =
                frame.call(fn_scr_light_create_ext, spr::light, x, y - CValue(16), 1, 1, kAqua, 1, 1, 0.7, 1, 0);
        else
            frame.call(fn_scr_light_step_ext, Var(self, v_mylight).get(), x, y - CValue(16), 1, 1, 0, 1, 0.8);
    }
    frame.line(2);
    frame.call(fn_scrScanStep);
    frame.call(fn_draw_self);
    frame.call(fn_scr_hpbar, Var(self, v_hp).get(), Var(self, v_hpmax).get(), x, y);
    frame.line(3);
    if (Global(gv_zdebug).get() > CValue(0))
        frame.call(fn_draw_text_pixel,
                   frame.call(fn_string, Var(self, v_loot).get()) + CValue(" ") +
                       frame.call(fn_string, Var(self, v_killsoon).get()) + CValue("#") +
                       frame.call(fn_string, Flag(v_stage_drop, Var(self, v_lid).get())),
                   x, y - CValue(16), 1, 1, kWhite, 1);
    frame.line(4);
    // The overlay belongs to the closed locker sprite, the object's own.
    const CValue closed = frame.call(fn_object_get_sprite, Builtin(self, b_object_index).get());
    // All four conditions together mean an untouched, closed locker. Once the door animation gets
    // a speed or the open frame is set, the overlay stops. animIndex gains 0.1 a draw, so each
    // overlay frame lasts about ten draws.
    if (Global(gv_stop).get() == CValue(0) && Builtin(self, b_sprite_index).get() == closed &&
        Builtin(self, b_image_index).get() == CValue(0) && Builtin(self, b_image_speed).get() == CValue(0)) {
        Var(self, v_animIndex) += 0.1;
        frame.call(fn_draw_sprite, spr::locker_closed_overlay, Var(self, v_animIndex).get(), x, y);
    }
    frame.line(5);
    frame.call(fn_scr_fx_hit);
}

GameEvent g_create("o_stage_locker", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_locker", EVENT_STEP, 0, &Step);
GameEvent g_animation_end("o_stage_locker", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
// The 0 is the alarm number and must match the b_alarm index that AnimationEnd and Alarm0 set.
GameEvent g_alarm("o_stage_locker", EVENT_ALARM, 0, &Alarm0);
GameEvent g_draw("o_stage_locker", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
