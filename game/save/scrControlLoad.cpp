// scrControlLoad(): the controller's load dispatch, once per step after the
// save dispatch: the slot, the options and the stage's fog, on the classic
// path or through buffers, unless a buffer transfer is outstanding. A fog
// request outside a stage is dropped.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/save/folder_names.h"

namespace {

// A request flag counts as raised at any value above 0.
bool Raised(ZMObjectBase* self, const GameVariable& flag) { return Var(self, flag).get() > CValue(0); }

RValue ScrControlLoad(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrControlLoad, self, other, argc, args);
    frame.line(1);
    if (!Raised(self, v_loadnow) && !Raised(self, v_loadOptions) && !Raised(self, v_loadMap)) return frame.ret();
    frame.line(2);
    // Returning here leaves the flags raised, so a held-back request is tried again on the next
    // call.
    if (Var(self, v_bufferBusy).get() != CValue(0)) return frame.ret();
    const bool buffers = Global(gv_useBuffer).get() == CValue(1);
    // scrIsBusy compares the request ids with their done markers at this moment; the classic path
    // reads its files directly and does not ask.
    if (buffers && frame.call(fn_scrIsBusy).truth()) return frame.ret();
    frame.line(3);
    if (Raised(self, v_loadnow)) {
        if (buffers) {
            // This only starts the transfer; scrSaveLoadAsynch reads the slot when its event
            // arrives. The busy test above ran once for all three requests, so the options and the
            // fog can still start in this same step.
            frame.call(fn_scr_ini_load_buffer);
        } else if (frame.call(fn_scr_ini_xopen, frame.call(fn_scr_ini_file, Global(gv_saveslot).get())) == CValue(true)) {
            // The reader works on the ini that is open at the time, so it runs only after a
            // successful open and before the close.
            frame.call(fn_scr_ini_load);
            frame.call(fn_ini_close);
        }
        // The flag drops even when the slot file did not open, so a missing file is not tried
        // again every step.
        Var(self, v_loadnow) = 0;
    }
    frame.line(4);
    if (Raised(self, v_loadOptions)) {
        if (buffers) {
            frame.call(fn_scr_ini_load_options_buffer);
        } else {
            frame.call(fn_scr_ini_xopen, "options.van");
            // scrSaveLoadAsynch runs this same reader on a text that came from a buffer, so it
            // must depend only on the open ini.
            frame.call(fn_scr_ini_load_options);
            frame.call(fn_ini_close);
        }
        Var(self, v_loadOptions) = 0;
    }
    frame.line(5);
    if (Raised(self, v_loadMap)) {
        if (Global(gv_stage).get() > CValue(0)) {
            if (buffers) {
                frame.call(fn_scr_ini_load_map_buffer);
            } else {
                // Each slot has its own fog file: slot 2 reads "iMapFog2.ini".
                frame.call(fn_scr_ini_xopen, CValue("iMapFog") + frame.call(fn_string, Global(gv_saveslot).get()) +
                                                 CValue(".ini"));
                frame.call(fn_scr_ini_load_map);
                frame.call(fn_ini_close);
            }
        }
        // Lowered outside the stage test, which is what drops a request made while no stage is
        // running.
        Var(self, v_loadMap) = 0;
    }
    return frame.ret();
}

GameScript g_script("scrControlLoad", &ScrControlLoad);

}  // namespace
