// scrDrawAggro: the mark above a normal enemy for a short time after it turns
// aggressive (bosses and parts show none).
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrDrawAggro, self, other, argc, args);
    frame.line(1);
    if (Var(self, v_iamboss).get() != CValue(0) || Var(self, v_isPart).get() != CValue(0)) return frame.ret();
    frame.line(2);
    const CValue aggro = Var(self, v_aggro).get();
    if (aggro > CValue(0)) {
        if (Var(self, v_showAggro).get() > aggro) {
            frame.call(fn_draw_sprite, spr::spr_1193, 0, Builtin(self, b_x).get(),
                       Builtin(self, b_y).get() - CValue(4) - Builtin(self, b_sprite_height).get());
            Var(self, v_showAggro) -= 1;
        }
    } else {
        frame.line(6);
        Var(self, v_showAggro) = 30;
    }
    return frame.ret();
}

GameScript g_script("scrDrawAggro", &Script);

}  // namespace
