// The swamp pair's shared events (see swamp_shot.h).
#include "game/builtin_names.h"
#include "game/enemies/attacks/folder_names.h"
#include "game/enemies/attacks/swamp_shot.h"

#include "game/asset_ids.h"
#include "game/core/game_code.h"

// Moves a shot that has finished emerging on to its matching travelling sprite and sets loaded;
// any other sprite passes both tests unchanged. The draw event leaves its whole work to the bullet
// follow script.
void SwampShot_AnimationEnd(ZMObjectBase* self) {
    if (Builtin(self, b_sprite_index).get() == CValue(spr::swamp_shot_emerging_b)) {
        Var(self, v_loaded) = 1;
        Builtin(self, b_sprite_index) = spr::spr_795;
    }
    if (Builtin(self, b_sprite_index).get() == CValue(spr::swamp_shot_emerging_a)) {
        Var(self, v_loaded) = 1;
        Builtin(self, b_sprite_index) = spr::spr_792;
    }
}

void SwampShot_Draw(ScriptFrame& frame) { frame.call(fn_scr_bullet_follow); }
