// Whether a light's surface can give a pixel to the light composite this frame.
#include "game/builtin_names.h"
#include "game/fx/lighting/composite_reach.h"

#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"

namespace {

bool g_reachOn = true;

}  // namespace

bool lighting_surface_reaches_composite(ScriptFrame& frame, ZMObjectBase* light, const CValue& surface) {
    if (!g_reachOn) return true;
    const CValue camera = frame.call(fn_view_get_camera, Builtin(light, b_view_current).get());
    const CValue w = frame.call(fn_surface_get_width, surface);
    const CValue h = frame.call(fn_surface_get_height, surface);
    // The surface's corner in the composite, as the controller's Draw End
    // computes it; the composite is drawn at scale 1 without rotation.
    const CValue left = Builtin(light, b_x).get() - w * CValue(0.5) - frame.call(fn_camera_get_view_x, camera);
    const CValue top = Builtin(light, b_y).get() - h * CValue(0.5) - frame.call(fn_camera_get_view_y, camera);
    bool found = false;
    for (ZMObjectBase* controller : frame.with(obj::light_controller)) {
        found = true;
        const CValue composite = Var(controller, v_surf_final_light).get();
        if (!frame.call(fn_surface_exists, composite).truth()) return true;
        // A quad covers only pixel centres inside it, so one that ends at or
        // before an edge of the composite colours none of its pixels.
        if (left < frame.call(fn_surface_get_width, composite) && left + w > CValue(0) &&
            top < frame.call(fn_surface_get_height, composite) && top + h > CValue(0))
            return true;
    }
    return !found;
}

bool lighting_composite_reach_on() { return g_reachOn; }

void lighting_set_composite_reach(bool on) { g_reachOn = on; }
