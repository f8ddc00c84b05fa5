// objLightColDrone: a small round caster whose outline follows the companion
// drone every 2 steps while the instance stays on its anchor.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"

namespace {

// Remembers the starting position as an anchor, defines a circular outline, and then works from an
// alarm every 2 steps. Each alarm moves the instance to the drone, has the outline's corners
// updated there, and puts the instance back, so outside the alarm it is found at its anchor.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objLightColDrone_Create_0, self, other);
    frame.line(1);
    Var(self, v_anchorX) = Builtin(self, b_x).get();
    Var(self, v_anchorY) = Builtin(self, b_y).get();
    frame.line(2);
    frame.call(fn_uls_collider_define_shape_circle, 5, 1);
    frame.line(3);
    Builtin(self, b_alarm, 0) = 2;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objLightColDrone_Alarm_0, self, other);
    frame.line(1);
    if (frame.call(fn_scrInstanceExists, obj::o_player_drone).truth()) {
        // The position is held in locals and the loop stops at the first drone, so with several
        // only one is followed.
        CValue droneX, droneY;
        for (ZMObjectBase* drone : frame.with(obj::o_player_drone)) {
            droneX = Builtin(drone, b_x).get();
            droneY = Builtin(drone, b_y).get();
            break;
        }
        Builtin(self, b_x) = droneX;
        Builtin(self, b_y) = droneY;
    }
    frame.line(2);
    const CValue ax = Var(self, v_anchorX).get(), ay = Var(self, v_anchorY).get();
    // Without a drone the instance has not moved, so the corners are left as they were. The update
    // has to run before x and y are restored, or it would see the anchor instead of the drone's
    // position.
    if (Builtin(self, b_x).get() != ax || Builtin(self, b_y).get() != ay) {
        frame.call(fn_scr_update_corners);
        Builtin(self, b_x) = ax;
        Builtin(self, b_y) = ay;
    }
    frame.line(3);
    Builtin(self, b_alarm, 0) = 2;
}

GameEvent g_create("objLightColDrone", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("objLightColDrone", EVENT_ALARM, 0, &Alarm0);

}  // namespace
