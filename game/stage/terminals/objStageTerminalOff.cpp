// objStageTerminalOff: a hacking terminal still switched off. The scanner's
// beam wakes it (or its flag, once set); it powers up and puts the working
// hacking terminal in its place with its settings. Until then a player pressing
// up at it is told how to wake it, at most once per cooldown.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/terminals/folder_names.h"

namespace {

// The value of iCreated carries the wake-up through two events: Draw moves it from 0 to 1 and
// starts the power-up sprite, and AnimationEnd acts only on that pair, creates the replacement and
// destroys this instance. The hint runs beside this in Draw with its own flag and counter. The
// light made in Create lives until AnimationEnd removes it.
constexpr int32_t kPowerUp = spr::spr_stage_terminal_powerup;
constexpr int32_t kHintCooldown = 300;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageTerminalOff_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 1;
    Var(self, v_showTut) = 0;
    Var(self, v_unlockid) = 1;
    Var(self, v_iCreated) = 0;
    // The handle is kept because AnimationEnd needs it to destroy the light.
    Var(self, v_myLight) = frame.call(fn_scr_light_create, spr::light, Builtin(self, b_x).get(),
                                      Builtin(self, b_y).get() - CValue(32), 1, 0x0000FF);
    Var(self, v_myHint) = frame.call(fn_scr_text, 315);
    Var(self, v_hintShowed) = 0;
    Var(self, v_blockHint) = 0;
    frame.call(fn_scrScanInit);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageTerminalOff_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
    frame.call(fn_scrScanStep);
    frame.line(4);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    // The overlap is tested only when gv_firemode is 0, so touching o_weapon_gun in another mode
    // does not wake the terminal.
    const bool beam =
        Global(gv_firemode).get() == CValue(0) && frame.call(fn_place_meeting, x, y, obj::o_weapon_gun).truth();
    // Without the iCreated test, a beam held on the terminal would put the animation back to frame
    // 0 on every draw and it would never end.
    if ((beam || door_flag(Var(self, v_unlockid).get()) > CValue(0)) && Var(self, v_iCreated).get() == CValue(0)) {
        Builtin(self, b_sprite_index) = kPowerUp;
        Builtin(self, b_image_index) = 0;
        Builtin(self, b_image_speed) = 1;
        Var(self, v_iCreated) = 1;
    }
    frame.line(10);
    // A nonzero blockHint stops the hint and its countdown, but not the wake-up, which has already
    // been handled above.
    if (Var(self, v_blockHint).get() != CValue(0)) return;
    if (Var(self, v_hintShowed).get() == CValue(0)) {
        if (Global(gv_move_up).get() > CValue(0) && frame.call(fn_place_meeting, x, y, obj::o_player).truth()) {
            frame.call(fn_scr_dialog, Var(self, v_myHint).get(), 0);
            Var(self, v_hintShowed) = 1;
            // The counter gets its first value here, and is read only while hintShowed is set. The
            // next 300 draws bring it to 0 and one more clears hintShowed, so the earliest repeat
            // is on the 302nd draw after this one.
            Var(self, v_hintCd) = kHintCooldown;
        }
    } else if (Var(self, v_hintCd).get() > CValue(0)) {
        Var(self, v_hintCd) -= 1;
    } else {
        Var(self, v_hintShowed) = 0;
    }
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageTerminalOff_Other_7, self, other);
    frame.line(1);
    // The sprite used before waking also animates and ends here at each loop, so both the sprite
    // and the state must match.
    if (Builtin(self, b_sprite_index).get() != CValue(kPowerUp) || Var(self, v_iCreated).get() != CValue(1)) return;
    frame.call(fn_scr_sfx, 168);
    frame.line(3);
    const CValue made =
        frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 2000, obj::objStageTerminal);
    if (frame.call(fn_instance_exists, made).truth()) {
        frame.line(5);
        Global(gv_iScanBar) = 0;
        const CValue unlockid = Var(self, v_unlockid).get();
        const CValue showTut = Var(self, v_showTut).get();
        // Handing over unlockid keeps the replacement tied to the same stage flag.
        for (ZMObjectBase* hacking : frame.with(made)) {
            Var(hacking, v_unlockid) = unlockid;
            Var(hacking, v_showTut) = showTut;
        }
        const CValue room = Builtin(self, b_room).get();
        // If gv_questa holds this instance's id, it must move to the replacement, since this
        // instance is destroyed below.
        if (room == CValue(rm::rm_stage_ionStart) && Global(gv_questa).get() == Builtin(self, b_id).get())
            Global(gv_questa) = made;
        // With flag 1 already set, as when the flag itself woke the terminal, the dialog is left
        // alone.
        if (room == CValue(rm::rm_stage_ionCloud) && Var(self, v_unlockid).get() == CValue(1) &&
            door_flag(1) == CValue(0))
            Global(gv_dialog) = frame.call(fn_scr_text, 252);
        Var(self, v_iCreated) = 2;
    }
    frame.line(15);
    // The light goes first, while the variable holding its handle still belongs to a live
    // instance.
    frame.call(fn_scr_light_destroy, Var(self, v_myLight).get());
    frame.call(fn_instance_destroy);
}

GameEvent g_create("objStageTerminalOff", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objStageTerminalOff", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
GameEvent g_animation_end("objStageTerminalOff", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
