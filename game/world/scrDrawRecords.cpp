// scrDrawRecords(x, y, text0, text1, text2, text3): the best-time panel: a
// frame and one line per record set, each record on its own row.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"

namespace {

constexpr double kWhite = 16777215;
constexpr double kGap = 9;

struct Row {
    int record;  // the time_best entry tested, and the text argument drawn
    int row;
};

// Rows top to bottom: record 0, then 3, 1 and 2.
constexpr Row kRows[4] = {{0, 0}, {3, 1}, {1, 2}, {2, 3}};

RValue ScrDrawRecords(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrDrawRecords, self, other, argc, args);
    const CValue& x = frame.arg(0);
    const CValue& y = frame.arg(1);
    frame.line(2);
    const CValue best = Global(gv_time_best).get();
    bool any = false;
    for (int k = 0; k < 4; ++k) any = any || best[k] > CValue(0);
    if (!any) return frame.ret();
    frame.line(3);
    if (Builtin(self, b_room).get() == CValue(rm::rm_leaderboards))
        frame.call(fn_draw_sprite, spr::spr_498, 0, 12, 172);
    else
        frame.call(fn_draw_sprite, spr::spr_569, 6, x - CValue(56), y - CValue(17));
    frame.line(4);
    for (const Row& r : kRows) {
        if (best[r.record] > CValue(0))
            frame.call(fn_draw_text_pixel, frame.arg(2 + r.record), x, y + CValue(kGap * r.row), 1, 1, kWhite, 1, 1,
                       11);
    }
    return frame.ret();
}

GameScript g_script("scrDrawRecords", &ScrDrawRecords);

}  // namespace
