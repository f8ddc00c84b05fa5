// Closing a save file that the game wrote: the write-back's outcome, with the
// player told by a popup when the file could not be written.
#pragma once

#include "engine/code/script_api.h"

namespace save {

// The popup text and colour (red) of a save that did not reach the disk.
inline constexpr char kSaveFailedText[] = "SAVE FAILED! CHECK THE SAVE FOLDER";
inline constexpr double kSaveFailedColour = 255;

// Closes the open ini, writing it back; true when it was written. A failed
// write shows the save-failed popup (once while it waits to be shown).
bool CloseWritten(ScriptFrame& frame);
// The same for the options file, with "-> OPTIONS SAVED!" on the console once written.
void CloseOptions(ScriptFrame& frame);

}  // namespace save
