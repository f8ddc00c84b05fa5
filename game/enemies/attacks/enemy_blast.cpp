// The enemies' blasts (see enemy_blast.h).
#include "game/enemies/attacks/enemy_blast.h"

#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/folder_names.h"

CValue EnemyBlast_Mark(ScriptFrame& frame, const CValue& blast) {
    for (ZMObjectBase* b : frame.with(blast)) Var(b, v_enemyBlast) = 1;
    return blast;
}

// The mark is set after scr_create_depth returns, so the blast's create event runs before
// enemyBlast is 1; code that depends on the mark belongs in a later event.
CValue EnemyBlast_Create(ScriptFrame& frame, const CValue& x, const CValue& y, const CValue& depth) {
    return EnemyBlast_Mark(frame, frame.call(fn_scr_create_depth, x, y, depth, obj::o_fx_explosion_dmg_quiet));
}
