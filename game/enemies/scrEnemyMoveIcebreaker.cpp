// scrEnemyMoveIcebreaker: the icebreaker waits low in the room until the
// player passes it or hits it, rises shaking the screen (holding its gun),
// then ploughs right, slowed while a charge shot touches it, and sinks out of
// the bottom of the room once it is almost destroyed.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// Script first updates the slowdown timer v_freezed, whatever the phase, then runs one of four
// phases that only move forward: wait, rise, plough, sink. Health drives two of the changes: any
// loss starts the rise, and a low share starts the sinking. The end comes from setting v_hp to 0
// at the bottom of the room.
constexpr double kFreeze = 56;
constexpr double kWakeDistance = 180;
constexpr double kTopY = 288;
constexpr double kRise = 0.5;
constexpr double kRightMargin = 312;
constexpr double kSinkShare = 0.1;

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrEnemyMoveIcebreaker, self, other, argc, args);
    frame.line(1);
    // Contact refills the timer instead of adding to it. After the last contact it reads 55 on the
    // next call, and as values of 2 and more slow the ship, the slowdown lasts 54 more calls.
    if (frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_bullet_charge).truth())
        Var(self, v_freezed) = kFreeze;
    else if (Var(self, v_freezed).get() > CValue(0))
        Var(self, v_freezed) -= 1;
    frame.line(5);
    const CValue phase = Var(self, v_phase).get();
    if (phase == CValue(0)) {
        if (Global(gv_playerx).get() > Builtin(self, b_x).get() + CValue(kWakeDistance) ||
            Var(self, v_hp).get() < Var(self, v_hpmax).get())
            Var(self, v_phase) = 1;
        Var(self, v_ammotype) = obj::icebreaker_shot;
    } else if (phase == CValue(1)) {
        frame.line(10);
        // Smaller y is higher up. At half a pixel per call, a rise of 100 px takes 200 calls.
        if (Builtin(self, b_y).get() > CValue(kTopY)) {
            Builtin(self, b_y) -= kRise;
            Global(gv_screenshake) = 1;
            // Raises only low values, so a longer cooldown is kept and the gun stays held until
            // the rise is over.
            if (Var(self, v_firecd).get() < CValue(10)) Var(self, v_firecd) = 10;
        } else {
            frame.call(fn_scr_sfx, snd::snd_56);
            Var(self, v_phase) = 2;
        }
    } else if (phase == CValue(2)) {
        frame.line(18);
        // At the right margin the ship stops but stays in this phase, still waiting for the health
        // test below.
        if (Builtin(self, b_x).get() < Builtin(self, b_room_width).get() - CValue(kRightMargin))
            Builtin(self, b_x) += Var(self, v_freezed).get() < CValue(2) ? 1 : 0.2;
        // With 500 hit points the sinking starts at 50, the boundary included.
        if (Var(self, v_hp).get() <= Var(self, v_hpmax).get() * CValue(kSinkShare)) Var(self, v_phase) = 3;
    } else if (phase == CValue(3)) {
        frame.line(23);
        if (Builtin(self, b_y).get() < Builtin(self, b_room_height).get())
            Builtin(self, b_y) += kRise;
        else
            Var(self, v_hp) = 0;
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrEnemyMoveIcebreaker, self, other, argc, args);
    frame.line(1);
    Global(gv_scrEnemyMoveIcebreaker) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrEnemyMoveIcebreaker", &Script);
GameGlobalScript g_file("scrEnemyMoveIcebreaker", 10, &FileInit);

}  // namespace
