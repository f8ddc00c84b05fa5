// scr_block_anim: runs the animation of animated blocks (held while the camera
// pans), shows the damage frame of scratched unbreakable blocks, and runs the
// floor switches: down while something stands on them, recorded in the room's
// button table, setting the stage's unlock flag when enough are down at once.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/block_unlock.h"
#include "game/stage/folder_names.h"

namespace {

// The buttons of a room that count towards an unlock.
constexpr int kButtons = 6;

bool Pressed(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get() - CValue(3);
    const bool npc = frame.call(fn_scrInstanceExists, obj::companion_ex).truth() &&
                     frame.call(fn_place_meeting, x, y, obj::companion_ex).truth();
    return frame.call(fn_place_meeting, x, y, obj::solid_ground).truth() ||
           frame.call(fn_place_meeting, x, y, obj::o_player_parent).truth() || npc;
}

CValue ButtonsDown() {
    const CValue table = Global(gv_stage_buttons).get();
    CValue sum = 0;
    if (!table.isArray()) return sum;
    for (int n = 1; n <= kButtons && n < table.length(); ++n) sum += table[n];
    return sum;
}

void Switch(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue unlockid = Var(self, v_unlockid).get();
    const CValue myid = Var(self, v_myid).get();
    if (Builtin(self, b_object_index).get() != CValue(obj::o_block_1616_switch) || unlockid == CValue(0) ||
        !(myid > CValue(0)))
        return;
    frame.line(20);
    if (block_unlock_get(unlockid) != CValue(0)) {
        Builtin(self, b_image_index) = 1;
        return;
    }
    frame.line(24);
    Builtin(self, b_image_index) = Pressed(frame, self) ? 1 : 0;
    const CValue down = Builtin(self, b_image_index).get();
    frame.line(26);
    if (Global(gv_stage_buttons).get().isArray()) Global(gv_stage_buttons)[myid.toInt()] = down;
    frame.line(27);
    if (Var(self, v_imgset).get() == down) return;
    if (down != CValue(1)) {
        frame.call(fn_scr_sfx, snd::snd_49);
    } else {
        frame.call(fn_scr_sfx, snd::snd_70);
        if (ButtonsDown() >= Var(self, v_unlockmin).get() && block_unlock_get(unlockid) == CValue(0)) {
            block_unlock_set(frame, unlockid);
            frame.call(fn_scr_sfx, snd::snd_76);
        }
    }
    Var(self, v_imgset) = down;
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_block_anim, self, other, argc, args);
    frame.line(1);
    if (Var(self, v_fall).get() != CValue(0)) return frame.ret();
    frame.line(3);
    const CValue anim = Var(self, v_anim).get();
    if (anim == CValue(3)) {
        Switch(frame, self);
        return frame.ret();
    }
    frame.line(5);
    const bool still = Global(gv_stage_camx).get() + Global(gv_stage_camy).get() == CValue(0);
    Builtin(self, b_image_speed) = anim == CValue(1) && still ? Var(self, v_imspd).get() : CValue(0);
    frame.line(7);
    if (anim == CValue(0) && Var(self, v_destroyable).get() == CValue(0) && Var(self, v_scratch).get() == CValue(1))
        Builtin(self, b_image_index) = Var(self, v_hp).get() < CValue(1) ? Var(self, v_destroimg).get() : CValue(0);
    return frame.ret();
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_block_anim, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_block_anim) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_block_anim", &Script);
GameGlobalScript g_file("scr_block_anim", 10, &FileInit);

}  // namespace
