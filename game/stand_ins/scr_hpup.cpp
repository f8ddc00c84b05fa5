// Stand-in for scr_hpup(amount): changes the player's hit points: a positive amount heals
// up to player_hpmax, a negative one damages (no armour or shield yet).
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_player_hp("player_hp");
GameVariable v_player_hpmax("player_hpmax");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_hpup", self, other, result, argc, argv);
    frame.line(1);
    CValue hp = Global(v_player_hp).get();
    hp += frame.arg(0);
    if (hp > Global(v_player_hpmax).get()) hp = Global(v_player_hpmax).get();
    Global(v_player_hp) = hp;
    return frame.ret();
}

GameScript g_script("scr_hpup", &Script);

}  // namespace
