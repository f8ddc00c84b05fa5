// scr_player_lookdir: turns the melee weapon (the caller) up or down from the look or
// movement inputs; mirrored weapons turn the other way.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

// Sets image_angle to 0, 90 or 270, or leaves it as it was. Look inputs take precedence: while one
// is held, the movement inputs are not consulted.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_player_lookdir, self, other, argc, args);
    frame.line(1);
    // Without player control the weapon keeps its last angle.
    if (!(Global(gv_player_move).get() > CValue(0))) return frame.ret();
    frame.line(2);
    if (Global(gv_look_up).get() + Global(gv_look_down).get() + Global(gv_look_left).get() + Global(gv_look_right).get() >
        CValue(0)) {
        // A sideways look levels the weapon even when combined with up or down; a purely vertical
        // look leaves the angle untouched here.
        if (Global(gv_look_left).get() + Global(gv_look_right).get() > CValue(0) ||
            Global(gv_look_up).get() + Global(gv_look_down).get() == CValue(0))
            Builtin(self, b_image_angle) = 0;
    } else if (Global(gv_move_left).get() + Global(gv_move_right).get() > CValue(0) ||
               Global(gv_move_up).get() + Global(gv_move_down).get() == CValue(0)) {
        Builtin(self, b_image_angle) = 0;
    } else {
        // GameMaker angles run counter-clockwise, so a sprite facing right points up at 90, while
        // one mirrored by a negative xscale needs 270 for the same direction.
        const bool upright = Builtin(self, b_image_xscale).get() == CValue(1);
        if (Global(gv_move_up).get() > CValue(0)) Builtin(self, b_image_angle) = upright ? 90 : 270;
        // Runs after the up test, so down wins when both are held.
        if (Global(gv_move_down).get() > CValue(0)) Builtin(self, b_image_angle) = upright ? 270 : 90;
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_player_lookdir, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_player_lookdir) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_player_lookdir", &Script);
GameGlobalScript g_file("scr_player_lookdir", 10, &FileInit);

}  // namespace
