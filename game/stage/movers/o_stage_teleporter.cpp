// o_stage_teleporter: a fast-travel gate. Its door opens as the player steps
// up; holding up at the open door for 49 frames opens the world map (or, in
// the three shuttle stages, goes straight to the fixed destination). The
// first contact registers the planet's teleporter network.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/movers/folder_names.h"
#include "game/stage/movers/teleport_entry.h"

namespace {

// Draw runs the gate each frame as a chain of conditions. Door moves v_open and v_anim according
// to where the player stands, and Ready is reached only with the door fully open and both
// v_activated and v_changeCd at 0. Ready registers the planet, fades in the destination label,
// counts how long up is held and finally starts the travel. It then sets v_activated and
// v_changeCd, which shut it out of the following frames.
constexpr double kDoorOpen = 9;
// The test in Ready is strictly greater, so a count of 48 still waits and 49 triggers.
constexpr double kHoldFrames = 48;
// The inventory tab of the world map.
constexpr int kMapTab = 4;
constexpr int kDetectedText = 383;

// The shuttle stages' fixed destination, or -1.
int32_t ShuttleDestination(const CValue& room) {
    // The lab and the biomes lead to each other, while the snake stage leads to the lab with no
    // way back to it here. Ready tests the result with >= 0, so -1 must stay distinct from room
    // ids.
    if (room == CValue(rm::rm_stage_ionLab)) return rm::rm_stage_ionBiomes;
    if (room == CValue(rm::rm_stage_ionSnake) || room == CValue(rm::rm_stage_ionBiomes)) return rm::rm_stage_ionLab;
    return -1;
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_teleporter_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 1;
    Var(self, v_open) = 0;
    Var(self, v_anim) = 0;
    Var(self, v_activated) = 0;
    // Counts down once from 30 and is not reloaded, so it delays the clearing of v_activated only
    // early in the gate's life.
    Var(self, v_activecd) = 30;
    Var(self, v_changeCd) = 0;
    Var(self, v_iDesti) = "";
    Var(self, v_aInc) = 0;
    Var(self, v_countUp) = 0;
    Var(self, v_showMsg) = 1;
    Var(self, v_isNew) = 1;
    Var(self, v_planetId) = frame.call(fn_scrStageGetPlanet, Global(gv_stage_id).get());
    frame.line(2);
    frame.call(fn_scrScanInit);
}

void Door(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(10);
    const CValue px = Global(gv_playerx).get();
    const CValue py = Global(gv_playery).get();
    // The first test passes the gate's own x, so it measures height alone; the second limits the
    // full distance. The player must therefore be level with the gate as well as near it.
    const bool atDoor = frame.call(fn_distance_to_point, Builtin(self, b_x).get(), py) < CValue(2) &&
                        frame.call(fn_distance_to_point, px, py) < CValue(16);
    // Comparing with the current v_open makes each sound play on the change and not on every
    // frame.
    if (atDoor && Var(self, v_open).get() == CValue(0)) {
        Var(self, v_open) = 1;
        frame.call(fn_scr_sfx, 24);
    } else if (!atDoor && Var(self, v_open).get() == CValue(1)) {
        Var(self, v_open) = 0;
        frame.call(fn_scr_sfx, 25);
    }
    frame.line(11);
    const CValue anim = Var(self, v_anim).get();
    if (Var(self, v_open).get() > CValue(0))
        Var(self, v_anim) = anim < CValue(kDoorOpen) ? anim + CValue(0.25) : CValue(kDoorOpen);
    else
        Var(self, v_anim) = anim > CValue(0) ? anim - CValue(0.25) : CValue(0);
}

void Ready(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue room = Builtin(self, b_room).get();
    const int32_t shuttle = ShuttleDestination(room);
    frame.line(20);
    if (shuttle >= 0) Var(self, v_iDesti) = frame.call(fn_scr_stage_get_name, shuttle);
    frame.line(21);
    const CValue planet = Var(self, v_planetId).get();
    // Planet 0 is left out, and the wait for loading and for room time above 2 keeps a contact
    // during room entry from registering. v_isNew limits this to one registration per gate.
    if (Var(self, v_isNew).get() > CValue(0) && teleport_known(planet) == CValue(0) && planet != CValue(0) &&
        Global(gv_loading).get() == CValue(0) && Global(gv_time_room).get() > CValue(2) &&
        frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth()) {
        teleport_register(frame, planet);
        Var(self, v_isNew) = 0;
    }
    frame.line(22);
    if (!(Var(self, v_iDesti).get() == CValue(""))) {
        // The fade takes about 50 calls to reach 1. When Ready is not run, Draw takes the same
        // 0.02 off again.
        if (Var(self, v_aInc).get() < CValue(1)) Var(self, v_aInc) += 0.02;
    } else {
        Var(self, v_aInc) = 0;
    }
    frame.line(23);
    const bool screensClosed = Global(gv_pause).get() + Global(gv_inventory).get() == CValue(0);
    const CValue dx = Builtin(self, b_x).get() - Global(gv_playerx).get();
    // Both bounds are exclusive: 31 px to either side counts and 32 does not. Leaving the band,
    // releasing up or opening a screen restarts the count from 0.
    if (screensClosed && dx < CValue(32) && dx > CValue(-32)) {
        if (Global(gv_move_up).get() > CValue(0))
            Var(self, v_countUp) += 1;
        else
            Var(self, v_countUp) = 0;
    } else {
        Var(self, v_countUp) = 0;
    }
    frame.line(24);
    if (Var(self, v_countUp).get() > CValue(kHoldFrames) && screensClosed) {
        // Stored before either kind of travel begins, so the stage being left is on record for
        // both.
        Global(gv_stage_prev) = room;
        if (shuttle >= 0)
            frame.call(fn_scr_goto, shuttle);
        else
            Global(gv_inventory) = kMapTab;
        // Opening the map makes gv_inventory nonzero, which keeps v_activated set until the map is
        // closed. v_changeCd runs down in Draw regardless, blocking Ready for 60 frames.
        Var(self, v_activated) = 1;
        Var(self, v_changeCd) = 60;
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_teleporter_Draw_0, self, other);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(1);
    // A stop freezes the sprite and the door movement; the rest of Draw still runs.
    if (Global(gv_stop).get() != CValue(0)) {
        Builtin(self, b_image_speed) = 0;
    } else {
        Builtin(self, b_image_speed) = 1;
        Door(frame, self);
    }
    frame.line(2);
    frame.call(fn_scrScanStep);
    frame.call(fn_draw_self);
    // Rounding turns the quarter steps into whole frames, so 4.25 shows frame 4. Door has already
    // run, so this is the current position.
    frame.call(fn_draw_sprite, spr::spr_291, frame.call(fn_round, Var(self, v_anim).get()), x, y);
    frame.call(fn_scr_fx_hit);
    frame.line(3);
    if (Var(self, v_changeCd).get() > CValue(0)) Var(self, v_changeCd) -= 1;
    frame.line(4);
    if (Var(self, v_open).get() > CValue(0) && Var(self, v_anim).get() == CValue(kDoorOpen) &&
        Var(self, v_activated).get() == CValue(0) && Var(self, v_changeCd).get() == CValue(0))
        Ready(frame, self);
    else if (Var(self, v_aInc).get() > CValue(0))
        Var(self, v_aInc) -= 0.02;
    frame.line(5);
    const CValue alpha = Var(self, v_aInc).get();
    if (alpha > CValue(0)) {
        const CValue label = frame.call(fn_string, Var(self, v_iDesti).get());
        frame.call(fn_draw_text_pixel, label, x, y - CValue(68), 1, 1, 16777215, alpha, 0, 9);
        frame.call(fn_draw_text_pixel, label, x, y - CValue(68), 1, 1, 16777215, alpha * CValue(0.8), 0, 0);
    }
    frame.line(6);
    if (Global(gv_inventory).get() == CValue(0)) {
        if (Var(self, v_activecd).get() > CValue(0))
            Var(self, v_activecd) -= 1;
        else
            Var(self, v_activated) = 0;
    }
    frame.line(7);
    const CValue count = Var(self, v_countUp).get();
    if (count > CValue(0) && Global(gv_inventory).get() == CValue(0) && Global(gv_pause).get() == CValue(0)) {
        // The indicator advances one frame per four counts: 7 gives frame 1 and 48 gives frame 12.
        const CValue image = frame.call(fn_floor, count / CValue(4));
        frame.call(fn_draw_sprite, spr::hold_indicator, image, x - CValue(24), y);
        frame.call(fn_draw_sprite, spr::hold_indicator, image, x + CValue(24), y);
    }
    frame.line(8);
    // Cleared after the popup, so it appears once per gate, on the first approach within 80 px
    // with no stop or screen active.
    if (Var(self, v_showMsg).get() > CValue(0) &&
        Global(gv_stop).get() + Global(gv_pause).get() + Global(gv_inventory).get() == CValue(0) &&
        frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get()) < CValue(80)) {
        frame.call(fn_scr_popup, frame.call(fn_scr_text, kDetectedText), 16776960);
        Var(self, v_showMsg) = 0;
    }
    frame.line(9);
    // The marker depends on the planet and not on this gate, so registering the planet through
    // another teleporter removes it here too.
    if (teleport_known(Var(self, v_planetId).get()) == CValue(0)) frame.call(fn_draw_sprite, spr::marker, 0, x, y - CValue(64));
}

GameEvent g_create("o_stage_teleporter", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_stage_teleporter", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
