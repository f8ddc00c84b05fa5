// o_enemy_test: a debug object that starts path 1 on the A key, sets the
// path speed with the number keys 0 to 3 and shows the path speed.
#include <string>

#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/test_objects/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_test_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0.1;
    frame.line(2);
    Var(self, v_path_run) = 0;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_test_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.line(2);
    frame.call(fn_draw_text_pixel, Builtin(self, b_path_speed).get(), Builtin(self, b_x).get(),
               Builtin(self, b_y).get(), 1, 1, 16777215, 1, 0, 0);
}

void KeyA(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_test_KeyPress_65, self, other);
    frame.line(1);
    frame.call(fn_path_start, pth::pth_1, 1, 3, false);
}

// The number keys 0 to 3 of the main keyboard set these path speeds.
template <int Digit>
void KeyDigit(ZMObjectBase* self, ZMObjectBase* other) {
    static const std::string name = "tsk_Object_o_enemy_test_KeyPress_" + std::to_string(48 + Digit);
    ScriptFrame frame(name.c_str(), self, other);
    frame.line(1);
    constexpr double kSpeeds[] = {0, 1, 2, 0.3};
    Builtin(self, b_path_speed) = kSpeeds[Digit];
}

GameEvent g_create("o_enemy_test", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_enemy_test", EVENT_DRAW, 0, &Draw);
GameEvent g_keyA("o_enemy_test", EVENT_KEYPRESS, 'A', &KeyA);
GameEvent g_key0("o_enemy_test", EVENT_KEYPRESS, '0', &KeyDigit<0>);
GameEvent g_key1("o_enemy_test", EVENT_KEYPRESS, '1', &KeyDigit<1>);
GameEvent g_key2("o_enemy_test", EVENT_KEYPRESS, '2', &KeyDigit<2>);
GameEvent g_key3("o_enemy_test", EVENT_KEYPRESS, '3', &KeyDigit<3>);

}  // namespace
