// Closing a save file that the game wrote, and the popup of a failed write.
#include "game/builtin_names.h"
#include "game/save/save_close.h"

#include "game/core/game_code.h"
#include "game/script_names.h"

namespace save {

bool CloseWritten(ScriptFrame& frame) {
    // ini_close answers -1 when the write-back failed (the console names the file).
    if (frame.call(fn_ini_close) != CValue(-1)) return true;
    frame.call(fn_scr_popup, kSaveFailedText, kSaveFailedColour);
    return false;
}

void CloseOptions(ScriptFrame& frame) {
    if (CloseWritten(frame)) frame.call(fn_show_debug_message, "-> OPTIONS SAVED!");
}

}  // namespace save
