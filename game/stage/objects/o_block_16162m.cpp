// o_block_16162m: a placement stand-in that becomes a ramp piece with its own
// position, rotation and scales.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/objects/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_block_16162m_Create_0, self, other);
    frame.line(1);
    const CValue ramp = frame.call(fn_instance_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                                   Builtin(self, b_depth).get(), obj::o_block_16162);
    frame.line(2);
    if (!frame.call(fn_instance_exists, ramp).truth()) return;
    // Inside the with-loop self is the ramp: the placement is read first.
    const BuiltinName* const placement[] = {&b_image_angle, &b_x, &b_y, &b_image_xscale, &b_image_yscale};
    CValue values[5];
    for (int i = 0; i < 5; ++i) values[i] = Builtin(self, *placement[i]).get();
    for (ZMObjectBase* r : frame.with(ramp))
        for (int i = 0; i < 5; ++i) Builtin(r, *placement[i]) = values[i];
    frame.line(9);
    frame.call(fn_instance_destroy);
}

GameEvent g_create("o_block_16162m", EVENT_CREATE, 0, &Create);

}  // namespace
