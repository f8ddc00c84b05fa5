// scrControlSave(): the controller's save dispatch, once per step before the
// load dispatch: the slot (with the platform updates), the options and the
// stage's fog, on the classic path or through buffers, unless a buffer
// transfer is outstanding, in which case the requests wait. A file that cannot
// be written is told by a popup; the options are reported saved only once
// their file is written.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/save/folder_names.h"
#include "game/save/save_close.h"

namespace {

bool Raised(ZMObjectBase* self, const GameVariable& flag) { return Var(self, flag).get() > CValue(0); }

RValue ScrControlSave(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrControlSave, self, other, argc, args);
    frame.line(1);
    if (!Raised(self, v_savenow) && !Raised(self, v_saveOptions) && !Raised(self, v_saveMap)) return frame.ret();
    frame.line(2);
    Var(self, v_salpha) = 1;
    frame.line(3);
    if (Var(self, v_bufferBusy).get() != CValue(0)) return frame.ret();
    const bool buffers = Global(gv_useBuffer).get() == CValue(1);
    // A transfer started since the once-a-second refresh of bufferBusy also holds the buffer path back.
    if (buffers && frame.call(fn_scrIsBusy).truth()) return frame.ret();
    frame.line(4);
    if (Raised(self, v_savenow)) {
        Var(self, v_salpha) = 1;
        frame.call(fn_scrUpdateRichPresence);
        frame.call(fn_scrUpdateStats);
        frame.call(fn_scrUpdateAchievements);
        frame.call(buffers ? fn_scr_ini_save_buffer : fn_scr_ini_save_full);
        Global(gv_player_energybuff) = 0;
        Var(self, v_savenow) = 0;
    }
    frame.line(5);
    if (Raised(self, v_saveOptions)) {
        if (buffers) {
            frame.call(fn_scr_ini_save_options_buffer);
        } else {
            frame.call(fn_scr_ini_xopen, "options.van");
            frame.call(fn_scr_ini_save_options);
            save::CloseOptions(frame);
        }
        Var(self, v_saveOptions) = 0;
    }
    frame.line(6);
    if (Raised(self, v_saveMap)) {
        if (Global(gv_stage).get() > CValue(0)) {
            if (buffers) {
                frame.call(fn_scr_ini_save_map_buffer);
            } else {
                frame.call(fn_scr_ini_xopen, CValue("iMapFog") + frame.call(fn_string, Global(gv_saveslot).get()) +
                                                 CValue(".ini"));
                frame.call(fn_scr_ini_save_map);
                save::CloseWritten(frame, save::kMapFailedText);
            }
        }
        Var(self, v_saveMap) = 0;
    }
    return frame.ret();
}

GameScript g_script("scrControlSave", &ScrControlSave);

}  // namespace
