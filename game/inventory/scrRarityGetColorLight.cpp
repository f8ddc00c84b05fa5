// scrRarityGetColorLight(colour, saturation): a light companion colour for text
// drawn over a rarity colour: the colour's hue at the given saturation and full
// value; white for white, silver and any colour without saturation; silver for
// the two darker greys.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"

namespace {

constexpr double kWhite = 16777215, kSilver = 12632256, kGray = 8421504, kDarkGray = 4210752;

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrRarityGetColorLight, self, other, argc, args);
    const CValue& colour = frame.arg(0);
    const CValue& saturation = frame.arg(1);
    frame.line(1);
    CValue light = kWhite;
    frame.line(2);
    if (colour != CValue(kWhite) && colour != CValue(kSilver) && colour != CValue(kGray) &&
        colour != CValue(kDarkGray)) {
        const CValue hue = frame.call(fn_color_get_hue, colour);
        const CValue sat = frame.call(fn_color_get_saturation, colour);
        if (sat > CValue(2)) light = frame.call(fn_make_color_hsv, hue, saturation, 255);
    }
    frame.line(3);
    if (colour == CValue(kDarkGray) || colour == CValue(kGray)) light = kSilver;
    return frame.ret(light);
}

GameScript g_script("scrRarityGetColorLight", &Script);

}  // namespace
