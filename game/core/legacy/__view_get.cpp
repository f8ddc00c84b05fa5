// __view_get(property, view): a view property by its number in the older view
// interface, read from the camera the view shows now (ids 0 to 9) or from
// the view itself (10 to 16); -1 for other ids.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/legacy/folder_names.h"

namespace {

// The camera getters of ids 0 to 9 and the view getters of ids 10 to 16.
const NameSlot* const kCameraGetters[] = {
    &fn_camera_get_view_x,        &fn_camera_get_view_y,        &fn_camera_get_view_width,
    &fn_camera_get_view_height,   &fn_camera_get_view_angle,    &fn_camera_get_view_border_x,
    &fn_camera_get_view_border_y, &fn_camera_get_view_speed_x,  &fn_camera_get_view_speed_y,
    &fn_camera_get_view_target};
const NameSlot* const kViewGetters[] = {&fn_view_get_visible, &fn_view_get_xport,  &fn_view_get_yport,
                                            &fn_view_get_wport,   &fn_view_get_hport,  &fn_view_get_camera,
                                            &fn_view_get_surface_id};

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script___view_get, self, other, argc, args);
    const CValue& view = frame.arg(1);
    frame.line(1);
    const CValue property = frame.arg(0);
    for (int32_t id = 0; id < 17; ++id) {
        if (property != CValue(id)) continue;
        frame.line(3 + id);
        if (id < 10) return frame.ret(frame.call(*kCameraGetters[id], frame.call(fn_view_get_camera, view)));
        return frame.ret(frame.call(*kViewGetters[id - 10], view));
    }
    frame.line(20);
    return frame.ret(-1);
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript___view_get, self, other, argc, args);
    frame.line(1);
    Global(gv___view_get) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("__view_get", &Script);
GameGlobalScript g_file("__view_get", 10, &FileInit);

}  // namespace
