// o_stage_loot: a loot chest. The player holds up at it to open it (a karma
// chest only for a player whose karma meets its requirement); after its
// opening animation it throws out two to four rolled items, one every 30
// steps (a big chest gear first), flags its loot id with the last one and
// gives way to an empty chest of its size, which is also what a later visit
// finds. A chest without a loot id vanishes after the room's second second.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/item_cells.h"

namespace {

// Blue is in the high byte here too: 4235519 is 0x40A0FF, so blue 64, green 160, red 255.
constexpr double kOrange = 4235519;
constexpr double kWhite = 16777215;
constexpr double kAqua = 16776960;

// Builds a two-cell table indexed by sBig, with small at 0 and big at 1. Writing cell 1 first
// gives the array its full length at once.
CValue Pair(int32_t small, int32_t big) {
    CValue pair;
    pair[1] = big;
    pair[0] = small;
    return pair;
}

// Picks the sprite of a set that fits this chest's size. sBig must be 0 or 1, the two cells that
// Pair fills.
CValue Sprite(ZMObjectBase* self, const GameVariable& set) {
    return Item_Cell(Var(self, set).get(), Var(self, v_sBig).get().toInt());
}

// A chest with lid 0 has no cell in the table and never counts as looted.
bool Looted(ZMObjectBase* self) {
    const CValue lid = Var(self, v_lid).get();
    return lid != CValue(0) &&
           Item_Cell(Global(gv_stage_drop).get(), Global(gv_stage_id).get().toInt(), lid.toInt()) == CValue(1);
}

// The chest gives way to an empty chest of its size at its place.
void BecomeEmpty(ScriptFrame& frame, ZMObjectBase* self) {
    // Destroying an instance does not end the event that is running, so a caller must not go on to
    // code that could call this again. The size is handed over through sBig, since the new chest
    // cannot know it by itself.
    const CValue empty = frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                                    Builtin(self, b_depth).get(), obj::o_stage_loot_empty);
    const CValue big = Var(self, v_sBig).get();
    for (ZMObjectBase* e : frame.with(empty)) Var(e, v_sBig) = big;
    frame.call(fn_instance_destroy);
}

// sBig is 0 here and is expected to change after creation. setBig and incOnce are therefore
// one-time switches that let Step apply the big size later. bonus starts at 1 for a small chest.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_loot_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 1;
    Var(self, v_loot) = 0;
    Var(self, v_active) = 0;
    Var(self, v_killsoon) = 0;
    Var(self, v_hpmax) = 120;
    Var(self, v_hp) = Var(self, v_hpmax).get();
    Var(self, v_lid) = 0;
    Var(self, v_iKarma) = 0;
    Var(self, v_karmaAlpha) = 1;
    Var(self, v_karmaMessage) = 1;
    Var(self, v_bonus) = 1;
    Var(self, v_incOnce) = 1;
    Var(self, v_mylight) = 0;
    Var(self, v_done) = 0;
    Var(self, v_sLoot) = Pair(spr::chest_small_closed, spr::chest_big_closed);
    Var(self, v_sOpen) = Pair(spr::small_chest_open, spr::chest_big_open);
    Var(self, v_sAnim) = Pair(spr::chest_small_opening, spr::chest_big_opening);
    Var(self, v_setBig) = 1;
    Var(self, v_sBig) = 0;
    frame.line(2);
    frame.call(fn_scr_hpbar_init);
    frame.call(fn_scr_stop_init);
    frame.call(fn_scrScanInit);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_loot_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    if (Global(gv_stop).get() != CValue(0)) return;
    frame.line(2);
    // The sprite is swapped only while it is still the small closed one, so a chest that has begun
    // to open keeps its opening sprite.
    if (Var(self, v_setBig).get() > CValue(0) && Builtin(self, b_sprite_index).get() == CValue(spr::chest_small_closed) &&
        Var(self, v_sBig).get() > CValue(0)) {
        Builtin(self, b_sprite_index) = Sprite(self, v_sLoot);
        Var(self, v_setBig) = 0;
    }
    frame.line(3);
    // incOnce must be cleared here: Alarm0 lowers bonus with each item, and without the switch
    // every step would fill it up to 2 again.
    if (Var(self, v_incOnce).get() > CValue(0) && Var(self, v_sBig).get() > CValue(0)) {
        Var(self, v_bonus) = 2;
        Var(self, v_incOnce) = 0;
    }
    frame.line(4);
    // This return matters. After the last item both this test and the one at the end of Step hold,
    // and running on would leave two empty chests in one place.
    if (Looted(self)) {
        BecomeEmpty(frame, self);
        return;
    }
    frame.line(5);
    if (Var(self, v_done).get() == CValue(0)) {
        const CValue need = Var(self, v_iKarma).get();
        const CValue karma = Global(gv_player_karma).get();
        // The sign of the requirement picks the direction. At 20 the player needs a karma of 20 or
        // more; at -20 a karma of -25 passes and -10 does not. At 0 karma is ignored.
        const bool allowed =
            need == CValue(0) || (need > CValue(0) && karma >= need) || (need < CValue(0) && karma <= need);
        if (frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player)
                .truth() &&
            Global(gv_move_up).get() > CValue(0)) {
            if (allowed) {
                Global(gv_charge) = 0;
                // The first held step starts the opening sprite, which then plays by itself even
                // if the player lets go. Further held steps bring hp up to hpmax and then set
                // done: at 120 of 120 that is the second step, at 100 the twenty-second. done
                // turns on the light and ends this block, but the loot does not wait for it.
                if (Var(self, v_active).get() == CValue(0)) {
                    Var(self, v_active) = 1;
                    frame.call(fn_scr_sfx, snd::snd_7);
                    if (need != CValue(0)) frame.call(fn_scr_sfx, snd::snd_56);
                    Builtin(self, b_sprite_index) = Sprite(self, v_sAnim);
                } else if (Var(self, v_hp).get() < Var(self, v_hpmax).get()) {
                    Var(self, v_hp) += 1;
                } else {
                    Var(self, v_done) = 1;
                }
            } else if (Var(self, v_karmaMessage).get() > CValue(0)) {
                frame.call(fn_scr_sfx, snd::snd_47);
                // The sign shows how the player's karma fails: karma 5 against 20 reads "KARMA 5 <
                // 20", and against -20 it reads "KARMA 5 > -20". karmaMessage is then cleared, so
                // a chest says this once and not on every held step.
                const CValue sign = need > CValue(0) ? CValue("<") : CValue(">");
                const CValue text = CValue("KARMA ") + frame.call(fn_string, karma) + CValue(" ") + sign +
                                    CValue(" ") + frame.call(fn_string, need);
                frame.call(fn_scr_popup, text, kOrange);
                Var(self, v_karmaMessage) = 0;
            }
        }
    }
    frame.line(6);
    frame.call(fn_scr_move_gravity);
    frame.line(7);
    // Covers chests whose loot flag was not set, such as one with lid 0. killsoon is needed
    // because loot is also 0 before the chest is opened.
    if (Var(self, v_loot).get() < CValue(1) && Var(self, v_killsoon).get() == CValue(1)) BecomeEmpty(frame, self);
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_loot_Other_7, self, other);
    frame.line(1);
    // Checking for the opening sprite makes the roll happen once, since the switch to the open
    // sprite below fails this test when that sprite's animation ends. loot and killsoon are set in
    // the same event, so Step never sees killsoon with loot still unrolled.
    if (Var(self, v_active).get() == CValue(1) && Builtin(self, b_sprite_index).get() == Sprite(self, v_sAnim)) {
        Var(self, v_loot) = frame.call(fn_irandom_range, 2, 4);
        Builtin(self, b_alarm, 0) = 30;
        Builtin(self, b_sprite_index) = Sprite(self, v_sOpen);
        Builtin(self, b_image_index) = 0;
        Var(self, v_killsoon) = 1;
    }
    frame.line(2);
    if (Var(self, v_active).get() != CValue(1)) Builtin(self, b_image_index) = 0;
}

// Throws out one rolled item while some are left, and re-arms itself.
void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_loot_Alarm_0, self, other);
    frame.line(1);
    if (Var(self, v_loot).get() > CValue(0)) {
        // bonus goes into the roll and then drops by one: a small chest passes 1, 0, 0 and a big
        // one 2, 1, 0 for its first three items.
        const CValue item = frame.call(fn_scr_inv_get_drop, Global(gv_hardmode).get(), Global(gv_stage_loot).get(),
                                       Var(self, v_bonus).get());
        if (Var(self, v_bonus).get() > CValue(0)) Var(self, v_bonus) -= 1;
        frame.call(fn_scr_inv_loot, item, 12, frame.call(fn_irandom_range, 0, Global(gv_stage_loot).get()));
        const CValue lid = Var(self, v_lid).get();
        // The flag goes with the last item and no earlier, because the next Step replaces a
        // flagged chest and any items still waiting would be lost with it. If the stage has no
        // row, the killsoon test in Step still replaces the chest.
        if (Var(self, v_loot).get() == CValue(1) && lid != CValue(0) && lid >= CValue(0)) {
            CVarRef drops = Global(gv_stage_drop);
            const int32_t stage = Global(gv_stage_id).get().toInt();
            if (drops.get().isArray() && stage >= 0 && stage < drops.get().length()) {
                CValue row = drops[stage];
                row[lid.toInt()] = 1;
                drops[stage] = row;
            }
        }
        Var(self, v_loot) -= 1;
    }
    frame.line(2);
    // Half the room speed is half a second: 30 steps at a room speed of 60, the same as the first
    // wait set in AnimationEnd.
    Builtin(self, b_alarm, 0) = Builtin(self, b_room_speed).get() * CValue(0.5);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_loot_Draw_0, self, other);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(1);
    if (Var(self, v_done).get() == CValue(1)) {
        // The light is made on the first draw after done, with mylight 0 standing for none yet,
        // and sits 16 pixels above the chest's origin.
        if (Var(self, v_mylight).get() == CValue(0))
            Var(self, v_mylight) =
                frame.call(fn_scr_light_create_ext, spr::light, x, y - CValue(16), 1, 1, kAqua, 1, 1, 0.7, 1, 0);
        else
            frame.call(fn_scr_light_step_ext, Var(self, v_mylight).get(), x, y - CValue(16), 1, 1, 0, 1, 0.8);
    }
    frame.line(2);
    frame.call(fn_scrScanStep);
    frame.call(fn_scr_draw_self);
    frame.call(fn_scr_fx_hit);
    frame.call(fn_scr_hpbar, Var(self, v_hp).get(), Var(self, v_hpmax).get(), x, y);
    frame.line(3);
    if (Global(gv_zdebug).get() > CValue(0))
        frame.call(fn_draw_text_pixel,
                   frame.call(fn_string, Var(self, v_loot).get()) + CValue(" ") +
                       frame.call(fn_string, Var(self, v_killsoon).get()),
                   x, y - CValue(16), 1, 1, kWhite, 1);
    frame.line(4);
    // lid is 0 straight after creation, so the wait leaves time for an id to be assigned before
    // the chest is judged to have none.
    if (Var(self, v_lid).get() == CValue(0) && Global(gv_time_room).get() > CValue(2)) frame.call(fn_instance_destroy);
    frame.line(5);
    const CValue need = Var(self, v_iKarma).get();
    if (need != CValue(0)) {
        // The sign stays fully visible until the chest is opened, then loses 0.05 a draw and is
        // gone after about 20 draws. Frame 1 marks a positive requirement and frame 0 a negative
        // one.
        if (Var(self, v_active).get() == CValue(0) && Var(self, v_done).get() == CValue(0)) {
            Var(self, v_karmaAlpha) = 1;
        } else if (Var(self, v_karmaAlpha).get() > CValue(0)) {
            Var(self, v_karmaAlpha) -= 0.05;
        }
        if (Var(self, v_karmaAlpha).get() > CValue(0))
            frame.call(fn_draw_sprite_ext, spr::chest_karma_sign, need > CValue(0) ? 1 : 0, x, y, 1, 1, 0, kWhite,
                       Var(self, v_karmaAlpha).get());
    }
}

GameEvent g_create("o_stage_loot", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_loot", EVENT_STEP, 0, &Step);
GameEvent g_animation_end("o_stage_loot", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_alarm("o_stage_loot", EVENT_ALARM, 0, &Alarm0);
GameEvent g_draw("o_stage_loot", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
