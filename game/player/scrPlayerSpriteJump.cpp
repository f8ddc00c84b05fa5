// scrPlayerSpriteJump: loads the seven leg sprites that depend on the air-jump level djump.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

// Maps the caller's djump to a complete set of leg sprites, kept in the caller's own variables.
// Three tests that exclude one another choose the set, and Load writes all seven variables
// together, so sprites of two levels are never mixed. The variables do not follow djump by
// themselves, so the script has to run again after the level changes.
void Load(ZMObjectBase* self, int run, int jump, int stand, int back, int edge, int edgeR) {
    Var(self, v_vLegRun) = run;
    Var(self, v_vLegJump) = jump;
    // The boost shares the jump sprite, which is why six arguments fill seven variables.
    Var(self, v_vLegBoost) = jump;
    Var(self, v_vLegStand) = stand;
    Var(self, v_vLegBack) = back;
    Var(self, v_vLegEdge) = edge;
    Var(self, v_vLegEdgeR) = edgeR;
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrPlayerSpriteJump, self, other, argc, args);
    const CValue level = Var(self, v_djump).get();
    frame.line(1);
    // A level that meets none of the three tests, such as a negative one, leaves the sprites as
    // they were.
    if (level == CValue(0)) Load(self, spr::player_legs_running, spr::player_legs_jumping, spr::player_legs_standing, spr::player_legs_backwards, spr::player_legs_edge, spr::player_legs_edge_other);
    frame.line(10);
    if (level == CValue(1)) Load(self, spr::player_legs_running_djump_one, spr::player_legs_jumping_djump_one, spr::player_legs_standing_djump_one, spr::player_legs_backwards_djump_one, spr::player_legs_edge_djump, spr::player_legs_edge_other_djump);
    frame.line(19);
    // Levels 2, 3 and above share this set, and its two edge sprites are the same as at level 1.
    if (level > CValue(1)) Load(self, spr::player_legs_running_djump_more, spr::player_legs_jumping_djump_more, spr::player_legs_standing_djump_more, spr::player_legs_backwards_djump_more, spr::player_legs_edge_djump, spr::player_legs_edge_other_djump);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrPlayerSpriteJump, self, other, argc, args);
    frame.line(1);
    Global(gv_scrPlayerSpriteJump) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrPlayerSpriteJump", &Script);
GameGlobalScript g_file("scrPlayerSpriteJump", 10, &FileInit);

}  // namespace
