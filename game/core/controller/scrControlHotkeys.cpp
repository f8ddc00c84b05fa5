// scrControlHotkeys(): in a stage that is not paused, the keys F1 to F7 open
// the pages of the inventory screen; every key pressed this frame counts,
// later ones win.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/controller/folder_names.h"
#include "game/core/game_code.h"

namespace {

constexpr int32_t vk_f1 = 112, vk_f2 = 113, vk_f3 = 114, vk_f4 = 115, vk_f5 = 116, vk_f6 = 117, vk_f7 = 118;

RValue ScrControlHotkeys(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrControlHotkeys, self, other, argc, args);
    auto pressed = [&](int32_t key) { return frame.call(fn_keyboard_check_pressed, key).truth(); };
    frame.line(1);
    if (Global(gv_pause).get() != CValue(0) || !(Global(gv_stage).get() > CValue(0))) return frame.ret();
    frame.line(2);
    if (pressed(vk_f1)) Global(gv_inventory) = 1;
    frame.line(3);
    if (pressed(vk_f2)) Global(gv_inventory) = 2;
    frame.line(4);
    if (pressed(vk_f3)) Global(gv_inventory) = 3;
    frame.line(5);
    if (pressed(vk_f4)) {
        Var(self, v_worldMap) = 1;
        Global(gv_inventory) = 4;
    }
    frame.line(6);
    if (pressed(vk_f5)) {
        Var(self, v_worldMap) = 0;
        Global(gv_inventory) = 4;
    }
    frame.line(7);
    if (pressed(vk_f6)) {
        Global(gv_wikiMode) = 0;
        Global(gv_inventory) = 5;
    }
    frame.line(8);
    if (pressed(vk_f7)) {
        Global(gv_wikiMode) = 1;
        Global(gv_inventory) = 5;
    }
    return frame.ret();
}

GameScript g_script("scrControlHotkeys", &ScrControlHotkeys);

}  // namespace
