// scr_enemy_deko: replaces an enemy marked as decoration by a plain scenery
// instance that looks exactly like it, then removes the enemy.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_deko, self, other, argc, args);
    frame.line(1);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    // Created at the enemy's own depth so that the replacement keeps its place in the drawing
    // order.
    const CValue deko = frame.call(fn_scr_create_depth, x, y, Builtin(self, b_depth).get(), obj::o_deko_enemy);
    frame.line(2);
    // The look is read from the enemy into locals first, because the loop below works on the new
    // instance.
    const CValue sprite = Builtin(self, b_sprite_index).get();
    const CValue xscale = Builtin(self, b_image_xscale).get();
    const CValue yscale = Builtin(self, b_image_yscale).get();
    const CValue angle = Builtin(self, b_image_angle).get();
    for (ZMObjectBase* d : frame.with(deko)) {
        Builtin(d, b_sprite_index) = sprite;
        Builtin(d, b_image_xscale) = xscale;
        Builtin(d, b_image_yscale) = yscale;
        Builtin(d, b_image_angle) = angle;
        // Setting the position again puts the scenery exactly where the enemy stood, even if its
        // creation moved it.
        Builtin(d, b_x) = x;
        Builtin(d, b_y) = y;
    }
    frame.line(9);
    // This must stay outside the loop and after it: here the call removes the enemy, whereas
    // inside it would act on the scenery instance. By now nothing more has to be read from the
    // enemy.
    frame.call(fn_instance_destroy);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_deko, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_deko) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_deko", &Script);
GameGlobalScript g_file("scr_enemy_deko", 10, &FileInit);

}  // namespace
