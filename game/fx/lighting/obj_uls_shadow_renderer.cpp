// obj_uls_shadow_renderer: draws the light composite through the shadow-colour
// shader, darkening the scene where no light falls; it goes once shadows are
// switched off.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"

namespace {

// Each draw places the controller's light composite at the corner of the current camera's view and
// sends it through a shader that takes the shadow colour as a uniform. Shader, uniform, draw and
// reset run in that fixed order for a controller whose composite exists. A shadow setting of 0 or
// below makes the instance destroy itself and return before drawing.
void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_uls_shadow_renderer_Draw_0, self, other);
    frame.line(1);
    if (!(Global(gv_fx_shadows).get() > CValue(0))) {
        frame.call(fn_instance_destroy);
        return;
    }
    frame.line(2);
    for (ZMObjectBase* controller : frame.with(obj::light_controller)) {
        const CValue composite = Var(controller, v_surf_final_light).get();
        if (!frame.call(fn_surface_exists, composite).truth()) continue;
        frame.line(3);
        const CValue camera = frame.call(fn_view_get_camera, Builtin(controller, b_view_current).get());
        const CValue px = frame.call(fn_camera_get_view_x, camera);
        const CValue py = frame.call(fn_camera_get_view_y, camera);
        frame.line(4);
        // The shader must be active before the uniform is written, because a uniform goes to the
        // shader currently set.
        frame.call(fn_shader_set, shd::shd_4);
        frame.call(fn_shader_set_uniform_f_array, Var(controller, v_uni_sh_color).get(),
                   Var(controller, v_array_shadow_color).get());
        // Alpha is fixed at 1 here; the array passed to the shader is the adjustable part of the
        // result.
        frame.call(fn_draw_surface_ext, composite, px, py, 1, 1, 0, -1, 1);
        // Ends the shader's hold on drawing; left set, it would also process what is drawn after
        // this object.
        frame.call(fn_shader_reset);
    }
}

GameEvent g_draw("obj_uls_shadow_renderer", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
