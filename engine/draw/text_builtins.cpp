// The text builtins: font and alignment state, measuring and draw_text*.
#include <cmath>

#include "engine/assets/font.h"
#include "engine/code/arg_readers.h"
#include "engine/code/builtin_variables.h"
#include "engine/code/function_table.h"
#include "engine/graphics/frame_overlay.h"
#include "engine/draw/text_draw.h"
#include "engine/value/value.h"

namespace {

// Connects the script's text functions to the Text_ layer. Setters change the font and alignment
// that later measuring and drawing calls rely on, so their order in a script matters. The draw
// builtins differ mainly in which values they read from args and which they fill in: -1 for
// separation and width means the font's own line height and no wrapping. Text_RegisterBuiltins
// publishes the names and also registers the font builtins.
constexpr int32_t kRefTypeFont = 0x1000007;

// Frees whatever the result already holds before writing the number, so a counted value such as a
// string is not simply overwritten.
void SetReal(RValue* result, double value) {
    RValue_FreeIfNeeded(result);
    RValue_InitReal(result, value);
}

// A real argument clamped to the int32 range and rounded half away from zero
// (NaN reads as -1: no limit, default separation).
int32_t RoundedArg(RValue* args, int position) {
    const double v = Arg_GetReal(args, position);
    // Has to come before the clamp: fmax ignores a NaN operand, so NaN would otherwise turn into
    // -2147483648.
    if (std::isnan(v)) return -1;
    // Clamping first keeps the cast defined, as converting an out-of-range double to int32 is not.
    // Thus 2.5 gives 3, -2.5 gives -3 and 1e12 gives 2147483647.
    return static_cast<int32_t>(std::round(std::fmin(std::fmax(v, -2147483648.0), 2147483647.0)));
}

uint32_t ColourArg(RValue* args, int position) { return static_cast<uint32_t>(Arg_GetInt32(args, position)); }

BUILTIN(F_DrawSetFont) {
    // Reads the argument as a reference with the same type tag that draw_get_font writes, so the
    // tag has to stay the same in both for a saved font to be restored.
    Text_SetFont(Arg_GetRef(args, 0, kRefTypeFont, Font_Count(), nullptr, true));
}

BUILTIN(F_DrawGetFont) {
    BuiltinVariable_SetRef(result, kRefTypeFont, Text_GetFont());
}

// The number is handed over unchecked here. When lines are placed, 1 means centred and 2 means
// right or bottom; other values act as left or top.
BUILTIN(F_DrawSetHAlign) { Text_SetHAlign(Arg_GetInt32(args, 0)); }
BUILTIN(F_DrawSetVAlign) { Text_SetVAlign(Arg_GetInt32(args, 0)); }
BUILTIN(F_DrawGetHAlign) { SetReal(result, Text_GetHAlign()); }
BUILTIN(F_DrawGetVAlign) { SetReal(result, Text_GetVAlign()); }

BUILTIN(F_StringWidth) {
    // Measures with no wrap limit, so only line breaks in the text itself split it.
    SetReal(result, Text_Width(Arg_GetString(args, 0), -1));
}

BUILTIN(F_StringHeight) {
    SetReal(result, Text_Height(Arg_GetString(args, 0), -1, -1));
}

BUILTIN(F_StringWidthExt) {
    const char* text = Arg_GetString(args, 0);
    RoundedArg(args, 1);
    // Wraps at argument 2 before measuring. The line separation at argument 1 has no part in the
    // width.
    SetReal(result, Text_Width(text, RoundedArg(args, 2)));
}

BUILTIN(F_StringHeightExt) {
    const char* text = Arg_GetString(args, 0);
    const int32_t separation = RoundedArg(args, 1);
    // Both values matter here: the wrap width decides how many lines there are and the separation
    // how far apart they stand. A negative separation selects the default.
    SetReal(result, Text_Height(text, separation, RoundedArg(args, 2)));
}

BUILTIN(F_DrawText) {
    // A local object whose lifetime spans the whole builtin, argument reads included. It needs a
    // name, since an unnamed temporary would be destroyed at the end of this statement.
    COverlayTimingBar bar(kOverlayTextBarColour, kOverlayTextBarName);
    Text_Draw(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), Arg_GetString(args, 2), -1, -1);
}

BUILTIN(F_DrawTextExt) {
    COverlayTimingBar bar(kOverlayTextBarColour, kOverlayTextBarName);
    // Separation and width go through Arg_GetInt32, not RoundedArg, so the NaN rule of the
    // measuring builtins does not apply to drawing.
    Text_Draw(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), Arg_GetString(args, 2), Arg_GetInt32(args, 3),
              Arg_GetInt32(args, 4));
}

BUILTIN(F_DrawTextColour) {
    COverlayTimingBar bar(kOverlayTextBarColour, kOverlayTextBarName);
    // The four colours sit at 3 to 6 and alpha at 7. All five come from the script, so the current
    // draw colour and alpha play no part.
    Text_DrawColour(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), Arg_GetString(args, 2), -1, -1, ColourArg(args, 3),
                    ColourArg(args, 4), ColourArg(args, 5), ColourArg(args, 6), Arg_GetFloat(args, 7));
}

BUILTIN(F_DrawTextExtColour) {
    COverlayTimingBar bar(kOverlayTextBarColour, kOverlayTextBarName);
    // Separation and width at 3 and 4 push the colours to 5 to 8 and alpha to 9.
    Text_DrawColour(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), Arg_GetString(args, 2), Arg_GetInt32(args, 3),
                    Arg_GetInt32(args, 4), ColourArg(args, 5), ColourArg(args, 6), ColourArg(args, 7),
                    ColourArg(args, 8), Arg_GetFloat(args, 9));
}

BUILTIN(F_DrawTextTransformed) {
    COverlayTimingBar bar(kOverlayTextBarColour, kOverlayTextBarName);
    // Arguments 3 and 4 are the x and y scales and 5 is the angle in degrees. Colour and alpha
    // come from the draw state.
    Text_DrawTransformed(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), Arg_GetString(args, 2), -1, -1,
                         Arg_GetFloat(args, 3), Arg_GetFloat(args, 4), Arg_GetFloat(args, 5));
}

BUILTIN(F_DrawTextExtTransformed) {
    COverlayTimingBar bar(kOverlayTextBarColour, kOverlayTextBarName);
    Text_DrawTransformed(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), Arg_GetString(args, 2), Arg_GetInt32(args, 3),
                         Arg_GetInt32(args, 4), Arg_GetFloat(args, 5), Arg_GetFloat(args, 6), Arg_GetFloat(args, 7));
}

BUILTIN(F_DrawTextTransformedColour) {
    COverlayTimingBar bar(kOverlayTextBarColour, kOverlayTextBarName);
    // Scales and angle at 3 to 5 come first, then the colours at 6 to 9 and alpha at 10.
    Text_DrawTransformedColour(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), Arg_GetString(args, 2), -1, -1,
                               Arg_GetFloat(args, 3), Arg_GetFloat(args, 4), Arg_GetFloat(args, 5), ColourArg(args, 6),
                               ColourArg(args, 7), ColourArg(args, 8), ColourArg(args, 9), Arg_GetFloat(args, 10));
}

BUILTIN(F_DrawTextExtTransformedColour) {
    COverlayTimingBar bar(kOverlayTextBarColour, kOverlayTextBarName);
    // The longest form: separation and width at 3 and 4, scales and angle at 5 to 7, colours at 8
    // to 11 and alpha at 12, which makes the 13 arguments in the table below.
    Text_DrawTransformedColour(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), Arg_GetString(args, 2),
                               Arg_GetInt32(args, 3), Arg_GetInt32(args, 4), Arg_GetFloat(args, 5),
                               Arg_GetFloat(args, 6), Arg_GetFloat(args, 7), ColourArg(args, 8), ColourArg(args, 9),
                               ColourArg(args, 10), ColourArg(args, 11), Arg_GetFloat(args, 12));
}

}  // namespace

void Text_RegisterBuiltins() {
    // The color and colour spellings share one function, so both rows must carry the same count.
    // The functions never look at argc, which makes the count here the only statement in this code
    // of how many values they read.
    static const BuiltinEntry kEntries[] = {
        {"draw_get_font", F_DrawGetFont, 0},
        {"draw_set_font", F_DrawSetFont, 1},
        {"draw_get_halign", F_DrawGetHAlign, 0},
        {"draw_set_halign", F_DrawSetHAlign, 1},
        {"draw_get_valign", F_DrawGetVAlign, 0},
        {"draw_set_valign", F_DrawSetVAlign, 1},
        {"string_width", F_StringWidth, 1},
        {"string_height", F_StringHeight, 1},
        {"string_width_ext", F_StringWidthExt, 3},
        {"string_height_ext", F_StringHeightExt, 3},
        {"draw_text", F_DrawText, 3},
        {"draw_text_ext", F_DrawTextExt, 5},
        {"draw_text_transformed", F_DrawTextTransformed, 6},
        {"draw_text_ext_transformed", F_DrawTextExtTransformed, 8},
        {"draw_text_color", F_DrawTextColour, 8},
        {"draw_text_colour", F_DrawTextColour, 8},
        {"draw_text_transformed_color", F_DrawTextTransformedColour, 11},
        {"draw_text_transformed_colour", F_DrawTextTransformedColour, 11},
        {"draw_text_ext_color", F_DrawTextExtColour, 10},
        {"draw_text_ext_colour", F_DrawTextExtColour, 10},
        {"draw_text_ext_transformed_color", F_DrawTextExtTransformedColour, 13},
        {"draw_text_ext_transformed_colour", F_DrawTextExtTransformedColour, 13},
    };
    RegisterBuiltins(kEntries);
    // The font modules register their own builtins through this call chain, so one call to
    // Text_RegisterBuiltins covers text and fonts together.
    Font_RegisterGraphicsBuiltins();
    Font_RegisterBuiltins();
}
