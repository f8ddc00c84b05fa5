// The watches with which the game's shadow casters remove themselves.
#include "game/builtin_names.h"
#include "game/fx/lighting/caster_checks.h"

#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"
#include "game/fx/lighting/unlock_flag.h"

// Each check destroys the calling instance and reports it, because GameMaker's instance_destroy
// does not end the running event: a caller with more to do must return on true. An unlockid of 0
// means no flag is tied to the caster, and the flag is then not looked up. The outlines list their
// corners in order round the square, so a centred w of 8 gives a square 16 across.
bool caster_controller_check(ScriptFrame& frame) {
    if (frame.call(fn_instance_exists, obj::light_controller).truth()) return false;
    frame.call(fn_instance_destroy);
    return true;
}

bool caster_unlock_check(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue unlockid = Var(self, v_unlockid).get();
    if (unlockid == CValue(0) || !lighting_unlock_flag(unlockid).truth()) return false;
    frame.call(fn_instance_destroy);
    return true;
}

void caster_centred_square(ScriptFrame& frame, double w) {
    frame.call(fn_uls_collider_define_shape_custom, -w, -w, w, -w, w, w, -w, w);
}

void caster_origin_square(ScriptFrame& frame, double w) {
    frame.call(fn_uls_collider_define_shape_custom, 0, 0, w, 0, w, w, 0, w);
}
