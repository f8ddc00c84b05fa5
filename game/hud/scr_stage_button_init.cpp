// scr_stage_button_init(): gives a stage hint the icon of the key or pad
// button bound to its action; a binding without an icon, or a controller
// without binding tables, destroys the hint.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/hud/folder_names.h"

namespace {

// Chooses the hint's image in three steps: take the button sprite, read the code bound to the
// hint's action from the controller object, and map that code to a subimage through one of two
// tables. Pad and keyboard differ only in the binding table, the index variable and the icon table
// they use. The results are also kept on the hint, and each failure path destroys it.
struct Icon {
    int32_t code;
    int32_t frame;
};

// Codes are matched by value, so order does not matter and two codes may share a picture, as 18
// and 164 do with subimage 9.
constexpr Icon kKeyIcons[] = {{13, 0}, {16, 1}, {9, 2},  {27, 3},  {39, 4},  {40, 5},
                              {37, 6}, {38, 7}, {32, 8}, {18, 9}, {164, 9}, {17, 10}};
constexpr Icon kPadIcons[] = {{32769, 0}, {32771, 1}, {32772, 2}, {32770, 3}, {32774, 4},
                              {32776, 5}, {32773, 6}, {32775, 7}, {32779, 8}, {32780, 9}};

template <size_t N>
int32_t IconOf(const Icon (&table)[N], const CValue& code) {
    for (const Icon& icon : table)
        if (code == CValue(icon.code)) return icon.frame;
    // Subimages start at 0, so -1 cannot be mistaken for a real icon.
    return -1;
}

RValue ScrStageButtonInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_stage_button_init, self, other, argc, args);
    frame.line(1);
    // The object is tested before its variables, and both tables are required whichever input is
    // in use. The return is needed because destroying an instance does not stop the code that is
    // running.
    if (!frame.call(fn_scrInstanceExists, obj::o_control).truth() ||
        !frame.call(fn_variable_instance_exists, obj::o_control, "rgp").truth() ||
        !frame.call(fn_variable_instance_exists, obj::o_control, "rem").truth()) {
        frame.call(fn_instance_destroy);
        return frame.ret();
    }
    frame.line(2);
    Builtin(self, b_sprite_index) = frame.call(fn_scr_ui_buttonsprite);
    const CValue controller(obj::o_control);
    frame.line(3);
    int32_t found;
    if (Global(gv_control_input).get() == CValue(2)) {
        Var(self, v_rgp) = Var(controller, v_rgp).get();
        Var(self, v_gpslot) = Var(controller, v_gp_s).get()[0];
        const CValue bindings = Var(self, v_rgp).get();
        // The hint's keytype must be set before this call, since it selects the row of the binding
        // table; the first item of that row is the button code. The keyboard branch does the same
        // with kbtype.
        Var(self, v_gpbutton) = bindings[Var(self, v_keytype).get().toInt()][0];
        found = IconOf(kPadIcons, Var(self, v_gpbutton).get());
    } else {
        frame.line(4);
        Var(self, v_rem) = Var(controller, v_rem).get();
        const CValue bindings = Var(self, v_rem).get();
        Var(self, v_gpbutton) = bindings[Var(self, v_kbtype).get().toInt()][0];
        found = IconOf(kKeyIcons, Var(self, v_gpbutton).get());
    }
    Var(self, v_gpiindex) = found;
    frame.line(5);
    // Stops the sprite's animation, which would otherwise move on from the subimage chosen below.
    Builtin(self, b_image_speed) = 0;
    frame.line(6);
    if (found != -1) {
        Builtin(self, b_image_index) = found;
        return frame.ret();
    }
    frame.line(7);
    // The message is built before the hint is destroyed and gives the unmatched code, with -1 as
    // the returned index.
    frame.call(fn_scr_debug_message, CValue("HINT BUTTON NOT FOUND! SEARCHING FOR: ") +
                                         frame.call(fn_string, Var(self, v_gpbutton).get()) + CValue(" RETURNED: ") +
                                         frame.call(fn_string, Var(self, v_gpiindex).get()) + CValue(" = DESTROY!"));
    frame.call(fn_instance_destroy);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_stage_button_init, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_stage_button_init) = Method_New(&ScrStageButtonInit);
    return frame.ret();
}

GameScript g_script("scr_stage_button_init", &ScrStageButtonInit);
GameGlobalScript g_file("scr_stage_button_init", 10, &FileInit);

}  // namespace
