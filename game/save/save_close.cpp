// Closing a save file that the game wrote, and the popup of a failed write.
#include "game/builtin_names.h"
#include "game/save/folder_names.h"
#include "game/save/save_close.h"

#include "game/core/game_code.h"
#include "game/hud/popup_queue.h"

namespace save {

void ShowFailedWrite(ScriptFrame& frame, const char* text) {
    hud::Popup_Queue(frame, text, kSaveFailedColour, kSaveFailedShowFrames, true);
}

bool CloseWritten(ScriptFrame& frame, const char* failedText) {
    // ini_close answers -1 when the write-back failed (the console names the file).
    if (frame.call(fn_ini_close) != CValue(-1)) return true;
    ShowFailedWrite(frame, failedText);
    return false;
}

void CloseOptions(ScriptFrame& frame) {
    if (CloseWritten(frame, kOptionsFailedText)) frame.call(fn_show_debug_message, "-> OPTIONS SAVED!");
}

}  // namespace save
