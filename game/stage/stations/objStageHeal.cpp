// objStageHeal: a heal station that heals a player standing in it a little
// every frame, faster with the healing skills; with iExp set by room code it
// is the experience station, topping up a level-1 player's energy. Its sound
// plays once per visit. It all runs in the Draw event.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/stations/folder_names.h"

namespace {

// The rate is this base plus kSkillStep times the skill weights 5, 2 and 1. If each active skill
// counts as 1, all three give 0.09 + 0.08 = 0.17 a frame, and the strongest alone gives 0.14.
constexpr double kBaseRate = 0.09;
constexpr double kSkillStep = 0.01;
constexpr double kWindow = 64;
constexpr double kExpRange = 80;
constexpr double kExpGain = 10;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageHeal_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    // 0 selects healing and any other value the experience branch. It is read in Draw on each
    // frame, so it may be set after Create.
    Var(self, v_iExp) = 0;
    frame.call(fn_scrScanInit);
    // playSound asks for the sound and soundPlayed records that it has played; the block near the
    // end of Draw needs the first set and the second clear.
    Var(self, v_playSound) = 0;
    Var(self, v_soundPlayed) = 0;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageHeal_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.call(fn_scrScanStep);
    frame.call(fn_scr_fx_hit);
    frame.line(2);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    // Kept as a number because it is added to the animation speed: 1 when idle, 2 with a player in
    // it, and 0 while frozen.
    const int touching = frame.call(fn_place_meeting, x, y, obj::o_player).truth() ? 1 : 0;
    frame.line(3);
    const CValue rate = CValue(kBaseRate) + CValue(kSkillStep) * (CValue(5) * frame.call(fn_scr_skill_active, 85) +
                                                                 CValue(2) * frame.call(fn_scr_skill_active, 78) +
                                                                 frame.call(fn_scr_skill_active, 75));
    frame.line(4);
    Builtin(self, b_image_speed) = Global(gv_stop).get() != CValue(0) ? CValue(0) : CValue(1 + touching);
    // Each frame without contact clears the latch, which lets the sound play again.
    if (touching == 0) Var(self, v_soundPlayed) = 0;
    frame.line(6);
    if (Global(gv_stop).get() == CValue(0) && Global(gv_inventory).get() == CValue(0)) {
        const CValue px = Global(gv_playerx).get();
        if (Var(self, v_iExp).get() == CValue(0)) {
            // Healing is skipped when the step would reach the maximum: with a maximum of 100 and
            // a rate of 0.09, 99.9 is still healed but 99.95 is not. Besides the contact, the
            // player's x must lie less than 64 pixels to either side of the station.
            if (Global(gv_player_hp).get() + rate < Global(gv_player_hpmax).get() && px > x - CValue(kWindow) &&
                px < x + CValue(kWindow) && touching > 0) {
                frame.call(fn_scr_hpup, rate);
                Var(self, v_playSound) = 1;
            }
        } else if (Global(gv_player_level).get() < CValue(2) &&
                   frame.call(fn_distance_to_point, px, Global(gv_playery).get()) < CValue(kExpRange) &&
                   Global(gv_player_energy).get() < Global(gv_player_req).get()) {
            // The requirement is compared before the gain, so the energy can pass it: 95 of 100
            // becomes 105, and the next frame adds nothing.
            Global(gv_player_energy) += kExpGain;
            Var(self, v_playSound) = 1;
        }
    }
    frame.line(20);
    // Placed after both branches, so the sound starts in the same frame as the first gain.
    if (Var(self, v_playSound).get() > CValue(0) && Var(self, v_soundPlayed).get() == CValue(0)) {
        frame.call(fn_scr_sfx, 115);
        Var(self, v_playSound) = 0;
        Var(self, v_soundPlayed) = 1;
    }
    frame.line(25);
    // The station was already drawn at the top of this event, so the new sprite shows from the
    // next frame.
    if (Var(self, v_iExp).get() > CValue(0) && Builtin(self, b_sprite_index).get() != CValue(spr::experience_station))
        Builtin(self, b_sprite_index) = spr::experience_station;
}

GameEvent g_create("objStageHeal", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objStageHeal", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
