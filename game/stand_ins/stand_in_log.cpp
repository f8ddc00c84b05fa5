// Log of the recording stand-ins' calls.
#include "game/stand_ins/stand_in_log.h"

#include "engine/code/script_api.h"

namespace {

// Appends each reported script call to a list while the recording flag is on; turning the flag off
// stops the growth but keeps what was already recorded.
bool g_recording = false;
std::vector<StandInCall> g_calls;

}  // namespace

void StandIn_SetRecording(bool on) { g_recording = on; }

void StandIn_Record(const char* script, const ScriptFrame& frame) {
    if (!g_recording) return;
    StandInCall call;
    call.script = script;
    for (int i = 0; i < frame.argc(); ++i) {
        const CValue& a = frame.arg(i);
        if (a.isString()) {
            // An empty first string leaves the field empty, so a later string can still fill it.
            if (call.text.empty()) call.text = a.text();
            // The 0 holds the string's place: ("a", 5) gives args {0, 5}.
            call.args.push_back(0);
        } else {
            call.args.push_back(a.real());
        }
    }
    g_calls.push_back(std::move(call));
}

// This is the live list, so a later record or clear can invalidate references to its elements.
const std::vector<StandInCall>& StandIn_Calls() { return g_calls; }

void StandIn_Clear() {
    g_calls.clear();
    g_calls.shrink_to_fit();
}
