// Stand-in for scrRarityGetColorLight(colour, saturation): a light tint of a
// colour: white for white, silver for the greys, and for any other colour with
// a saturation above 2 its hue at that saturation and full value; else white.
// The items issue replaces it.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_colour_get_hue("colour_get_hue");
GameFunction fn_make_colour_hsv("make_colour_hsv");

constexpr double kWhite = 16777215, kSilver = 12632256, kGray = 8421504, kDarkGray = 4210752;

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrRarityGetColorLight", self, other, result, argc, argv);
    const CValue& colour = frame.arg(0);
    const CValue& saturation = frame.arg(1);
    frame.line(1);
    if (colour == CValue(kGray) || colour == CValue(kDarkGray)) return frame.ret(kSilver);
    if (colour == CValue(kWhite) || colour == CValue(kSilver) || !(saturation > CValue(2))) return frame.ret(kWhite);
    return frame.ret(frame.call(fn_make_colour_hsv, frame.call(fn_colour_get_hue, colour), saturation, 255));
}

GameScript g_script("scrRarityGetColorLight", &Script);

}  // namespace
