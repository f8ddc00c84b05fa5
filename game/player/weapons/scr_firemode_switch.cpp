// scr_firemode_switch(direction): moves the fire mode to the next (direction
// above 0) or previous filled weapon slot, with the controller as self. Nothing
// happens while loading, paused, in the inventory, during a camera pan or
// without a player; in rm_stage_ionVr the scanner mode cannot be left. Every
// attempt that gets through arms the controller's 10-step switch cool-down.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/weapons/folder_names.h"

namespace {

// Candidate fire modes by current fire mode, tried left to right (0: none).
constexpr int32_t kNext[4][3] = {{1, 2, 3}, {2, 3, 0}, {3, 1, 0}, {1, 2, 0}};
constexpr int32_t kPrevious[4][3] = {{3, 2, 1}, {3, 2, 0}, {1, 3, 0}, {2, 1, 0}};

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_firemode_switch, self, other, argc, args);
    frame.line(1);
    int32_t permission = 1;
    const CValue mode = Global(gv_firemode).get();
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_ionVr) && mode == CValue(0)) permission = 0;
    frame.line(3);
    if (Global(gv_loading).get() + Global(gv_pause).get() + Global(gv_inventory).get() != CValue(0)) return frame.ret();
    frame.line(4);
    if (Global(gv_stage_camx).get() + Global(gv_stage_camy).get() != CValue(0)) return frame.ret();
    frame.line(5);
    if (!(Global(gv_player_exists).get() > CValue(0))) return frame.ret();
    if (permission <= 0) return frame.ret();
    frame.line(7);
    const CValue old = mode;
    if (Global(gv_player_move).get() > CValue(0) && Var(self, v_fm_switch_cd).get() == CValue(0)) {
        frame.line(8);
        const bool next = frame.arg(0) > CValue(0);
        int32_t current = -1;
        for (int32_t m = 0; m < 4; ++m)
            if (mode == CValue(m)) current = m;
        if (current >= 0) {
            const CValue inv = Global(gv_invdata).get();
            const CValue skills = Global(gv_skill).get();
            const bool skill45Two = skills.isArray() && skills.length() > 45 && skills[45] == CValue(2);
            for (int32_t k = 0; k < 3; ++k) {
                const int32_t candidate = next ? kNext[current][k] : kPrevious[current][k];
                if (candidate == 0) break;
                // From slot B backwards, slot C is a candidate only while skill 45 is not 2.
                if (!next && current == 2 && candidate == 3 && skill45Two) break;
                if (inv[7 + candidate][2] > CValue(0)) {
                    Global(gv_firemode) = candidate;
                    break;
                }
            }
        }
        frame.line(30);
        Var(self, v_fm_switch_cd) = 10;
    }
    frame.line(33);
    if (Global(gv_firemode).get() != old) frame.call(fn_scr_sfx, 17);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_firemode_switch, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_firemode_switch) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_firemode_switch", &Script);
GameGlobalScript g_file("scr_firemode_switch", 10, &FileInit);

}  // namespace
