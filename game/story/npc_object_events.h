// The events that the framework characters share: Draw runs scrNpcDraw, Draw
// End scrNpcDrawEnd and Alarm 0 scrNpcAlarm, each under the event's own name
// in the stack trace.
#pragma once

class ZMObjectBase;

void NpcObject_Draw(ZMObjectBase*& self, ZMObjectBase*& other, const char* eventName);
void NpcObject_DrawEnd(ZMObjectBase*& self, ZMObjectBase*& other, const char* eventName);
void NpcObject_Alarm(ZMObjectBase*& self, ZMObjectBase*& other, const char* eventName);
