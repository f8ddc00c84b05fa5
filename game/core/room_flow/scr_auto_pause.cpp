// scr_auto_pause(): 1 when the game should pause itself in a stage: the
// platform overlay opened, or the window lost the focus while the mouse lock
// holds the pointer; else 0. With the focus it keeps the pointer inside.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/room_flow/folder_names.h"

namespace {

RValue ScrAutoPause(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_auto_pause, self, other, argc, args);
    frame.line(1);
    CValue pause = 0;
    frame.line(2);
    if (Global(gv_stage).get() > CValue(0)) {
        frame.line(3);
        if (Global(gv_pause).get() == CValue(0) && Global(gv_steam).get() > CValue(0) &&
            frame.call(fn_steam_is_overlay_activated).truth())
            pause = 1;
        frame.line(4);
        CValue holding = Global(gv_console).get();
        holding += Global(gv_pause).get();
        holding += Global(gv_inventory).get();
        holding += Global(gv_scorecap).get();
        holding += Global(gv_iOnline).get();
        CValue unlocked = 1;
        unlocked += CValue(-1) * Global(gv_mouselock).get();
        holding += unlocked;
        if (holding == CValue(0)) {
            frame.line(5);
            if (frame.call(fn_window_has_focus).truth()) {
                frame.call(fn_scr_mouselock);
            } else {
                pause = 1;
            }
        }
    }
    return frame.ret(pause);
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_auto_pause, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_auto_pause) = Method_New(&ScrAutoPause);
    return frame.ret();
}

GameScript g_script("scr_auto_pause", &ScrAutoPause);
GameGlobalScript g_file("scr_auto_pause", 10, &FileInit);

}  // namespace
