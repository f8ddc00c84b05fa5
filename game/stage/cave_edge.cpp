// The cave edge block's events: placed flipped with the plain edge sprite it takes the
// hanging edge sprite after its first drawn frame.
#include "game/builtin_names.h"
#include "game/stage/cave_edge.h"

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/stage/folder_names.h"

void CaveEdge_Create(ZMObjectBase* self, ZMObjectBase* other, const char* frameName) {
    ScriptFrame frame(frameName, self, other);
    frame.line(1);
    frame.call(fn_scr_block_init);
    frame.line(2);
    Builtin(self, b_image_index) = frame.call(fn_irandom, 1);
    frame.line(3);
    Var(self, v_caveMod) = 1;
}

void CaveEdge_Draw(ZMObjectBase* self, ZMObjectBase* other, const char* frameName) {
    ScriptFrame frame(frameName, self, other);
    frame.line(1);
    frame.call(fn_scr_block_step);
    frame.line(2);
    frame.call(fn_scr_block_draw);
    frame.line(3);
    if (Var(self, v_caveMod).get() > CValue(0)) {
        if (Builtin(self, b_sprite_index).get() == CValue(spr::spr_151) &&
            Builtin(self, b_image_yscale).get() == CValue(-1))
            Builtin(self, b_sprite_index) = spr::spr_969;
        Var(self, v_caveMod) = 0;
    }
}
