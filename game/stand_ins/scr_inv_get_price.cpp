// Stand-in for scr_inv_get_price(item, quality): the store price of an item in
// energy: a fixed price per item id, equipment 200 + 200 x quality, 0 for an id
// outside 1-79. The store issue replaces it.
#include <cmath>

#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

double Price(int32_t id, double quality) {
    static constexpr double kFixed[17] = {0, 110, 220, 550, 1100, 2200, 5500, 180, 150, 190, 70, 200, 8000, 180, 320, 450, 50};
    if (id >= 1 && id <= 16) return kFixed[id];
    if ((id >= 17 && id <= 43) || (id >= 60 && id <= 75)) return 200 + 200 * quality;
    if (id == 44 || id == 45 || id == 48 || id == 49) return 1200;
    if (id == 46) return 300;
    if (id == 47) return 200;
    if (id >= 50 && id <= 54) return 1400;
    if (id >= 55 && id <= 59) return 2000;
    return 0;
}

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_inv_get_price", self, other, result, argc, argv);
    frame.line(1);
    const double item = frame.arg(0).real();
    if (!(item > 0 && item < 80)) return frame.ret(0);
    return frame.ret(Price(static_cast<int32_t>(std::floor(item)), frame.arg(1).real()));
}

GameScript g_script("scr_inv_get_price", &Script);

}  // namespace
