// objJexGlitch: the glitch controller. While the noise option is on it draws
// the application surface itself, through the glitch shader, at a base
// strength raised by hit, noise, shake and block-jumble bursts that fade
// step by step; pause, inventory screens, low oxygen and the intro change it.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Takes over putting the application surface on screen and sends it through the JexGlitch shader.
// Bursts such as hit, iShake and iNoise are raised to a level and worn down by Step, while DrawGui
// combines them with the base strength fit and the offsets val1 to val9 into the shader's
// settings. iOn records whether the takeover is in force, so automatic drawing is switched once on
// each change and not every frame.
GameVariable v_val[9] = {GameVariable("val1"), GameVariable("val2"), GameVariable("val3"),
                         GameVariable("val4"), GameVariable("val5"), GameVariable("val6"),
                         GameVariable("val7"), GameVariable("val8"), GameVariable("val9")};

constexpr int kIntroRoom = 1;
constexpr int kIntroStageRoom = 71;

// A burst that fades by `amount` while above 0 and is then held at 0.
void Fade(ZMObjectBase* self, const GameVariable& burst, double amount) {
    // A fade may end slightly below 0, for example 0.01 less 0.02; the next call sets it back to
    // exactly 0.
    if (Var(self, burst).get() > CValue(0))
        Var(self, burst) -= amount;
    else
        Var(self, burst) = 0;
}

// n counts from 1, matching the variable names, so it must lie between 1 and 9.
CValue Val(ZMObjectBase* self, int n) { return Var(self, v_val[n - 1]).get(); }

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objJexGlitch_Create_0, self, other);
    frame.line(1);
    frame.call(fn_JexGlitch_init);
    frame.line(2);
    // iOnSet decides whether this controller may switch automatic drawing of the application
    // surface; with 0 it leaves that setting alone.
    Var(self, v_iOnSet) = 1;
    Var(self, v_iOn) = 0;
    frame.line(3);
    frame.call(fn_scr_debug_message, "GLITCH INIT...");
    frame.line(4);
    Var(self, v_hit) = 0;
    Var(self, v_fit) = 1;
    Var(self, v_iNoise) = 0;
    Var(self, v_lineDrift) = 0;
    frame.line(5);
    if (Builtin(self, b_room).get() == CValue(kIntroRoom)) Var(self, v_iNoise) = 1;
    frame.line(6);
    Var(self, v_iShake) = 0;
    for (const GameVariable& val : v_val) Var(self, val) = 0;
    Var(self, v_iGlitch) = 0;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objJexGlitch_Step_0, self, other);
    frame.line(1);
    // A hit fades only while the effect is on, so one received while it is off keeps its strength.
    if (Var(self, v_iOn).get() > CValue(0)) Fade(self, v_hit, 0.02);
    frame.line(2);
    // Set before the fade below, so a continuing screen shake holds iShake at 0.98; once it stops,
    // the burst dies out in about 50 steps.
    if (Global(gv_screenshake).get() > CValue(0) && Global(gv_fx_shake).get() > CValue(0)) Var(self, v_iShake) = 1;
    frame.line(3);
    Fade(self, v_iShake, 0.02);
    frame.line(4);
    Fade(self, v_iGlitch, 0.02);
    frame.line(5);
    Fade(self, v_iNoise, 0.01);
    frame.line(6);
    Fade(self, v_lineDrift, 0.02);
}

void DrawGui(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objJexGlitch_Draw_64, self, other);
    frame.line(1);
    if (Global(gv_fx_noise).get() > CValue(0) && Global(gv_switch_os).get() == CValue(0)) {
        if (Var(self, v_iOn).get() == CValue(0)) {
            frame.line(2);
            // Automatic drawing has to stop, or the plain picture would be put on screen as well.
            // Drawing through the shader starts with the next call.
            if (Var(self, v_iOnSet).get() > CValue(0)) frame.call(fn_application_surface_draw_enable, false);
            Var(self, v_iOn) = 1;
            return;
        }
        frame.line(5);
        frame.call(fn_JexGlitch_activate, Global(gv_view_w).get(), Global(gv_view_h).get());
        frame.line(6);
        CValue strength = Var(self, v_fit).get() + Var(self, v_hit).get();
        frame.line(7);
        if (Global(gv_pause).get() > CValue(0)) {
            // Pause replaces the sum, so a hit in progress does not show, and it clears the drift.
            strength = 1;
            Var(self, v_lineDrift) = 0;
        } else {
            frame.line(10);
            const CValue room = Builtin(self, b_room).get();
            const bool lowOxygen =
                Global(gv_underwater).get() > CValue(0) && Global(gv_player_oxygen).get() < CValue(2);
            const bool intro = room == CValue(kIntroStageRoom) && Global(gv_playIntro).get() > CValue(0);
            // Set again at each draw to outlast the fade in Step; an open inventory or highlight
            // still clears it below.
            if (room == CValue(kIntroRoom)) Var(self, v_lineDrift) = 1;
            frame.line(13);
            // This case comes first and leaves out hit altogether, whereas low oxygen and the
            // intro merely damp it: fit 1 with hit 0.5 gives 0.6 here and 0.9 there.
            if (Global(gv_inventory).get() + Global(gv_highlight).get() > CValue(0)) {
                strength = Var(self, v_fit).get() * CValue(0.6);
                Var(self, v_lineDrift) = 0;
            } else if (lowOxygen || intro) {
                strength = (Var(self, v_hit).get() + Var(self, v_fit).get()) * CValue(0.6);
            }
        }
        frame.line(20);
        const CValue lineDrift = Var(self, v_lineDrift).get();
        const CValue shake = Var(self, v_iShake).get();
        const CValue glitch = Var(self, v_iGlitch).get();
        const CValue noise = Var(self, v_iNoise).get();
        // Each val is an offset on top of the computed share and starts at 0. With strength 1 and
        // full noise, the val6 argument is 0.04 + 0.16 = 0.2. The shader must already be active at
        // this point.
        frame.call(fn_JexGlitch_config,
                   Val(self, 1) + CValue(0.002) * lineDrift + CValue(0.002) * shake,
                   Val(self, 2) + CValue(0.02) * lineDrift + CValue(0.3) * shake,
                   Val(self, 3) + CValue(0.1) * lineDrift,
                   Val(self, 4) + CValue(0.02) * lineDrift + CValue(0.1) * shake,
                   Val(self, 5) + CValue(0.02) * lineDrift,
                   glitch, CValue(0.1) * glitch, CValue(0.1) * glitch, CValue(0.1) * glitch,
                   Val(self, 6) + CValue(0.04) * strength + CValue(0.16) * noise,
                   Val(self, 7) + CValue(0.002) * strength,
                   Val(self, 8) + CValue(0.001) * strength + CValue(0.001) * (noise + shake),
                   0,
                   Val(self, 9) + CValue(0.5) * strength,
                   512);
        frame.line(36);
        // Stretched to the GUI size because this event draws in GUI coordinates, not room
        // coordinates.
        frame.call(fn_draw_surface_stretched, Builtin(self, b_application_surface).get(), 0, 0,
                   frame.call(fn_display_get_gui_width), frame.call(fn_display_get_gui_height));
        frame.line(37);
        // Without the reset, whatever is drawn next would also go through the glitch shader.
        frame.call(fn_shader_reset);
    } else if (Var(self, v_iOn).get() > CValue(0)) {
        frame.line(40);
        // Gives drawing back to the engine; otherwise nothing would put the application surface on
        // screen once the option is off.
        if (Var(self, v_iOnSet).get() > CValue(0)) frame.call(fn_application_surface_draw_enable, true);
        Var(self, v_iOn) = 0;
    }
}

GameEvent g_create("objJexGlitch", EVENT_CREATE, 0, &Create);
GameEvent g_step("objJexGlitch", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw_gui("objJexGlitch", EVENT_DRAW, EVENT_DRAW_GUI, &DrawGui);

}  // namespace
