// scr_antistuck2_nocol: searches outward, one pixel of distance at a time up
// to 118, for the nearest position free of solid ground in eight directions
// and moves the instance there (up, down, right, left, then the diagonals).
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/core/movement/folder_names.h"

namespace {

// The eight escape positions in the order they are preferred.
struct Escape {
    int dx;
    int dy;
    const char* kind;
};
constexpr Escape kEscapes[] = {{0, -1, "Y-"},    {0, 1, "Y+"},     {1, 0, "X+"},     {-1, 0, "X-"},
                               {-1, -1, "X- Y-"}, {-1, 1, "X- Y+"}, {1, 1, "X+ Y+"}, {1, -1, "X+ Y-"}};

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_antistuck2_nocol, self, other, argc, args);
    frame.line(1);
    const char* kind = "NONE";
    int d = 1;
    frame.line(2);
    bool found = false;
    while (!found && d < 119) {
        const CValue x = Builtin(self, b_x).get();
        const CValue y = Builtin(self, b_y).get();
        frame.line(3);
        bool blocked[8];
        for (int i = 0; i < 8; ++i)
            blocked[i] = frame
                             .call(fn_place_meeting, x + CValue(kEscapes[i].dx * d), y + CValue(kEscapes[i].dy * d),
                                   obj::solid_ground)
                             .truth();
        frame.line(12);
        for (int i = 0; i < 8; ++i) {
            if (blocked[i]) continue;
            Builtin(self, b_x) = x + CValue(kEscapes[i].dx * d);
            Builtin(self, b_y) = y + CValue(kEscapes[i].dy * d);
            kind = kEscapes[i].kind;
            found = true;
            break;
        }
        frame.line(40);
        ++d;
    }
    frame.line(42);
    if (DebugLog_On()) {
        CValue text = "***AutoAntiStuck V2! OBJ: ";
        text += frame.call(fn_string, frame.call(fn_object_get_name, Builtin(self, b_object_index).get()));
        text += " TRY No: ";
        text += frame.call(fn_string, d);
        text += "  Type: ";
        text += CValue(kind);
        frame.call(fn_scr_debugmsg, text);
    }
    return frame.ret();
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_antistuck2_nocol, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_antistuck2_nocol) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_antistuck2_nocol", &Script);
GameGlobalScript g_file("scr_antistuck2_nocol", 10, &FileInit);

}  // namespace
