// objStageBandit: the slot machine. Pressing up at it with the stake in energy spins
// its three reels for 240 steps; they ease onto their stops, and three equal symbols
// pay: a loot item (40), a fixed item or a 12-point hit (32), or five coin drops (24).
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/helpers/debug_log.h"
#include "game/minigames/folder_names.h"

namespace {

// Reel N's position, stop and speed.
struct Reel {
    // These are references to the variables' names, not to values. The values belong to the
    // instance and are reached with Var(self, reel.position), so one table serves every machine.
    const NameSlot& position;
    const NameSlot& stop;
    const NameSlot& speed;
};
const Reel kReels[3] = {{v_rSp1, v_rLerp1, v_upSpeed1}, {v_rSp2, v_rLerp2, v_upSpeed2}, {v_rSp3, v_rLerp3, v_upSpeed3}};

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageBandit_Create_0, self, other);
    frame.line(1);
    // The gap between reels: Draw puts them at rPosX, rPosX + 10 and rPosX + 20.
    Var(self, v_hDis) = 10;
    Var(self, v_rPosX) = Builtin(self, b_x).get() - 15;
    Var(self, v_rPosY) = Builtin(self, b_y).get() - 47;
    // The starts 0, 8 and 16 are the winning stops 24, 32 and 40 less one turn of 24, the same
    // shift Idle makes before a play.
    Var(self, v_rSp1) = 0;
    Var(self, v_rSp2) = 8;
    Var(self, v_rSp3) = 16;
    Var(self, v_rLerp1) = 0;
    Var(self, v_rLerp2) = Var(self, v_rSp2).get();
    Var(self, v_rLerp3) = Var(self, v_rSp3).get();
    frame.line(11);
    Var(self, v_repeatDrop) = 3;
    Var(self, v_iState) = 0;
    Var(self, v_iWait) = 240;
    Var(self, v_imageLast) = 24;
    Var(self, v_lid) = 0;
    // The mode scales the stake (mode 1 costs 100, mode 2 costs 200), picks the sprites and
    // decides what symbol 32 does.
    Var(self, v_iMode) = 1;
    Var(self, v_coinMin) = 12;
    Var(self, v_coinMax) = 24;
    frame.line(19);
    for (const Reel& reel : kReels) Var(self, reel.speed) = frame.call(fn_random_range, 0.1, 0.2);
    Builtin(self, b_image_speed) = 1;
    frame.call(fn_scrScanInit);
}

// One drop of coin pickups at the prize position.
void CoinDrop(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue n = frame.call(fn_irandom_range, Var(self, v_coinMin).get(), Var(self, v_coinMax).get());
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get() - 32;
    for (int32_t i = 0; CValue(i) < n; ++i) frame.call(fn_scr_create_depth, x, y, 50, obj::o_item_coin);
}

// With repeatDrop at 3 the alarm fires four times: three times it drops and sets itself again,
// counting 3, 2, 1, and the fourth time it only drops. With the drop PayOut makes at once, that
// gives the five drops of the prize.
void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageBandit_Alarm_0, self, other);
    frame.line(1);
    CoinDrop(frame, self);
    if (Var(self, v_repeatDrop).get() > 0) {
        frame.call(fn_scr_sfx, 169);
        Builtin(self, b_alarm, 0) = 30;
        Var(self, v_repeatDrop) -= 1;
    }
}

void SetSprite(ZMObjectBase* self, int32_t sprite) {
    if (Builtin(self, b_sprite_index).get() != sprite) Builtin(self, b_sprite_index) = sprite;
}

// Idle: a paid press starts a play with every reel moved off its stop.
void Idle(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(10);
    const CValue act = frame.call(fn_scrPlayerActivate);
    const CValue stake = Var(self, v_iMode).get() * 100;
    if (act > 0 && Global(gv_player_energy).get() >= stake) {
        frame.call(fn_scr_sfx, 169);
        // A reel left on a stop goes back one turn, 32 to 8 for example. Otherwise Spin would find
        // it at or past imageLast and throw it to 0 on its first step.
        for (const Reel& reel : kReels)
            if (Var(self, reel.position).get() >= 24) Var(self, reel.position) -= 24;
        Var(self, v_repeatDrop) = 3;
        // The speeds have climbed to about 1 by the end of a play, so they are drawn anew. From
        // 0.1, at 0.01 a step, a reel needs about 90 of the 240 steps to reach full speed.
        for (const Reel& reel : kReels) Var(self, reel.speed) = frame.call(fn_random_range, 0.1, 0.2);
        // The stake is taken in the same call that leaves the idle state, so holding the input
        // cannot charge it twice.
        Global(gv_player_energy) -= stake;
        Var(self, v_iState) = 1;
    }
    SetSprite(self, Var(self, v_iMode).get() != 1 ? spr::slot_machine_idle_high : spr::slot_machine_idle);
}

// Spinning: new stops every step; the reels speed up and wrap at imageLast.
void Spin(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(30);
    // Each call overwrites the stops, so the roll made in the last Spin call decides the play,
    // whatever the reels show. Three independent picks out of three symbols come out equal one
    // time in nine.
    for (const Reel& reel : kReels) Var(self, reel.stop) = frame.call(fn_choose, 24, 32, 40);
    SetSprite(self, spr::slot_machine_spinning);
    if (Var(self, v_iWait).get() > 0) {
        for (const Reel& reel : kReels)
            if (Var(self, reel.speed).get() < 1) Var(self, reel.speed) += 0.01;
        for (const Reel& reel : kReels) {
            // The wrap drops the excess: a reel at 23.9 with speed 1 stands at 24.9 for one step
            // and then restarts at 0.
            if (Var(self, reel.position).get() < Var(self, v_imageLast).get())
                Var(self, reel.position) += Var(self, reel.speed).get();
            else
                Var(self, reel.position) = 0;
        }
        Var(self, v_iWait) -= 1;
    } else {
        Var(self, v_iState) = 2;
    }
}

// Stopping: each reel eases onto its stop.
void Stop(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(50);
    // Refills the spin time for the next play, since Spin has run it down to 0.
    Var(self, v_iWait) = 240;
    bool stopped = true;
    for (const Reel& reel : kReels) {
        Var(self, reel.position) =
            frame.call(fn_scrLerpWox, Var(self, reel.position).get(), Var(self, reel.stop).get(), 0.02, 0.6);
        // The comparison is exact, so the machine leaves this state only when scrLerpWox returns
        // the stop itself for all three reels. PayOut relies on this, as it compares positions
        // with whole symbols.
        if (Var(self, reel.position).get() != Var(self, reel.stop).get()) stopped = false;
    }
    if (stopped) Var(self, v_iState) = 3;
}

// Paying out: three equal symbols win the symbol's prize.
void PayOut(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(60);
    const CValue symbol = Var(self, v_rSp1).get();
    if (symbol == Var(self, v_rSp2).get() && Var(self, v_rSp2).get() == Var(self, v_rSp3).get()) {
        if (DebugLog_On()) frame.call(fn_scr_debug_message, CValue("WON! ") + frame.call(fn_string, symbol));
        frame.call(fn_scr_sfx, 7);
        const CValue x = Builtin(self, b_x).get();
        const CValue y = Builtin(self, b_y).get() - 32;
        if (symbol == 40) {
            frame.call(fn_scrItemCreate, x, y, frame.call(fn_scr_inv_get_drop, 3, 3, 1), 0, Var(self, v_lid).get());
        } else if (symbol == 32) {
            if (Var(self, v_iMode).get() == 1) frame.call(fn_scr_hpup, -12);
            else frame.call(fn_scrItemCreate, x, y, 12, 3, 0);
        } else if (symbol == 24) {
            frame.call(fn_scr_sfx, 169);
            // The first drop falls now; the alarm set below brings the rest, 30 steps apart.
            CoinDrop(frame, self);
            Builtin(self, b_alarm, 0) = 30;
        }
    } else {
        if (DebugLog_On())
            frame.call(fn_scr_debug_message, CValue("LOST! NO EQUALS ") + frame.call(fn_string, symbol));
        frame.call(fn_scr_sfx, 157);
    }
    // Back to idle after a win or a loss, so a play is paid out in one call only.
    Var(self, v_iState) = 0;
}

// The machine's whole logic runs here, one state a frame: the state is read once, so a change made
// by a handler takes effect in the next Draw. Play therefore advances only in frames where the
// machine is drawn.
void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageBandit_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scrScanStep);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
    frame.line(5);
    const CValue state = Var(self, v_iState).get();
    if (state == 0) Idle(frame, self);
    else if (state == 1) Spin(frame, self);
    else if (state == 2) Stop(frame, self);
    else if (state == 3) PayOut(frame, self);
    frame.line(80);
    const int32_t strip = Var(self, v_iMode).get() > 1 ? spr::slot_machine_reel_high : spr::slot_machine_reel;
    const CValue x0 = Var(self, v_rPosX).get();
    const CValue ry = Var(self, v_rPosY).get();
    // A reel's position is also its frame in the strip, rounded because the position moves in
    // fractions.
    for (int n = 0; n < 3; ++n)
        frame.call(fn_draw_sprite, strip, frame.call(fn_round, Var(self, kReels[n].position).get()),
                   x0 + Var(self, v_hDis).get() * n, ry);
}

GameEvent g_create("objStageBandit", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("objStageBandit", EVENT_ALARM, 0, &Alarm0);
GameEvent g_draw("objStageBandit", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
