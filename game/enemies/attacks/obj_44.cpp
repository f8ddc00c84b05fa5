// obj_44, the laser beam of the switch-fired guns: a red beam from the gun
// straight down to the ground. What it meets tests it: the tank boss's head
// freezes in it, round shots stop at it, the ark balls lose hit points to it.
// It lives 60 running steps and fades over the last ten; its gun ends it at
// once by setting `iDestroy` to 1.
#include <algorithm>
#include <cstdint>

#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/attack_common.h"
#include "game/enemies/attacks/folder_names.h"

namespace {

constexpr double kLife = 60;
constexpr double kFade = 10;
// The ground is sought in steps of kProbe pixels below the gun.
constexpr double kProbe = 4;

// How far the beam reaches: from its top down to the first solid ground
// below one sprite's height, or to the bottom of the room.
double Reach(ScriptFrame& frame, ZMObjectBase* self, double spriteHeight) {
    const double x = ReadBuiltin(self, b_x).real();
    const double top = ReadBuiltin(self, b_y).real();
    const double bottom = ReadBuiltin(self, b_room_height).real();
    for (double y = top + spriteHeight; y < bottom; y += kProbe)
        if (frame.call(fn_collision_point, x, y, obj::solid_ground, false, true) > CValue(0)) return y - top;
    return std::max(bottom - top, spriteHeight);
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_44_Create_0, self, other);
    frame.line(1);
    Var(self, v_iDestroy) = 0;
    Var(self, v_life) = kLife;
    frame.line(3);
    // Stretched from its sprite's own height (at a y scale of 1) to the reach.
    const double spriteHeight = ReadBuiltin(self, b_sprite_height).real();
    Builtin(self, b_image_yscale) = Reach(frame, self, spriteHeight) / spriteHeight;
    Builtin(self, b_image_speed) = 0.5;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_44_Step_0, self, other);
    frame.line(1);
    if (ReadVar(self, v_iDestroy) == CValue(1)) {
        frame.call(fn_instance_destroy);
        return;
    }
    frame.line(5);
    if (Attack_Frozen()) {
        Builtin(self, b_image_speed) = 0;
        return;
    }
    Builtin(self, b_image_speed) = 0.5;
    Var(self, v_life) -= 1;
    const double life = ReadVar(self, v_life).real();
    if (life <= 0) {
        frame.call(fn_instance_destroy);
        return;
    }
    frame.line(12);
    // A flicker of the beam, dimming every other pair of steps.
    const double flicker = static_cast<int64_t>(life) % 4 < 2 ? 1.0 : 0.8;
    Builtin(self, b_image_alpha) = flicker * std::min(1.0, life / kFade);
}

GameEvent g_create("obj_44", EVENT_CREATE, 0, &Create);
GameEvent g_step("obj_44", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
