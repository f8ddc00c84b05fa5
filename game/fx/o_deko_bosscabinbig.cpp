// o_deko_bosscabinbig: a big boss cabin with a red light pair; in the first
// stage it is an unlit, frozen piece.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/deko_light_pair.h"
#include "game/fx/folder_names.h"

namespace {

// Sets up the cabin and its light pair in Create and updates both in Step. The two events branch
// on the same room test and have to agree.
constexpr double kRed = 255;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_bosscabinbig_Create_0, self, other);
    frame.line(1);
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_start)) {
        Builtin(self, b_image_speed) = 0;
        return;
    }
    frame.line(2);
    frame.call(fn_scr_deko_init);
    deko_light_pair::Create(frame, self, kRed);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_bosscabinbig_Step_0, self, other);
    frame.line(1);
    // Create returned early in this room, without scr_deko_init or the lights, so the update calls
    // below must not run on them. Setting the speed each step keeps the piece frozen even if
    // something changes it.
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_start)) {
        Builtin(self, b_image_speed) = 0;
        return;
    }
    frame.line(2);
    frame.call(fn_scr_deko_step);
    deko_light_pair::Place(frame, self);
}

GameEvent g_create("o_deko_bosscabinbig", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_deko_bosscabinbig", EVENT_STEP, 0, &Step);

}  // namespace
