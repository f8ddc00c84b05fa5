// __init_global: the start-up settings of the older drawing interface: every
// layer draws at depth 0 and the drawing colour is black. The script file's
// numbered initialisers run first the empty body of __init_d3d, then this
// script.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/utilities/folder_names.h"

namespace {

RValue InitGlobal(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script___init_global, self, other, argc, args);
    frame.line(1);
    frame.call(fn_layer_force_draw_depth, true, 0);
    frame.line(2);
    frame.call(fn_draw_set_colour, 0);
    return frame.ret();
}

// __init_d3d(): the older interface's 3D set-up; it does nothing.
RValue InitD3d(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script___init_d3d, self, other, argc, args);
    return frame.ret();
}

// Numbered initialiser 0: the body of __init_d3d, which does nothing.
RValue Initialiser0(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript___init_d3d, self, other, argc, args);
    return frame.ret();
}

// Numbered initialiser 1: calls __init_global.
RValue Initialiser1(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript___init_global, self, other, argc, args);
    frame.line(1);
    frame.call(&InitGlobal);
    return frame.ret();
}

GameScript g_initGlobal("__init_global", &InitGlobal);
GameScript g_initD3d("__init_d3d", &InitD3d);
GameGlobalScript g_initialiser0("__init_d3d", 0, &Initialiser0);
GameGlobalScript g_initialiser1("__init_global", 1, &Initialiser1);

}  // namespace
