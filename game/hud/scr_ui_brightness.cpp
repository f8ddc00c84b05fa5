// scr_ui_brightness(): the brightness option over the whole picture: at 1
// nothing; above 1 (up to 2) a white layer added over the picture, the
// stronger the higher the option.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/hud/folder_names.h"

namespace {

constexpr double kWhite = 16777215;
constexpr int32_t kBlendNormal = 0;
constexpr int32_t kBlendAdd = 1;
// The added white's alpha at the option's top value.
constexpr double kMostLight = 0.35;

RValue ScrUiBrightness(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ui_brightness, self, other, argc, args);
    frame.line(1);
    double light = Global(gv_brightness).get().real() - 1;
    if (!(light > 0)) return frame.ret();
    if (light > 1) light = 1;
    frame.line(2);
    frame.call(fn_gpu_set_blendmode, kBlendAdd);
    frame.call(fn_scrDrawRectangle, 0, 0, Global(gv_setgui_w).get(), Global(gv_setgui_h).get(), kWhite,
               light * kMostLight);
    frame.call(fn_gpu_set_blendmode, kBlendNormal);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_ui_brightness, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_ui_brightness) = Method_New(&ScrUiBrightness);
    return frame.ret();
}

GameScript g_script("scr_ui_brightness", &ScrUiBrightness);
GameGlobalScript g_file("scr_ui_brightness", 10, &FileInit);

}  // namespace
