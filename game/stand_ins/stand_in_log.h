// Calls of the recording stand-ins (sounds, damage numbers, pop-ups, rumble,
// hit freeze), kept while recording is on so tests can read what was asked for.
#pragma once

#include <string>
#include <vector>

class ScriptFrame;

struct StandInCall {
    std::string script;         // script name, e.g. "scr_sfx"
    std::vector<double> args;   // numeric arguments (strings as 0)
    std::string text;           // the first string argument, "" when none
};

// Recording is off by default, so the game keeps nothing.
void StandIn_SetRecording(bool on);
// Appends the call of `script` with the frame's arguments while recording.
void StandIn_Record(const char* script, const ScriptFrame& frame);
// The calls recorded since the last clear, oldest first.
const std::vector<StandInCall>& StandIn_Calls();
void StandIn_Clear();
