// Stand-in for scrIsWeaponSelected(): whether the row under the cursor holds the weapon of the current fire mode; the weapons issue builds it. Answers 0.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrIsWeaponSelected", self, other, result, argc, argv);
    return frame.ret(0);
}

GameScript g_script("scrIsWeaponSelected", &Script);

}  // namespace
