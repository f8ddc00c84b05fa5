// scr_lanceblock: a lance block loses a point to each sniper hit (at most one
// every 5 frames), grows points back at its interval, and the hit at zero
// opens it for good: its unlock flag is set and a still husk takes its place.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/block_unlock.h"
#include "game/stage/folder_names.h"

namespace {

// Frames a counted hit blocks the next one.
constexpr int kHitCooldown = 4;

void Closed(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(2);
    if (Var(self, v_hitcd).get() > CValue(0)) {
        Var(self, v_hitcd) -= 1;
    } else if (frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_bullet_sniper)
                   .truth()) {
        if (Var(self, v_hp).get() > CValue(0)) {
            Var(self, v_hp) -= 1;
            Var(self, v_hitcd) = kHitCooldown;
        } else {
            Var(self, v_done) = 1;
        }
    }
    frame.line(10);
    if (Var(self, v_resetcd).get() > CValue(0)) {
        Var(self, v_resetcd) -= 1;
    } else {
        if (Var(self, v_hp).get() < Var(self, v_hpmax).get()) Var(self, v_hp) += 1;
        Var(self, v_resetcd) = Var(self, v_resetcd_init).get();
    }
    frame.line(16);
    if (block_unlock_get(Var(self, v_unlockid).get()) == CValue(1)) Var(self, v_done) = 1;
    frame.line(17);
    Builtin(self, b_image_index) = Var(self, v_hp).get();
}

void Opened(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(20);
    Builtin(self, b_image_index) = 0;
    Builtin(self, b_image_speed) = 0;
    frame.line(22);
    const CValue unlockid = Var(self, v_unlockid).get();
    if (unlockid != CValue(0) && block_unlock_get(unlockid) == CValue(0)) block_unlock_set(frame, unlockid);
    frame.line(24);
    if (Var(self, v_myempty).get() != CValue(-1)) {
        if (!frame.call(fn_scrInstanceExists, Var(self, v_myempty).get()).truth()) Var(self, v_myempty) = -1;
        return;
    }
    frame.line(27);
    Var(self, v_myempty) = frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                                      Builtin(self, b_depth).get(), obj::husk);
    for (ZMObjectBase* husk : frame.with(Var(self, v_myempty).get())) {
        Builtin(husk, b_sprite_index) = Builtin(self, b_sprite_index).get();
        Builtin(husk, b_image_speed) = 0;
        Builtin(husk, b_image_index) = 0;
    }
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_lanceblock, self, other, argc, args);
    frame.line(1);
    if (Var(self, v_done).get() == CValue(0))
        Closed(frame, self);
    else
        Opened(frame, self);
    return frame.ret();
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_lanceblock, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_lanceblock) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_lanceblock", &Script);
GameGlobalScript g_file("scr_lanceblock", 10, &FileInit);

}  // namespace
