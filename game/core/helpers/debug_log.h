// The switch of the game's debug log: off in every build, so callers build
// their message text only while DebugLog_On() answers true.
#pragma once

// True while scr_debug_message writes its lines.
bool DebugLog_On();
// Raises or lowers the switch (diagnostics and tests).
void DebugLog_Set(bool on);
