// o_bulletroundParry: the shot a parry sends back. It never tests the player;
// after its first 30 steps it tests every 3rd step, and blocks, energy doors,
// enemies or standing still cost penetration. It ends in the player-weapon
// impact. As a child of the player-shot parent, enemies take its damage.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/folder_names.h"
#include "game/enemies/attacks/round_shot.h"

namespace {

const RoundShotKind kParried = {"tsk_Object_o_bulletroundParry_Create_0", false, 1, spr::round_shot_light, 1, 0.8, 0.6, 1,
                                true, 16776960, 0, false, 2, obj::player_weapon_impact};

void Contact(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(10);
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    if (frame.call(fn_place_meeting, x, y, obj::solid_ground).truth() ||
        frame.call(fn_place_meeting, x, y, obj::o_stage_door_open).truth() ||
        frame.call(fn_place_meeting, x, y, obj::enemy_parent).truth() || ReadBuiltin(self, b_speed) == CValue(0))
        RoundShot_UsePenetration(self);
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(kParried.createName, self, other);
    RoundShot_Create(frame, self, kParried);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bulletroundParry_Step_0, self, other);
    RoundShot_Step(frame, self, kParried, &Contact);
}

GameEvent g_create("o_bulletroundParry", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_bulletroundParry", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
