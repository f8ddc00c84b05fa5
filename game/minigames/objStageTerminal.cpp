// objStageTerminal: the hackable stage terminal. Holding up at it runs the hacking
// game (tunnel or flight) on its screen and, enlarged, above it; reaching the run's
// final frame hacks it and sets the stage flag of its unlockid, which opens what is
// linked to it. Its first failure has the drone offer to hack for the player; some
// stages hack at once, ask the harvester decision or only open a fixed dialogue.
// The clock, the hit tests and the unlock run in the Draw event with the drawing.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/helpers/debug_log.h"
#include "game/minigames/folder_names.h"
#include "game/minigames/minigame_stages.h"
#include "game/stage/doors/door_flags.h"

namespace {

constexpr int32_t kWhite = 16777215;
constexpr int32_t kLightColour = 16776960;  // blue 255, green 255, red 0
constexpr int32_t kBodyIdle = spr::hacking_terminal_idle;
constexpr int32_t kBodyEngaged = spr::hacking_terminal_playing;
constexpr int32_t kScreen = spr::hacking_terminal_screen;
constexpr int32_t kZoom = spr::tunnel_flight_big;

// The stages of the special rules, by their names in the stage table.
struct SpecialRooms {
    int32_t skyPlateau = MiniGame_StageRoom("Sky Plateau");
    int32_t cloneLabs = MiniGame_StageRoom("Clone Labs");
    int32_t harvesterOne = MiniGame_StageRoom("Harvester I");
    int32_t neonCity = MiniGame_StageRoom("Neon City");
};
const SpecialRooms& Rooms() {
    // Built on the first call, so the names are looked up once for all terminals, and not during
    // static initialisation.
    static const SpecialRooms rooms;
    return rooms;
}
// A stage the table lacks is held as -1; the first test makes its special rule apply nowhere.
bool In(ZMObjectBase* self, int32_t room) { return room >= 0 && Builtin(self, b_room).get() == room; }

// An open dialogue suspends the game even while iPlay is set. Draw then takes its idle branch and
// puts the clock back to 0, so a dialogue costs the player the run.
bool Engaged(ZMObjectBase* self) { return Var(self, v_iPlay).get() > 0 && Global(gv_dialog) == ""; }

// The Clone Labs terminal of flag 1 and every Harvester I terminal hack at once.
bool Instant(ZMObjectBase* self) {
    return (In(self, Rooms().cloneLabs) && Var(self, v_unlockid).get() == 1) || In(self, Rooms().harvesterOne);
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageTerminal_Create_0, self, other);
    frame.line(1);
    // 0 means no link: Draw shows no prompt for it and Hacked sets no flag.
    Var(self, v_unlockid) = 0;
    Var(self, v_iPlay) = 0;
    Var(self, v_iWin) = 0;
    Var(self, v_iUnlock) = 0;
    Var(self, v_iFailBlend) = 0;
    Var(self, v_iPlaySet) = 0;
    Var(self, v_heldInc) = 0;
    Var(self, v_playHold) = 0;
    Var(self, v_playRelease) = 0;
    Var(self, v_helpOffered) = 0;
    Var(self, v_convTx) = frame.call(fn_scr_text, 303);
    Var(self, v_iDecision) = 0;
    Var(self, v_iSound) = 0;
    Var(self, v_uSound) = 1;
    // A terminal cannot be used for the first room_speed steps, about one second.
    Var(self, v_waitCd) = Builtin(self, b_room_speed).get();
    Var(self, v_badUnlock) = 0;
    frame.line(18);
    Var(self, v_iPlayDur) = 0;
    // The craft's height is kept twice: yPlayUp moves in fractions and iPlayUp is its whole part,
    // used for drawing. Smaller values are higher on the screen.
    Var(self, v_iPlayUp) = 6;
    Var(self, v_yPlayUp) = 6;
    Var(self, v_playerPosition) = 0;
    Var(self, v_playerMove) = 0;
    Var(self, v_playerDistance) = 0;
    Builtin(self, b_image_speed) = 1;
    frame.line(25);
    // 0 is the tunnel and any other value the flight. Sky Plateau keeps the tunnel; elsewhere one
    // of the two is picked at random.
    Var(self, v_gameType) = 0;
    if (!In(self, Rooms().skyPlateau)) Var(self, v_gameType) = frame.call(fn_choose, 0, 1);
    // iDecision is 0 for a plain terminal, 1 while the harvester question is still to be asked and
    // 2 once it has been.
    if (MiniGame_InHarvester(Builtin(self, b_room).get().real())) Var(self, v_iDecision) = 1;
    frame.call(fn_scrMiniGameRandomize);
    frame.line(29);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    // Step compares y with this value and takes no input while the terminal stands at another
    // height than the one it was created at.
    Var(self, v_myY) = y;
    Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::light, x, y - 24, 1, kLightColour);
    frame.call(fn_scrScanInit);
    frame.line(32);
    // Each obstacle has a span of 32 on the clock, so 96 is a run of three, 64 of two and 32 of
    // one. The drawing windows and hit tests below are built on the same spans.
    Var(self, v_finalFrame) = 96;
    if (In(self, Rooms().cloneLabs)) Var(self, v_finalFrame) = 32;
    if (In(self, Rooms().skyPlateau)) Var(self, v_finalFrame) = 64;
}

// Holding up at the terminal: the fixed dialogue of Neon City, or the instant hack,
// the drone sent to hack, or the game.
void Use(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(50);
    if (In(self, Rooms().neonCity)) {
        const CValue text = frame.call(fn_scr_text, 453);
        // The dialogue opens in either case; only the conversation id depends on the quest having
        // a slot.
        if (frame.call(fn_scrQuestGetSlot, 17) >= 0) Global(gv_conversation) = 453;
        frame.call(fn_scr_dialog, text, 6);
        return;
    }
    frame.line(55);
    const bool instant = Instant(self);
    if (instant) {
        // iUnlock makes the following Draw call Hacked, and iWin starts the win picture there,
        // without any run being played.
        Var(self, v_iWin) = 1;
        Var(self, v_iUnlock) = 1;
        frame.call(fn_scrMiniGameRandomize);
    }
    frame.line(60);
    if (Global(gv_player_hack).get() == 1 || instant) {
        // A drone, if there is one, gets the task and iPlay stays as it is. Without a drone the
        // terminal falls back to the game on its own screen.
        if (frame.call(fn_scrInstanceExists, obj::o_player_drone).truth()) {
            for (ZMObjectBase* drone : frame.with(obj::o_player_drone)) Var(drone, v_doTask) = 1;
        } else {
            Var(self, v_iPlay) = 1;
        }
    } else {
        Var(self, v_iPlay) = 1;
    }
}

// The controls of the engaged game: the craft rises while jump or fire is held and
// sinks after a pause; the tunnel marker steps to the next place on a jump press.
void Controls(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(80);
    Global(gv_look_down) = 0;
    if (Var(self, v_gameType).get() != 0) {
        if (Global(gv_move_jump).get() + Global(gv_move_fire).get() > 0) {
            Var(self, v_playRelease) = 0;
            // The climb quickens while the button is held: 0.1 + 1/120 on the first step, up to
            // 0.1 + 20/120, about 0.27, from the twentieth on. It stops once the height is 1 or
            // less.
            if (Var(self, v_playHold).get() < 20) Var(self, v_playHold) += 1;
            if (Var(self, v_yPlayUp).get() > 1) Var(self, v_yPlayUp) -= CValue(0.1) + Var(self, v_playHold).get() / 120;
        } else {
            Var(self, v_playHold) = 0;
            // The craft hovers for ten steps after release. Sinking starts only with playRelease
            // at 10, so its speed is constant at 0.1 + 10/240, about 0.14 a step.
            if (Var(self, v_playRelease).get() < 10) Var(self, v_playRelease) += 1;
            else if (Var(self, v_yPlayUp).get() < 15)
                Var(self, v_yPlayUp) += CValue(0.1) + Var(self, v_playRelease).get() / 240;
        }
    } else {
        frame.line(95);
        // A move takes ten steps of distance, which DrawBigTunnel shows as a slide, and the next
        // step changes the place and clears both counters. Places run 0, 1, 2, 3 and back to 0.
        if (Var(self, v_playerMove).get() != 0) {
            if (Var(self, v_playerDistance).get() < 10) {
                Var(self, v_playerDistance) += 1;
            } else {
                Var(self, v_playerPosition) += 1;
                if (Var(self, v_playerPosition).get() > 3) Var(self, v_playerPosition) = 0;
                Var(self, v_playerMove) = 0;
                Var(self, v_playerDistance) = 0;
            }
        }
        // Tested after the move above, so a press during a move is ignored, while one in the very
        // step a move ends starts the next.
        if (Var(self, v_playerMove).get() == 0 && Global(gv_move_jump_press).get() > 0) {
            Var(self, v_playerMove) = 1;
            frame.call(fn_scr_sfx, 49);
        }
    }
    frame.line(110);
    Var(self, v_iPlayUp) = frame.call(fn_floor, Var(self, v_yPlayUp).get());
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageTerminal_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scrScanStep);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.call(fn_scr_light_step_ext, Var(self, v_mylight).get(), x, y - 24, 1, 1, 0, 1, 1);
    frame.line(4);
    if (Var(self, v_waitCd).get() > 0) Var(self, v_waitCd) -= 1;
    Builtin(self, b_image_speed) = Global(gv_stop).get() > 0 ? 0 : 1;
    frame.line(7);
    // With a dialogue open neither branch runs and iPlay keeps its value, so the game is taken up
    // again if the player is still holding up when the dialogue closes.
    if (y == Var(self, v_myY).get() && Var(self, v_waitCd).get() < 1 && Global(gv_dialog) == "") {
        if (frame.call(fn_place_meeting, x, y, obj::o_player).truth() && Global(gv_move_up).get() > 0) {
            Use(frame, self);
        } else {
            // Letting go of up, or stepping away, ends the run. The game is randomised on every
            // idle step, so it stays fixed only while the terminal is in use.
            Var(self, v_iPlay) = 0;
            frame.call(fn_scrMiniGameRandomize);
        }
    }
    frame.line(20);
    Global(gv_camLift) = Var(self, v_iPlay).get() > 0 ? 1 : 0;
    if (Var(self, v_iPlay).get() > 0 && Global(gv_dialog) == "") Controls(frame, self);
}

// Gate k's approach frame at the clock: 0 to 7 over its span.
CValue GateFrame(ScriptFrame& frame, const CValue& clock, int k) {
    // Four clock units make one frame, counted from the gate's own start. Gate 2 at clock 48 gives
    // (48 - 32) / 4 = 4; at 64 the result 8 is clamped to 7.
    return frame.call(fn_clamp, frame.call(fn_round, (clock - 32 * (k - 1)) / 4), 0, 7);
}

// The button prompt over a terminal whose target is still locked.
void DrawPrompt(ScriptFrame& frame, ZMObjectBase* self, const CValue& x, const CValue& y) {
    frame.line(5);
    const CValue sprite = frame.call(fn_scr_ui_buttonsprite);
    int jumpFrame = 0;
    int upFrame = 12;
    if (Global(gv_control_input).get() < 2) {
        jumpFrame = 8;
        upFrame = 7;
    }
    // That terminal hacks at once and needs no jump or fire, so only the up button is shown.
    if (!(In(self, Rooms().cloneLabs) && Var(self, v_unlockid).get() == 1)) {
        // The sign turns the sum into 0 or 1. With both inputs held the sum would be 2 and the
        // prompt would vanish instead of going to half opacity.
        const CValue held = frame.call(fn_sign, Global(gv_move_fire).get() + Global(gv_move_jump).get());
        frame.call(fn_draw_sprite_ext, sprite, jumpFrame, x + 16, y - 67, 1, 1, 0, kWhite, CValue(1) - held * 0.5);
    }
    frame.call(fn_draw_sprite_ext, sprite, upFrame, x - 16, y - 67, 1, 1, 0, kWhite,
               CValue(1) - Global(gv_move_up).get() * 0.5);
}

// The small game screen on the terminal. A clock rewound below 0 has no obstacle due.
void DrawSmallScreen(ScriptFrame& frame, ZMObjectBase* self, const CValue& x, const CValue& y) {
    frame.line(15);
    const CValue clock = Var(self, v_iPlayDur).get();
    if (Var(self, v_gameType).get() == 0) {
        const CValue gy = y - 45;
        if (clock >= 0 && clock < 33) {
            const CValue s = Var(self, v_gameScale1).get();
            frame.call(fn_draw_sprite_ext, Var(self, v_gameObstacle1).get(), GateFrame(frame, clock, 1), x, gy, s, s, 0,
                       kWhite, 1);
        }
        // The windows overlap by design of their bounds: at clock 32 gate 1 is still drawn at
        // frame 7 while gate 2 starts over it at frame 0.
        if (clock > 31 && clock < 65) {
            const CValue s = Var(self, v_gameScale2).get();
            frame.call(fn_draw_sprite_ext, Var(self, v_gameObstacle2).get(), GateFrame(frame, clock, 2), x, gy, s, s, 0,
                       kWhite, 1);
        }
        if (clock > 63 && clock < 97) {
            const CValue s = Var(self, v_gameScale3).get();
            frame.call(fn_draw_sprite_ext, Var(self, v_gameObstacle3).get(), GateFrame(frame, clock, 3), x, gy, s, s, 0,
                       kWhite, 1);
        }
        frame.call(fn_draw_sprite, spr::tunnel_marker_small, Var(self, v_playerPosition).get(), x, gy);
        return;
    }
    frame.line(30);
    // Height 8 is the middle of the screen, so height 6 draws the craft two pixels above it.
    frame.call(fn_draw_sprite, kScreen, 0, x, y + Var(self, v_iPlayUp).get() - 8);
    // A wall moves left one pixel per clock unit, so at clock 28, inside its hit window, it stands
    // 28 pixels left of its start.
    if (clock >= 0 && clock < 32)
        frame.call(fn_draw_sprite, kScreen, Var(self, v_iObstacle).get(), x - frame.call(fn_round, clock), y);
    if (clock > 31 && clock < 64)
        frame.call(fn_draw_sprite, kScreen, Var(self, v_iObstacle2).get(), x - frame.call(fn_round, clock - 32), y);
    if (clock > 63 && clock < 96)
        frame.call(fn_draw_sprite, kScreen, Var(self, v_iObstacle3).get(), x - frame.call(fn_round, clock - 64), y);
    const bool thrust = Global(gv_move_jump).get() + Global(gv_move_fire).get() > 0;
    frame.call(fn_draw_sprite, kScreen, thrust ? 11 : 8, x, y);
}

// One hit test of the game's obstacle `kind` in its window.
CValue HitTest(ScriptFrame& frame, ZMObjectBase* self, const NameSlot& kind) {
    const CValue wall = Var(self, kind).get();
    const CValue hit = frame.call(fn_scrMiniGameCollisions, wall, 0);
    if (hit > 0) {
        // Setting this to 1 starts the rewind in Play, about fifty frames at 0.02 each, and the
        // fading fail picture in Draw.
        Var(self, v_iFailBlend) = 1;
        frame.call(fn_scr_sfx, 126);
        if (DebugLog_On())
            frame.call(fn_scr_debug_message, CValue("OBSTACLE FAIL: ") + frame.call(fn_string, wall) + CValue(" ") +
                                             frame.call(fn_string, Var(self, v_iPlayUp).get()) + CValue(" ") +
                                             frame.call(fn_string, Var(self, v_iPlayDur).get()));
    }
    return hit;
}

// The run's logic while engaged: the rewind after a hit, the tick, the clock (a run
// at its final frame is won), the hit tests and the drone's help offer.
void Play(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(40);
    if (Var(self, v_iFailBlend).get() > 0) {
        // The clock still advances below, so at full speed a rewinding frame nets -0.7. Over fifty
        // frames that is about 35: a miss near 58 falls back to about 23, ahead of the first
        // obstacle's window, which then has to be passed again. Near the start the clock can dip
        // just below 0.
        if (Var(self, v_iPlayDur).get() > 0) Var(self, v_iPlayDur) -= 1;
        Var(self, v_iFailBlend) -= 0.02;
    }
    // The tick sounds when the whole part of the clock changes, forwards or in a rewind.
    const CValue whole = frame.call(fn_floor, Var(self, v_iPlayDur).get());
    if (Var(self, v_iPlaySet).get() != whole) {
        frame.call(fn_scr_sfx, 65);
        Var(self, v_iPlaySet) = whole;
    }
    frame.line(48);
    const CValue finalFrame = Var(self, v_finalFrame).get();
    if (Var(self, v_iPlayDur).get() < finalFrame) {
        // The run starts slowly: heldInc grows from 0 in DrawEnd, and until it passes one third
        // the clock moves at the floor of 0.1 a frame; it ends near 0.3.
        Var(self, v_iPlayDur) += frame.call(fn_clamp, Var(self, v_heldInc).get() * 0.3, 0.1, 0.3);
    } else {
        // The clock stands still at the end, so this branch repeats for as long as the terminal is
        // engaged and keeps iWin at 1. The win picture starts to fade only when the player lets
        // go.
        Var(self, v_iUnlock) = 1;
        Var(self, v_iWin) = 1;
    }
    frame.line(55);
    CValue hit = 0;
    const CValue clock = Var(self, v_iPlayDur).get();
    // Each test covers clock 26 to 30 of its obstacle's span, hence 58 to 62 and 90 to 94 for the
    // next two. The windows do not overlap, so at most one test runs a frame and `hit` is not
    // overwritten. The finalFrame conditions leave out obstacles a shorter run does not reach.
    if (clock > 26 && clock < 30 && finalFrame >= 29) hit = HitTest(frame, self, v_iObstacle);
    if (clock > 58 && clock < 62 && finalFrame >= 61) hit = HitTest(frame, self, v_iObstacle2);
    if (clock > 90 && clock < 94 && finalFrame >= 93) hit = HitTest(frame, self, v_iObstacle3);
    frame.line(65);
    if (hit > 0 && Var(self, v_helpOffered).get() == 0) {
        const CValue offer = Var(self, v_convTx).get();
        for (ZMObjectBase* drone : frame.with(obj::o_player_drone)) {
            (void)drone;
            frame.call(fn_scr_debug_message, "STARTING HELP DIALOG 303");
            Global(gv_conversation) = 303;
            frame.call(fn_scr_dialog, offer, 0);
        }
        // Set even when no drone exists and the loop did nothing, so only the terminal's first
        // miss can bring the offer.
        Var(self, v_helpOffered) = 1;
    }
}

// stage_unlock[stage_id][unlockid] = 1 with both indices inside the table; a link
// id the table has no cell for sets nothing and is reported once.
void SetUnlockFlag(ScriptFrame& frame, ZMObjectBase* self, const CValue& id) {
    const CValue table = Global(gv_stage_unlock).get();
    const double stage = Global(gv_stage_id).get().real();
    const double column = id.real();
    // The index must be whole, not negative and inside the table: a stage of 2.5 differs from its
    // cast value 2 and is refused.
    const bool stageOk = table.isArray() && stage == double(int32_t(stage)) && stage >= 0 && stage < table.length();
    const CValue row = stageOk ? table[int32_t(stage)] : CValue();
    // Columns start at 1 because unlockid 0 stands for no link.
    const bool idOk = row.isArray() && column == double(int32_t(column)) && column >= 1 && column < row.length();
    if (!idOk) {
        // Hacked runs again in each Draw while iUnlock is set, so without this mark the message
        // would be printed every frame.
        if (Var(self, v_badUnlock).get() == 0) {
            frame.call(fn_show_debug_message, CValue("TERMINAL UNLOCK OUT OF RANGE - STAGE: ") +
                                                  frame.call(fn_string, stage) + CValue(" UNLOCKID: ") +
                                                  frame.call(fn_string, id));
            Var(self, v_badUnlock) = 1;
        }
        return;
    }
    // For the same reason a flag already set ends the call here, which keeps the sound to the one
    // time the flag changes.
    if (door_flag(id) != 0) return;
    door_flag_set(frame, id, 1);
    frame.call(fn_scr_sfx, 252);
}

// A hacked terminal sets its flag, or a decision terminal asks the harvester decision
// once: 410 before any harvester is decided, then 411 or 412 by the earlier choices.
void Hacked(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(80);
    const CValue id = Var(self, v_unlockid).get();
    if (Var(self, v_iDecision).get() == 0) {
        if (id != 0 && door_flag(id) == 0 && !In(self, Rooms().neonCity)) SetUnlockFlag(frame, self, id);
    } else if (Var(self, v_iDecision).get() == 1 && door_flag(1) == 0 && door_flag(2) == 0) {
        int32_t t = 410;
        const CValue a = frame.call(fn_scrGetHarvesters, 1);
        const CValue b = frame.call(fn_scrGetHarvesters, 0);
        // A tie goes to 411: counts of 1 and 1 or 2 and 1 choose 411, 1 and 2 choose 412, and none
        // at all stays at 410.
        if (a + b > 0) t = a >= b ? 411 : 412;
        Global(gv_conversation) = t;
        frame.call(fn_scr_dialog, frame.call(fn_scr_text, t), 0);
        // Moving on to 2 keeps the question from being asked again. Clearing iUnlock makes the
        // rest of this Draw skip the unlock sound.
        Var(self, v_iDecision) = 2;
        Var(self, v_iUnlock) = 0;
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageTerminal_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue id = Var(self, v_unlockid).get();
    if (door_flag(id) == 0 && id != 0 && Var(self, v_iDecision).get() == 0) DrawPrompt(frame, self, x, y);
    frame.line(10);
    if (Engaged(self)) {
        if (Builtin(self, b_sprite_index).get() != kBodyEngaged) Builtin(self, b_sprite_index) = kBodyEngaged;
        // Drawn before Play moves the clock, so the screen shows the state the last frame left. At
        // the final frame the obstacles are no longer drawn.
        if (Var(self, v_iPlayDur).get() < Var(self, v_finalFrame).get()) DrawSmallScreen(frame, self, x, y);
        if (Var(self, v_iFailBlend).get() > 0)
            frame.call(fn_draw_sprite_ext, kScreen, 9, x, y, 1, 1, 0, kWhite, Var(self, v_iFailBlend).get());
        Play(frame, self);
        frame.line(70);
        int progress = 0;
        const CValue clock = Var(self, v_iPlayDur).get();
        // A stage counts as passed near the end of its hit window: clock 62 gives progress 2 and
        // draws frame 13.
        if (clock > 29) progress = 1;
        if (clock > 61) progress = 2;
        if (clock > 93) progress = 3;
        frame.call(fn_draw_sprite, kScreen, 11 + progress, x, y);
    } else {
        frame.line(75);
        // Leaving the game discards the run. Clearing heldInc as well makes the next one start
        // slowly and its enlarged view fade in from nothing.
        if (Var(self, v_iPlayDur).get() > 0) Var(self, v_iPlayDur) = 0;
        Var(self, v_heldInc) = 0;
        if (Builtin(self, b_sprite_index).get() != kBodyIdle) Builtin(self, b_sprite_index) = kBodyIdle;
        frame.call(fn_draw_sprite, kScreen, door_flag(id) > 0 ? 10 : 17, x, y);
    }
    frame.line(80);
    if (Var(self, v_iUnlock).get() > 0) {
        Hacked(frame, self);
        // Read after Hacked, which may just have changed iDecision from 1 to 2.
        if (Var(self, v_iDecision).get() == 0) frame.call(fn_draw_sprite, kScreen, 16, x, y);
        else if (door_flag(2) > 0) frame.call(fn_draw_sprite, kScreen, 9, x, y);
    }
    frame.line(90);
    if (Var(self, v_iWin).get() > 0) {
        // iSound is not cleared again, so the win sound plays once per terminal even if iWin is
        // set anew.
        if (Var(self, v_iSound).get() == 0) {
            frame.call(fn_scr_sfx, 7);
            Var(self, v_iSound) = 1;
        }
        frame.call(fn_draw_sprite_ext, kScreen, 10, x, y, 1, 1, 0, kWhite, Var(self, v_iWin).get());
        // iWin is the picture's opacity as well as its timer, fading from 1 in about fifty frames.
        Var(self, v_iWin) -= 0.02;
    }
    frame.line(98);
    if (Var(self, v_iUnlock).get() > 0 && Var(self, v_uSound).get() > 0) {
        frame.call(fn_scr_sfx, 26);
        Var(self, v_uSound) = 0;
    }
}

// The enlarged tunnel: background, the gate due and the marker sliding on its move.
void DrawBigTunnel(ScriptFrame& frame, ZMObjectBase* self, const CValue& x, const CValue& y, const CValue& alpha) {
    frame.line(20);
    const CValue clock = Var(self, v_iPlayDur).get();
    const CValue ty = y - 109;
    frame.call(fn_draw_sprite_ext, spr::tunnel_background_big, clock, x, ty, 1, 1, 0, kWhite, alpha);
    const struct {
        double from, to;
        const NameSlot& picture;
        const NameSlot& scale;
    } gates[] = {{0, 33, v_gameObstaBig1, v_gameScale1},
                 {32, 65, v_gameObstaBig2, v_gameScale2},
                 {64, 97, v_gameObstaBig3, v_gameScale3}};
    for (int k = 1; k <= 3; ++k) {
        const auto& gate = gates[k - 1];
        // The loop goes on after a match because the spans overlap: at clock 32.5 gates 1 and 2
        // are both drawn.
        if (!(clock > gate.from && clock < gate.to)) continue;
        const CValue s = Var(self, gate.scale).get();
        frame.call(fn_draw_sprite_ext, Var(self, gate.picture).get(), GateFrame(frame, clock, k), x, ty, s, s, 0,
                   kWhite, alpha);
    }
    frame.line(30);
    const CValue position = Var(self, v_playerPosition).get();
    const CValue distance = Var(self, v_playerDistance).get();
    CValue dx = 0, dy = 0;
    // The place changes only when the slide ends, so the marker keeps its old picture while it
    // moves, up to 50 pixels sideways or 30 up or down at distance 10.
    if (position == 0) dx = distance * 5;
    if (position == 1) dy = distance * 3;
    if (position == 2) dx = distance * -5;
    if (position == 3) dy = distance * -3;
    frame.call(fn_draw_sprite_ext, spr::tunnel_marker_big, position, x + dx, ty + dy, 1, 1, 0, kWhite, 1);
}

// The enlarged flight: the craft three times as high and the walls three times as far.
void DrawBigFlight(ScriptFrame& frame, ZMObjectBase* self, const CValue& x, const CValue& y, const CValue& alpha) {
    frame.line(10);
    const CValue clock = Var(self, v_iPlayDur).get();
    const CValue fy = y + 28;
    // The same offset from the middle as on the small screen, times three: height 6 gives -6
    // pixels instead of -2.
    frame.call(fn_draw_sprite_ext, kZoom, 0, x, fy + (Var(self, v_iPlayUp).get() - 8) * 3, 1, 1, 0, kWhite, alpha);
    // Three pixels per clock unit, so at clock 28 this wall is 84 pixels from its start.
    if (clock > 1 && clock < 32)
        frame.call(fn_draw_sprite_ext, kZoom, Var(self, v_iObstacle).get(), x - frame.call(fn_round, clock * 3), fy, 1,
                   1, 0, kWhite, alpha);
    if (clock > 36 && clock < 64)
        frame.call(fn_draw_sprite_ext, kZoom, Var(self, v_iObstacle2).get(),
                   x - frame.call(fn_round, clock - 32) * 3, fy, 1, 1, 0, kWhite, alpha);
    if (clock > 68 && clock < 96)
        frame.call(fn_draw_sprite_ext, kZoom, Var(self, v_iObstacle3).get(),
                   x - frame.call(fn_round, clock - 64) * 3, fy, 1, 1, 0, kWhite, alpha);
}

void DrawEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageTerminal_Draw_73, self, other);
    frame.line(1);
    if (!Engaged(self)) return;
    // heldInc closes 2% of its gap to 1 each engaged frame: 0.02, then 0.0396 and so on. It is
    // both the opacity here and the clock speed in Play, so changing this rate also changes how
    // fast a run goes.
    Var(self, v_heldInc) = frame.call(fn_lerp, Var(self, v_heldInc).get(), 1, 0.02);
    // The enlarged view gives way to the win picture on the terminal itself.
    if (Var(self, v_iWin).get() != 0) return;
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue alpha = Var(self, v_heldInc).get();
    if (Var(self, v_gameType).get() != 0) DrawBigFlight(frame, self, x, y, alpha);
    else DrawBigTunnel(frame, self, x, y, alpha);
    frame.line(40);
    if (Var(self, v_iFailBlend).get() > 0)
        frame.call(fn_draw_sprite_ext, kZoom, 9, x, y + 28, 1, 1, 0, kWhite, Var(self, v_iFailBlend).get() * alpha);
    frame.call(fn_draw_sprite_ext, kZoom, 8, x, y + 28, 1, 1, 0, kWhite, alpha * 0.8);
}

GameEvent g_create("objStageTerminal", EVENT_CREATE, 0, &Create);
GameEvent g_step("objStageTerminal", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("objStageTerminal", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
// Draw End comes after the Draw events of all instances, which puts the enlarged game over what
// they drew.
GameEvent g_draw_end("objStageTerminal", EVENT_DRAW, EVENT_DRAW_END, &DrawEnd);

}  // namespace
