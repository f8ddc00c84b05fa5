// scr_player_showloot: the beginner mode's hint pointer, run by the player's front layer. Low
// oxygen points to the nearest oxygen station; otherwise, while the shield is up or the pointer
// fades out, level 2 points to the path-finder's target or the exit and level 3 to a chest.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

// The engine's value for no instance. It is negative, so it cannot be mistaken for one of the
// object ids used as targets.
constexpr double kNoone = -4;

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_player_showloot, self, other, argc, args);
    frame.line(1);
    CValue target = kNoone;
    bool low = false;
    frame.line(3);
    // With a maximum of 100 this holds below 40; exactly 40 is not low. Setting the target here
    // gives oxygen priority, since the level choice further down runs only while the target is
    // still kNoone.
    if (Global(gv_player_oxygen).get() < Global(gv_player_oxygen_max).get() * CValue(0.4)) {
        target = obj::oxygen_station;
        low = true;
    }
    frame.line(7);
    // The fade factor is held at 1 while there is a shield or low oxygen and then loses 0.02 per
    // call, so the pointer needs about 50 calls to vanish.
    if (Global(gv_player_shield).get() > CValue(0) || low)
        Var(self, v_alphaMulti) = 1;
    else if (Var(self, v_alphaMulti).get() > CValue(0))
        Var(self, v_alphaMulti) -= 0.02;
    frame.line(11);
    // Any gv_noob value other than 2 or 3 leaves the target at kNoone, and nothing is drawn. After
    // low oxygen recovers, the rest of the fade points to the level's own target.
    if (Var(self, v_alphaMulti).get() > CValue(0) && target == CValue(kNoone)) {
        if (Global(gv_noob).get() == CValue(2))
            target = frame.call(fn_scrInstanceExists, obj::quest_marker).truth() ? obj::quest_marker : obj::o_stage_exit;
        if (Global(gv_noob).get() == CValue(3)) target = obj::chest;
    }
    frame.line(16);
    // The target is an object, not an instance, and the room may hold none of it. The second test
    // below covers the instance that the search returns.
    if (target != CValue(kNoone) && frame.call(fn_instance_exists, target).truth()) {
        // The search measures from the calling instance, while the arrow's place and angle come
        // from the global player position.
        const CValue nearest = frame.call(fn_instance_nearest, Builtin(self, b_x).get(), Builtin(self, b_y).get(), target);
        if (frame.call(fn_instance_exists, nearest).truth()) {
            CValue nx;
            CValue ny;
            for (ZMObjectBase* n : frame.with(nearest)) {
                nx = Builtin(n, b_x).get();
                ny = Builtin(n, b_y).get();
            }
            const CValue px = Global(gv_playerx).get();
            const CValue py = Global(gv_playery).get();
            // The arrow sits 14 pixels above the player position and turns towards the target. Its
            // opacity peaks at 0.7; a fade factor of 0.5 gives 0.35.
            frame.call(fn_draw_sprite_ext, spr::pointer_arrow, 0, px, py - CValue(14), 1, 1,
                       frame.call(fn_point_direction, px, py, nx, ny), 16777215,
                       CValue(0.7) * Var(self, v_alphaMulti).get());
        }
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_player_showloot, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_player_showloot) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_player_showloot", &Script);
GameGlobalScript g_file("scr_player_showloot", 10, &FileInit);

}  // namespace
