// obj_uls_light_renderer: adds the light composite and the masked dust to the
// scene at its depth; it goes once shadows are switched off.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"

namespace {

// Each draw lays two surfaces owned by the light controller over the scene: first its finished
// light composite, then its particle surface, with the same position, alpha and blend mode for
// both. The surfaces are only read here, so this object depends on the controller having filled
// them before the draw. When the shadow setting is 0 or below, the instance destroys itself and
// returns before any drawing.
void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_uls_light_renderer_Draw_0, self, other);
    frame.line(1);
    if (!(Global(gv_fx_shadows).get() > CValue(0))) {
        frame.call(fn_instance_destroy);
        return;
    }
    frame.line(2);
    for (ZMObjectBase* controller : frame.with(obj::light_controller)) {
        const CValue composite = Var(controller, v_surf_final_light).get();
        // Skips this controller before the blend mode is touched, so leaving early needs no reset.
        // Without a composite the particles are not drawn either.
        if (!frame.call(fn_surface_exists, composite).truth()) continue;
        frame.line(3);
        CValue px, py;
        // Below 2 the position comes from the camera of the current view; from 2 up it comes from
        // the global view position. Both surfaces then use that one point.
        if (Global(gv_newLight).get() < CValue(2)) {
            const CValue camera = frame.call(fn_view_get_camera, Builtin(controller, b_view_current).get());
            px = frame.call(fn_camera_get_view_x, camera);
            py = frame.call(fn_camera_get_view_y, camera);
        } else {
            px = Global(gv_view_x).get();
            py = Global(gv_view_y).get();
        }
        frame.line(4);
        const CValue alpha = Var(controller, v_final_light_alpha).get();
        frame.call(fn_gpu_set_blendmode, 1);
        frame.call(fn_draw_surface_ext, composite, px, py, 1, 1, 0, -1, alpha);
        frame.line(5);
        const CValue particles = Var(controller, v_surf_particles).get();
        // The particle surface is checked on its own, so a missing one leaves the composite drawn.
        if (frame.call(fn_surface_exists, particles).truth())
            frame.call(fn_draw_surface_ext, particles, px, py, 1, 1, 0, -1, alpha);
        frame.line(6);
        // The blend mode is shared drawing state: it has to go back to 0 after the second surface,
        // or whatever is drawn next would still use mode 1.
        frame.call(fn_gpu_set_blendmode, 0);
    }
}

GameEvent g_draw("obj_uls_light_renderer", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
