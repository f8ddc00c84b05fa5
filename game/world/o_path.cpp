// o_path and o_path1 to o_path8: path markers of the rooms, drawn only in
// debug mode.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"

namespace {

// One Draw body serves all nine markers; the template argument only changes the event name given
// to the script frame. Each object is registered with its own instantiation. Because a Draw event
// replaces the engine's default drawing, a marker stays invisible unless the debug flag is above
// 0.
template <const char* Name>
void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(Name, self, other);
    frame.line(1);
    if (Global(gv_zdebug).get() > CValue(0)) frame.call(fn_draw_self);
}

// The names are named arrays because a string literal cannot be a template argument; a new marker
// needs an array here and a registration below.
constexpr char kPath[] = "tsk_Object_o_path_Draw_0";
constexpr char kPath1[] = "tsk_Object_o_path1_Draw_0";
constexpr char kPath2[] = "tsk_Object_o_path2_Draw_0";
constexpr char kPath3[] = "tsk_Object_o_path3_Draw_0";
constexpr char kPath4[] = "tsk_Object_o_path4_Draw_0";
constexpr char kPath5[] = "tsk_Object_o_path5_Draw_0";
constexpr char kPath6[] = "tsk_Object_o_path6_Draw_0";
constexpr char kPath7[] = "tsk_Object_o_path7_Draw_0";
constexpr char kPath8[] = "tsk_Object_o_path8_Draw_0";

GameEvent g_path("o_path", EVENT_DRAW, 0, &Draw<kPath>);
GameEvent g_path1("o_path1", EVENT_DRAW, 0, &Draw<kPath1>);
GameEvent g_path2("o_path2", EVENT_DRAW, 0, &Draw<kPath2>);
GameEvent g_path3("o_path3", EVENT_DRAW, 0, &Draw<kPath3>);
GameEvent g_path4("o_path4", EVENT_DRAW, 0, &Draw<kPath4>);
GameEvent g_path5("o_path5", EVENT_DRAW, 0, &Draw<kPath5>);
GameEvent g_path6("o_path6", EVENT_DRAW, 0, &Draw<kPath6>);
GameEvent g_path7("o_path7", EVENT_DRAW, 0, &Draw<kPath7>);
GameEvent g_path8("o_path8", EVENT_DRAW, 0, &Draw<kPath8>);

}  // namespace
