// objButton: the lobby's HOST and JOIN buttons. A click takes the name from
// the name box and starts online play: HOST makes a server and a client in
// this game, JOIN only a client; the whole lobby then hides.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/services/online/folder_names.h"

namespace {

constexpr int32_t kWhite = 16777215;
constexpr int32_t kMouseLeftPressed = 4;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objButton_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    Var(self, v_butId) = 0;
}

void LeftPressed(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objButton_Mouse_4, self, other);
    frame.line(1);
    if (Global(gv_killNumba).get() != CValue(0)) return;
    frame.line(2);
    if (frame.call(fn_instance_exists, obj::oTextBox).truth()) {
        for (ZMObjectBase* box : frame.with(obj::oTextBox)) {
            const CValue name = Var(box, v_text).get();
            Global(gv_serverName) = name == CValue("") ? CValue("Player") : name;
        }
    }
    frame.line(6);
    if (Var(self, v_butId).get() == CValue(1))
        Global(gv_server) = frame.call(fn_instance_create_depth, 0, 0, 0, obj::oServer);
    frame.line(8);
    frame.call(fn_instance_create_depth, 0, 0, 0, obj::oClient);
    frame.line(9);
    Global(gv_killNumba) = 1;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objButton_Draw_0, self, other);
    frame.line(1);
    if (Global(gv_killNumba).get() != CValue(0)) return;
    frame.line(2);
    const CValue label = Var(self, v_butId).get() == CValue(0) ? CValue("JOIN") : CValue("HOST");
    frame.call(fn_draw_self);
    frame.call(fn_draw_text_pixel, label, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, 1, kWhite, 1, 0, 0);
}

GameEvent g_create("objButton", EVENT_CREATE, 0, &Create);
GameEvent g_pressed("objButton", EVENT_MOUSE, kMouseLeftPressed, &LeftPressed);
GameEvent g_draw("objButton", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
