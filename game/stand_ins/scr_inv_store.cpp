// Stand-in for scr_inv_store(item, quality): puts one unit into the player's
// storage (global.player_storage[item]: count and the better quality) and
// answers 1; 0 for an item without a storage row. The crafting issue replaces it.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_player_storage("player_storage");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_inv_store", self, other, result, argc, argv);
    frame.line(1);
    const CValue storage = Global(v_player_storage).get();
    const int32_t id = frame.arg(0).toInt();
    if (!storage.isArray() || id < 1 || id >= storage.length() || !storage[id].isArray()) return frame.ret(0);
    CValue entry = storage[id];
    entry[0] = entry[0] + CValue(1);
    if (frame.arg(1) > entry[1]) entry[1] = frame.arg(1);
    Global(v_player_storage)[id] = entry;
    return frame.ret(1);
}

GameScript g_script("scr_inv_store", &Script);

}  // namespace
