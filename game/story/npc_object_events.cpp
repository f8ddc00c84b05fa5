// The events that the framework characters share.
#include "game/story/npc_object_events.h"

#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"

// Gives objects a common body for three events: each function opens a script frame under the
// caller's eventName, so a stack trace names the calling object's event, and then runs one
// framework script.
void NpcObject_Draw(ZMObjectBase*& self, ZMObjectBase*& other, const char* eventName) {
    ScriptFrame frame(eventName, self, other);
    frame.line(1);
    frame.call(fn_scrNpcDraw);
}

void NpcObject_DrawEnd(ZMObjectBase*& self, ZMObjectBase*& other, const char* eventName) {
    ScriptFrame frame(eventName, self, other);
    frame.line(1);
    frame.call(fn_scrNpcDrawEnd);
}

void NpcObject_Alarm(ZMObjectBase*& self, ZMObjectBase*& other, const char* eventName) {
    ScriptFrame frame(eventName, self, other);
    frame.line(1);
    frame.call(fn_scrNpcAlarm);
}
