// scrGetKodama(mode): the kodama collectibles: found (mode 0 or any other
// mode), places (1), found as a percentage (2), places holding 1 (3) or 2 (4).
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"
#include "game/world/world_tables.h"

namespace {

// Reads a fixed list of stage_drop cells and reduces them to one number chosen by mode. A single
// pass gathers three tallies at once: cells equal to 1, cells equal to 2, and the sum of their
// signs. The mode then only picks which tally to return, so an unknown mode falls back to the sum.
struct Place {
    int32_t stage;
    int32_t n;
};

// The 27 places of global.stage_drop that hold a kodama, in list order.
constexpr Place kPlaces[27] = {{6, 10},  {12, 11}, {16, 7},  {17, 11}, {22, 12}, {24, 12}, {26, 6},
                               {29, 6},  {30, 6},  {31, 12}, {40, 4},  {53, 7},  {65, 5},  {74, 1},
                               {80, 5},  {87, 2},  {93, 5},  {109, 6}, {112, 4}, {113, 1}, {114, 1},
                               {115, 1}, {116, 1}, {117, 3}, {118, 3}, {120, 5}, {123, 2}};

RValue ScrGetKodama(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrGetKodama, self, other, argc, args);
    const CValue& mode = frame.arg(0);
    frame.line(1);
    CValue list[28];
    // The list counts from 1 while kPlaces counts from 0, so list[1] takes stage 6, entry 10, and
    // list[27] takes stage 123, entry 2. Slot 0 is filler that the counting loop skips.
    for (int i = 27; i >= 1; --i) list[i] = TableCell(v_stage_drop, kPlaces[i - 1].stage, kPlaces[i - 1].n);
    list[0] = 0;
    frame.line(2);
    const int n = 27;
    frame.line(3);
    int ones = 0;
    int twos = 0;
    CValue found = 0;
    for (int i = 1; i <= n; ++i) {
        if (list[i] == CValue(1)) ++ones;
        if (list[i] == CValue(2)) ++twos;
        // The sign makes a cell holding 2 count once, like a cell holding 1: cells 1, 2 and 0 give
        // found 2, ones 1 and twos 1.
        found += frame.call(fn_sign, list[i]);
    }
    frame.line(4);
    CValue answer = found;
    if (mode == CValue(1)) answer = n;
    if (mode == CValue(2)) answer = found / CValue(n) * CValue(100);
    if (mode == CValue(3)) answer = ones;
    if (mode == CValue(4)) answer = twos;
    return frame.ret(answer);
}

GameScript g_script("scrGetKodama", &ScrGetKodama);

}  // namespace
