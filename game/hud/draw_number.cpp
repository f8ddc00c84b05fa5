// draw_number(value, x, y, colour, alpha, font): a whole number from a digit
// sprite, right-aligned on x at a 4-pixel pitch, at most six digits.
#include <cmath>
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/hud/draw_collection.h"
#include "game/hud/folder_names.h"

namespace {

constexpr int32_t kMinus = 11;
constexpr int32_t kMostDigits = 6;
constexpr double kPitch = 4;

}  // namespace

// The digits come from the rounded whole number rather than from its text, so
// a value whose text is not plain digits (an exponent form) still draws its
// first six digits; NaN and infinity draw nothing.
RValue DrawNumber(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_draw_number, self, other, argc, args);
    frame.line(1);
    const int32_t sprite = frame.arg(5) == CValue(1) ? spr::spr_730 : spr::interface_digits;
    frame.line(2);
    const CValue& given = frame.arg(0);
    double value = given.isString() ? frame.call(fn_real, given).real() : given.real();
    if (!std::isfinite(value)) return frame.ret();
    value = std::nearbyint(value);
    frame.line(3);
    const bool negative = value < 0;
    value = std::fabs(value);
    frame.line(4);
    int32_t k = 1;
    for (double bound = 9; k < kMostDigits && value > bound; bound = bound * 10 + 9) ++k;
    frame.line(5);
    // The leading k digits of the value.
    int32_t digits[kMostDigits + 1] = {};
    int32_t total = 1;
    for (double bound = 10; value >= bound && total < 309; bound *= 10) ++total;
    double lead = value;
    if (total > k) lead = std::floor(value / std::pow(10.0, total - k));
    for (int32_t j = k - 1; j >= 0; --j) {
        digits[j] = int32_t(std::fmod(lead, 10));
        lead = std::floor(lead / 10);
    }
    const double x = frame.arg(1).real();
    const CValue& y = frame.arg(2);
    const CValue& colour = frame.arg(3);
    const CValue& alpha = frame.arg(4);
    frame.line(6);
    if (negative) frame.call(fn_draw_sprite_ext, sprite, kMinus, x - kPitch * k, y, 1, 1, 0, colour, alpha);
    frame.line(7);
    for (int32_t j = 0; j < k; ++j)
        frame.call(fn_draw_sprite_ext, sprite, digits[j], x - kPitch * (k - 1 - j), y, 1, 1, 0, colour, alpha);
    return frame.ret();
}

namespace {
GameScript g_script("draw_number", &DrawNumber);
}  // namespace
