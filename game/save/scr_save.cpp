// scr_save(): asks the controller to save the slot and the options at its
// next step (savenow and saveOptions); nothing without a controller or while
// the game is suspending. The script file's top-level code binds its save and
// load functions to their global names.
#include <iterator>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/save/folder_names.h"
#include "game/stats/script_file.h"

namespace {

// Raises two flags on the controller and returns without touching a file, so a caller cannot take
// the save as done when this returns. A controller that calls it flags itself alone; from any
// other caller, or with no self, every controller instance found is flagged. Start-up code further
// down hands a table of this script file's functions to ScriptFile_Bind.
RValue ScrSave(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_save, self, other, argc, args);
    frame.line(1);
    // Tested before either flag is set, so a call made while suspending leaves no request behind
    // for later.
    if (Global(gv_iSuspending).get() > CValue(0)) return frame.ret();
    frame.line(2);
    if (self != nullptr && Builtin(self, b_object_index).get() == CValue(obj::o_control)) {
        Var(self, v_savenow) = 1;
        Var(self, v_saveOptions) = 1;
    } else if (frame.call(fn_scrInstanceExists, obj::o_control).truth()) {
        for (ZMObjectBase* control : frame.with(obj::o_control)) {
            Var(control, v_savenow) = 1;
            Var(control, v_saveOptions) = 1;
        }
    }
    return frame.ret();
}

// Each use defines a pair under one name: SAVE_FUNCTION(scr_load) gives v_scr_load and
// fn_scr_load, both built from the text "scr_load". The kFunctions entries point at these pairs,
// so a new function needs a line here and an entry there; without the entry it is not passed on
// for binding.
#define SAVE_FUNCTION(name) GameVariable v_##name(#name); GameFunction fn_##name(#name);
SAVE_FUNCTION(scr_save)
SAVE_FUNCTION(scr_save_options)
SAVE_FUNCTION(scr_ini_save)
SAVE_FUNCTION(scr_ini_save_options)
SAVE_FUNCTION(scr_ini_save_map)
SAVE_FUNCTION(scr_ini_save_stage)
SAVE_FUNCTION(scr_ini_save_full)
SAVE_FUNCTION(scr_load)
SAVE_FUNCTION(scr_ini_load)
SAVE_FUNCTION(scr_ini_load_options)
SAVE_FUNCTION(scr_ini_load_slotstats)
SAVE_FUNCTION(scr_ini_load_map)
SAVE_FUNCTION(scr_ini_reset)
SAVE_FUNCTION(scr_ini_modereset)
SAVE_FUNCTION(scr_ini_killslot)
SAVE_FUNCTION(scr_ini_file)
#undef SAVE_FUNCTION

// The file's functions in declaration order.
const ScriptFileEntry kFunctions[] = {
    {&v_scr_save, &fn_scr_save},
    {&v_scr_save_options, &fn_scr_save_options},
    {&v_scr_ini_save, &fn_scr_ini_save},
    {&v_scr_ini_save_options, &fn_scr_ini_save_options},
    {&v_scr_ini_save_map, &fn_scr_ini_save_map},
    {&v_scr_ini_save_stage, &fn_scr_ini_save_stage},
    {&v_scr_ini_save_full, &fn_scr_ini_save_full},
    {&v_scr_load, &fn_scr_load},
    {&v_scr_ini_load, &fn_scr_ini_load},
    {&v_scr_ini_load_options, &fn_scr_ini_load_options},
    {&v_scr_ini_load_slotstats, &fn_scr_ini_load_slotstats},
    {&v_scr_ini_load_map, &fn_scr_ini_load_map},
    {&v_scr_ini_reset, &fn_scr_ini_reset},
    {&v_scr_ini_modereset, &fn_scr_ini_modereset},
    {&v_scr_ini_killslot, &fn_scr_ini_killslot},
    {&v_scr_ini_file, &fn_scr_ini_file},
};

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_save, self, other, argc, args);
    // The count is taken from the array itself, so it follows kFunctions when entries are added or
    // removed.
    ScriptFile_Bind(frame, kFunctions, static_cast<int32_t>(std::size(kFunctions)));
    return frame.ret();
}

GameScript g_script("scr_save", &ScrSave);
GameGlobalScript g_file("scr_save", 10, &FileInit);

}  // namespace
