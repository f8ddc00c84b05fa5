// scr_ini_save_full(): the classic save of the slot file and then the options
// file. When the slot file cannot be written the old file stays as it was and
// the check values go back to what they were, so the next save rewrites every
// stage changed since the last save that reached the disk. A file that cannot be
// written is told by a popup; the options are reported saved only once written.
// A slot file that does not read whole is kept beside the slot under a new
// name first, and the slot is written whole into a new file; when it cannot be
// kept, nothing is written over it.
#include <vector>

#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/save/folder_names.h"
#include "game/save/save_close.h"
#include "game/save/slot_damage.h"

namespace {

RValue ScrIniSaveFull(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ini_save_full, self, other, argc, args);
    frame.line(1);
    const CValue file = frame.call(fn_scr_ini_file, Global(gv_saveslot).get());
    if (!save::SlotDamage_KeepBeforeSave(frame, file)) {
        save::ShowFailedWrite(frame, save::kSaveFailedText);
    } else if (frame.call(fn_scr_ini_xopen, file) == CValue(true)) {
        const CValue marks = Global(gv_stageChecksumSet).get();
        std::vector<CValue> before;
        for (int32_t i = 0; i < marks.length(); ++i) before.push_back(marks[i]);
        frame.call(fn_scr_ini_save);
        if (!save::CloseWritten(frame)) {
            for (int32_t i = static_cast<int32_t>(before.size()) - 1; i >= 0; --i)
                Global(gv_stageChecksumSet)[i] = before[static_cast<size_t>(i)];
            frame.call(fn_scr_debug_message, "SAVE SLOT NOT WRITTEN: THE STAGES STAY MARKED AS CHANGED");
        }
    }
    frame.line(2);
    if (frame.call(fn_scr_ini_xopen, "options.van") == CValue(true)) {
        frame.call(fn_scr_ini_save_options);
        save::CloseOptions(frame);
    }
    return frame.ret();
}

GameScript g_script("scr_ini_save_full", &ScrIniSaveFull);

}  // namespace
