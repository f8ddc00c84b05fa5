// o_player_creator: brings the player into the room in its first step: settles the spawn
// point, asks for an autosave when the player came from another room, removes the blocks
// that give way to the arrival, creates o_player (never a second one) and removes itself.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"
#include "game/stage/block_step.h"

namespace {

// Two variables drive a run that normally fits in one step. v_xInit at 1 lets Step settle the
// spawn point and ask for the save, then becomes 2; v_placra at 0 lets the same Step go straight
// on to bring in the player. The spawn point must be settled first, because the player is created
// at this instance's own x and y.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_creator_Create_0, self, other);
    frame.line(1);
    Var(self, v_xInit) = 1;
    Var(self, v_placra) = 0;
    Builtin(self, b_sprite_index) = spr::player_spawn_flash;
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_depth) = 550;
}

// The stored spawn point counts only in its own room, inside the room, and not in the
// band of heights of room 30 where it would be unsafe.
bool StoredPointUsable(ZMObjectBase* self) {
    const CValue room = Builtin(self, b_room).get();
    const CValue sx = Global(gv_spawnx).get();
    const CValue sy = Global(gv_spawny).get();
    if (Global(gv_spawnz).get() != room) return false;
    // Both ends of the band are open: a height of 200 or 840 is still accepted, 201 is refused.
    if (room == CValue(rm::rm_stage_pool) && sy > CValue(200) && sy < CValue(840)) return false;
    // The room's edges count as inside, so a point at exactly room_width passes.
    return sx >= CValue(0) && sx <= Builtin(self, b_room_width).get() && sy >= CValue(0) &&
           sy <= Builtin(self, b_room_height).get();
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_creator_Step_0, self, other);
    frame.line(1);
    if (Var(self, v_xInit).get() == CValue(1)) {
        const CValue room = Builtin(self, b_room).get();
        // A usable point moves this instance there. Otherwise the instance keeps its placed
        // position and hands it to scr_set_spawnpoint.
        if (StoredPointUsable(self)) {
            Builtin(self, b_x) = Global(gv_spawnx).get();
            Builtin(self, b_y) = Global(gv_spawny).get();
        } else {
            frame.line(6);
            frame.call(fn_scr_set_spawnpoint, Builtin(self, b_x).get(), Builtin(self, b_y).get(), room);
            if (DebugLog_On())
                frame.call(fn_scr_debugmsg, CValue("*** -> STAGE SET SPAWN X: ") +
                                                frame.call(fn_string, Global(gv_spawnx).get()) + CValue(" Y: ") +
                                                frame.call(fn_string, Global(gv_spawny).get()) + CValue(" ROOM: ") +
                                                frame.call(fn_string, frame.call(fn_room_get_name, Global(gv_spawnz).get())));
        }
        frame.line(12);
        Global(gv_view_follow) = obj::o_player_creator;
        frame.call(fn_scr_debugmsg, "*** PLAYER CREATE -> SAVE ***");
        frame.line(14);
        const CValue previous = Global(gv_stage_prev).get();
        // Arriving from another room saves. Coming from the save slot room, or re-entering the
        // same room, does not. The call stands after the spawn point has been settled, so the save
        // is not asked for with a stale one.
        if (previous != CValue(rm::rm_saveslot) && previous != room) frame.call(fn_scr_save);
        Var(self, v_xInit) = 2;
    }
    frame.line(18);
    // v_xInit is already 2 when the block above has just run, so no step is lost between the two
    // halves.
    if (Var(self, v_xInit).get() > CValue(0) && Var(self, v_placra).get() == CValue(0)) {
        // Runs before the player is created, so that the arrival does not meet these blocks.
        block_give_way_to_arrival(frame);
        if (frame.call(fn_instance_exists, obj::o_player).truth()) {
            frame.call(fn_scr_debugmsg, "PLAYER ALREADY EXISTS");
        } else {
            frame.line(22);
            const CValue x = Builtin(self, b_x).get();
            const CValue y = Builtin(self, b_y).get();
            // Published before the creation, so code that reads the player's position during it
            // finds the spawn point and not the place in the last room.
            Global(gv_playerx) = x;
            Global(gv_playery) = y;
            frame.call(fn_scr_create_depth, x, y, 550, obj::o_player);
            Global(gv_view_follow) = obj::o_player;
            frame.call(fn_scr_analytics, 1);
        }
        frame.line(30);
        // In GameMaker the running event continues after instance_destroy, so v_placra is still
        // set and bars a second pass.
        frame.call(fn_instance_destroy);
        Var(self, v_placra) = 1;
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_creator_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
}

GameEvent g_create("o_player_creator", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_player_creator", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_player_creator", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
