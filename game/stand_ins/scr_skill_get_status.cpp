// Stand-in for scr_skill_get_status(k): above 0 when skill k can be learned
// now: it is not learned and a skill point is free; sets the caller's
// prev_skill_req to 0 (no requirement). The crafting issue replaces it.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_skill("skill");
GameVariable v_player_skillpoints("player_skillpoints");
GameVariable v_prev_skill_req("prev_skill_req");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_skill_get_status", self, other, result, argc, argv);
    frame.line(1);
    if (self) Var(self, v_prev_skill_req) = 0;
    const CValue skills = Global(v_skill).get();
    const int32_t k = frame.arg(0).toInt();
    if (!skills.isArray() || k < 1 || k >= skills.length() || skills[k] != CValue(0)) return frame.ret(0);
    return frame.ret(Global(v_player_skillpoints).get() > CValue(0) ? 1 : 0);
}

GameScript g_script("scr_skill_get_status", &Script);

}  // namespace
