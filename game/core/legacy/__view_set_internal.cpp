// __view_set_internal(property, view, value): writes a view property by its
// number in the older view interface to the camera the view shows now or to
// the view; the paired camera setters keep the other coordinate. Returns 0.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/legacy/folder_names.h"

namespace {

// Turns a property number into one setter call: ids 10 to 16 index this table and act on the view,
// while ids 0 to 9 go through a switch and act on the view's camera. The numbering matches
// __view_get, which __view_set calls afterwards to read the value back, so the two must change
// together.
const NameSlot* const kViewSetters[] = {&fn_view_set_visible, &fn_view_set_xport,  &fn_view_set_yport,
                                            &fn_view_set_wport,   &fn_view_set_hport,  &fn_view_set_camera,
                                            &fn_view_set_surface_id};

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script___view_set_internal, self, other, argc, args);
    const CValue& view = frame.arg(1);
    const CValue& value = frame.arg(2);
    frame.line(1);
    const CValue property = frame.arg(0);
    // Stays -1 when the property matches none of the 17 ids; the search ends at the first match.
    int32_t id = -1;
    for (int32_t i = 0; i < 17 && id < 0; ++i)
        if (property == CValue(i)) id = i;
    frame.line(3 + (id < 0 ? 17 : id));
    if (id >= 10) {
        // The table starts at id 10, so id 13 uses entry 3, the wport setter.
        frame.call(*kViewSetters[id - 10], view, value);
        return frame.ret(0);
    }
    if (id < 0) return frame.ret(0);
    // Looked up on each call, since writing id 15 can give the view another camera.
    const CValue camera = frame.call(fn_view_get_camera, view);
    switch (id) {
        case 0: frame.call(fn_camera_set_view_pos, camera, value, frame.call(fn_camera_get_view_y, camera)); break;
        case 1: frame.call(fn_camera_set_view_pos, camera, frame.call(fn_camera_get_view_x, camera), value); break;
        case 2:
            // The setter takes both sizes at once, so the current height is read and passed back.
            // For a 640 by 360 camera, a value of 800 sets 800 by 360.
            frame.call(fn_camera_set_view_size, camera, value, frame.call(fn_camera_get_view_height, camera));
            break;
        case 3:
            frame.call(fn_camera_set_view_size, camera, frame.call(fn_camera_get_view_width, camera), value);
            break;
        case 4: frame.call(fn_camera_set_view_angle, camera, value); break;
        case 5:
            frame.call(fn_camera_set_view_border, camera, value, frame.call(fn_camera_get_view_border_y, camera));
            break;
        case 6:
            frame.call(fn_camera_set_view_border, camera, frame.call(fn_camera_get_view_border_x, camera), value);
            break;
        case 7:
            frame.call(fn_camera_set_view_speed, camera, value, frame.call(fn_camera_get_view_speed_y, camera));
            break;
        case 8:
            frame.call(fn_camera_set_view_speed, camera, frame.call(fn_camera_get_view_speed_x, camera), value);
            break;
        // Only id 9, the target, gets here; ids below 0 and above 9 have already returned.
        default: frame.call(fn_camera_set_view_target, camera, value); break;
    }
    return frame.ret(0);
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript___view_set_internal, self, other, argc, args);
    frame.line(1);
    Global(gv___view_set_internal) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("__view_set_internal", &Script);
GameGlobalScript g_file("__view_set_internal", 10, &FileInit);

}  // namespace
