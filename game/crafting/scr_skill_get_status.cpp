// scr_skill_get_status(n): 1 when skill n may be learned now (a skill point
// free, its branch holding the tier's count, its required skill learned), else
// 0; the caller's prev_skill_req names a required skill still missing, else 0.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/crafting/folder_names.h"

namespace {

// The learned skills a branch must hold for position p (1-22) of it.
int32_t TierRequirement(int32_t p) {
    if (p <= 2) return 0;
    if (p <= 7) return 1;
    if (p <= 12) return 2;
    if (p <= 17) return 4;
    return 8;
}

// The skill that must be learned before skill n, 0 for none.
int32_t RequiredSkill(int32_t n) {
    static constexpr int32_t kRequired[89] = {
        0,
        0,  1,  2,  0,  0,  0,  0,  0,  4,  0,  0,  0,  8,  0,  9,  0,  0,  13, 0,  14, 16, 0,   // A
        0,  0,  23, 0,  0,  24, 0,  0,  0,  26, 0,  25, 31, 28, 0,  0,  34, 35, 0,  0,  0,  40,  // B
        0,  0,  0,  0,  0,  0,  0,  0,  48, 0,  0,  49, 46, 51, 53, 0,  56, 52, 57, 0,  55, 0,   // C
        0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  70, 75, 0,  76, 71, 72, 80, 0,  78, 0,  77, 0,   // D
    };
    return kRequired[n];
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_skill_get_status, self, other, argc, args);
    const CValue& n = frame.arg(0);
    frame.line(1);
    bool previousPassed = true;
    bool tierPassed = false;
    frame.line(2);
    if (n > CValue(0) && n < CValue(89) && Global(gv_player_skillpoints).get() > CValue(0)) {
        const int32_t skill = n.toInt();
        const int32_t branch = (skill - 1) / 22;
        const int32_t position = skill - 22 * branch;
        tierPassed = !(Global(gv_skillstotal)[branch + 1] < CValue(TierRequirement(position)));
        frame.line(3);
        if (const int32_t required = RequiredSkill(skill); required > 0) {
            Var(self, v_prev_skill_req) = required;
            previousPassed = Global(gv_skill)[required] > CValue(0);
        }
    }
    frame.line(4);
    if (previousPassed) Var(self, v_prev_skill_req) = 0;
    return frame.ret(CValue(previousPassed && tierPassed ? 1 : 0));
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_skill_get_status, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_skill_get_status) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_skill_get_status", &Script);
GameGlobalScript g_file("scr_skill_get_status", 10, &FileInit);

}  // namespace
