// scr_inv_get_price(item, quality): an item's value in energy: a fixed price
// per item id, equipment 200 + 200 x quality, 0 for an id outside 1-79.
#include <cmath>

#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/crafting/folder_names.h"

namespace {

// Prices one item in two steps: Script turns the first argument into a whole id and rejects those
// out of range, then Price chooses between the quality formula and the fixed table. The ranges
// here mirror the table, whose entries 17-43 are zero because the formula answers for them.
// Quality affects equipment alone.
bool IsEquipment(int32_t id) { return (id >= 17 && id <= 43) || (id >= 60 && id <= 75); }

double Price(int32_t id, double quality) {
    static constexpr double kFixed[60] = {
        0,    110,  220,  550,  1100, 2200, 5500, 180,  150,  190,              // 0-9: cells, medkits
        70,   200,  8000, 180,  320,  450,  50,                                 // 10-16: materials
        0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    // 17-43: equipment
        0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
        1200, 1200, 300,  200,  1200, 1200,                                     // 44-49
        1400, 1400, 1400, 1400, 1400,                                           // 50-54
        2000, 2000, 2000, 2000, 2000,                                           // 55-59
    };
    // Tested before the table, which would give 0 for ids 17-43. Quality 3 gives 200 + 600 = 800.
    if (IsEquipment(id)) return 200 + 200 * quality;
    // There is no lower bound check here; Script passes ids from 1 up.
    if (id < 60) return kFixed[id];
    return 0;  // 76-79
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_inv_get_price, self, other, argc, args);
    frame.line(1);
    const double item = frame.arg(0).real();
    frame.line(2);
    // Written as a negated range so that NaN, which fails both comparisons, also returns 0.
    if (!(item > 0 && item <= 79)) return frame.ret(0);
    const int32_t id = static_cast<int32_t>(std::floor(item));
    // A fraction such as 0.5 passes the range test but floors to 0.
    if (id < 1) return frame.ret(0);
    return frame.ret(Price(id, frame.arg(1).real()));
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_inv_get_price, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_inv_get_price) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_inv_get_price", &Script);
GameGlobalScript g_file("scr_inv_get_price", 10, &FileInit);

}  // namespace
