// Closing a save file that the game wrote: the write-back's outcome, with the
// player told by a popup when the file could not be written.
#pragma once

#include "engine/code/script_api.h"

namespace save {

// The popup texts and colour (red) of a file that did not reach the disk, one
// for each kind of file, so that each failed write is told.
inline constexpr char kSaveFailedText[] = "SAVE FAILED! CHECK THE SAVE FOLDER";
inline constexpr char kOptionsFailedText[] = "OPTIONS NOT SAVED! CHECK THE SAVE FOLDER";
inline constexpr char kMapFailedText[] = "MAP NOT SAVED! CHECK THE SAVE FOLDER";
inline constexpr char kControlsFailedText[] = "CONTROLS NOT SAVED! CHECK THE SAVE FOLDER";
inline constexpr double kSaveFailedColour = 255;
// How long the popup of a failed write shows: four seconds at the game's 60
// steps a second, carried through the room change a save often comes with.
inline constexpr double kSaveFailedShowFrames = 240;

// Tells the player that a file did not reach the disk: the popup with `text`
// (once while it waits to be shown), in every room, a stage without its
// player too, and through room changes until it has been shown.
void ShowFailedWrite(ScriptFrame& frame, const char* text);
// Closes the open ini, writing it back; true when it was written. A failed
// write shows `failedText`.
bool CloseWritten(ScriptFrame& frame, const char* failedText = kSaveFailedText);
// The same for the options file, with "-> OPTIONS SAVED!" on the console once written.
void CloseOptions(ScriptFrame& frame);

}  // namespace save
