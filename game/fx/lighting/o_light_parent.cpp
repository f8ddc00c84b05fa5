// o_light_parent: the defaults of the light family; its draw pulses the alpha
// at a fixed rate and swaps the generic light sprites for their red and aqua
// variants. It draws nothing itself.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"

namespace {

// Create sets the pulse's limits and tint, and Draw then does two jobs on each call: it moves
// image_alpha one fixed step and looks for a sprite to swap. Both work only on instance variables,
// so the effect shows in whatever reads them. Having a Draw event replaces GameMaker's default
// drawing, which is why the instance itself stays unseen.
constexpr double kWhite = 16777215;
constexpr double kRed = 255;
constexpr double kAqua = 16776960;
constexpr double kRate = 0.01;

// One swap rule: it applies when the light's v_blendcolor equals colour and its sprite is before.
// The comparison is exact, so a tint slightly off red or aqua matches no rule.
struct Swap {
    double colour;
    int32_t before;
    int32_t after;
    const char* text;
};
constexpr Swap kSwaps[] = {
    {kRed, spr::light, spr::red_light, "(=) FX LIGHT RED SPRITE CHANGED!"},
    {kRed, spr::round_shot_light, spr::red_light_large, "(=) FX LIGHT RED 64 SPRITE CHANGED!"},
    {kRed, spr::beam_light, spr::red_light_small, "(=) FX LIGHT RED 32 SPRITE CHANGED!"},
    {kAqua, spr::light, spr::aqua_light, "(=) FX LIGHT AQUA SPRITE CHANGED!"},
    {kAqua, spr::round_shot_light, spr::aqua_light_large, "(=) FX LIGHT AQUA 64 SPRITE CHANGED!"},
    {kAqua, spr::beam_light, spr::aqua_light_small, "(=) FX LIGHT AQUA 32 SPRITE CHANGED!"},
};

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_light_parent_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_alpha) = 0;
    frame.line(2);
    Var(self, v_target_alpha) = 0.4;
    frame.line(3);
    Var(self, v_target_dimme) = 0.2;
    frame.line(4);
    Var(self, v_target_flagg) = 0;
    frame.line(5);
    Var(self, v_blendcolor) = kWhite;
    frame.line(6);
    Var(self, v_glowSprite) = -4;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_light_parent_Draw_0, self, other);
    frame.line(1);
    // Alpha climbs from 0 to about 0.4 in some 40 draws, then swings between there and about 0.2.
    // It can pass an end by less than one step.
    if (Var(self, v_target_flagg).get() == CValue(0)) {
        if (Builtin(self, b_image_alpha).get() < Var(self, v_target_alpha).get()) {
            Builtin(self, b_image_alpha) += kRate;
        } else {
            Var(self, v_target_flagg) = 1;
        }
    }
    frame.line(2);
    // A second if rather than an else: the draw that finds the bright end sets the flag above and
    // takes its first step down here. At the dim end the flag is cleared with no step, and the
    // rise starts on the next draw.
    if (Var(self, v_target_flagg).get() != CValue(0)) {
        if (Builtin(self, b_image_alpha).get() > Var(self, v_target_dimme).get()) {
            Builtin(self, b_image_alpha) -= kRate;
        } else {
            Var(self, v_target_flagg) = 0;
        }
    }
    frame.line(3);
    // A light tinted 255 with spr::light becomes spr::red_light and its tint turns white, since
    // the new sprite carries the colour. No rule has white as its colour, so the remaining rules
    // fail and a light swaps at most once per draw, without a break.
    for (const Swap& swap : kSwaps) {
        if (Var(self, v_blendcolor).get() != CValue(swap.colour)) continue;
        if (Builtin(self, b_sprite_index).get() != CValue(swap.before)) continue;
        Builtin(self, b_sprite_index) = swap.after;
        Var(self, v_blendcolor) = kWhite;
        if (Builtin(self, b_image_blend).get() != CValue(kWhite)) Builtin(self, b_image_blend) = kWhite;
        if (DebugLog_On()) frame.call(fn_scr_debug_message, swap.text);
    }
}

GameEvent g_create("o_light_parent", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_light_parent", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
