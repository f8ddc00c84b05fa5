// scr_player_die: replaces the player by the downed player, counts the death, drops the
// player's energy as a soul at the last safe position and removes the player.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

// This is the "souls" variable of a soul instance, holding its energy. The global array gv_souls
// describes the dropped soul and is separate.
GameVariable v_soulsOwn("souls");

// The order matters: the downed body is made first, everything needed is read from the player, and
// the player is destroyed last.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_player_die, self, other, argc, args);
    frame.line(1);
    const CValue body = frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get() - CValue(2),
                                   545, obj::o_player_down);
    frame.line(2);
    Global(gv_player_died) += 1;
    // The lifetime count is raised to the current count if it lags behind, and otherwise grows by
    // one. Deaths going from 4 to 5 with a total of 4 give 5; going from 2 to 3 with a total of 10
    // gives 11.
    if (Global(gv_player_died).get() > Global(gv_stats_died).get()) {
        Global(gv_stats_died) = Global(gv_player_died).get();
    } else {
        Global(gv_stats_died) += 1;
    }
    frame.line(6);
    if (frame.call(fn_scrInstanceExists, obj::o_souls).truth()) {
        for (ZMObjectBase* soul : frame.with(obj::o_souls)) {
            (void)soul;
            // Without an argument the call destroys the instance the loop is currently on, here
            // the old soul. The same call at the end of the script destroys the player.
            frame.call(fn_instance_destroy);
        }
        // An older soul in the room is lost on a new death, even when the player has no energy to
        // drop in its place.
        for (int i = 3; i >= 0; --i) Global(gv_souls)[i] = 0;
    }
    frame.line(11);
    if (Global(gv_player_energy).get() > CValue(0)) {
        const CValue sx = Var(self, v_soulpos)[0].get();
        const CValue sy = Var(self, v_soulpos)[1].get();
        const CValue soul = frame.call(fn_scr_create_depth, sx, sy - CValue(2), 530, obj::o_souls);
        // The array holds the room in 0, the energy in 1, x in 2 and y in 3.
        Global(gv_souls)[3] = sy;
        Global(gv_souls)[2] = sx;
        // The buffered part of the energy isn't dropped: 100 energy with 30 buffered leaves a soul
        // of 70. The clamp keeps the result at 0 when the buffer exceeds the energy.
        Global(gv_souls)[1] = frame.call(fn_clamp, Global(gv_player_energy).get() - Global(gv_player_energybuff).get(), 0,
                                        Global(gv_player_energy).get());
        Global(gv_souls)[0] = Builtin(self, b_room).get();
        const CValue held = Global(gv_souls)[1].get();
        for (ZMObjectBase* s : frame.with(soul)) Var(s, v_soulsOwn) = held;
        // Both values are cleared only after the soul's amount has been worked out from them.
        Global(gv_player_energybuff) = 0;
        Global(gv_player_energy) = 0;
        for (int i = 3; i >= 0; --i) Global(gv_souls_temp)[i] = Global(gv_souls)[i].get();
    }
    frame.line(25);
    // The facing is read before the loop and then copied, so the body lies the way the player was
    // looking.
    const CValue facing = Builtin(self, b_image_xscale).get();
    for (ZMObjectBase* down : frame.with(body)) Builtin(down, b_image_xscale) = facing;
    frame.line(27);
    frame.call(fn_scr_analytics, 2);
    frame.line(28);
    frame.call(fn_instance_destroy);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_player_die, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_player_die) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_player_die", &Script);
GameGlobalScript g_file("scr_player_die", 10, &FileInit);

}  // namespace
