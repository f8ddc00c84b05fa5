// The events the plain lift-lock block objects share; each passes its own frame name.
#pragma once

class ZMObjectBase;

void LiftLock_Create(ZMObjectBase* self, ZMObjectBase* other, const char* frameName);
void LiftLock_Step(ZMObjectBase* self, ZMObjectBase* other, const char* frameName);
void LiftLock_Draw(ZMObjectBase* self, ZMObjectBase* other, const char* frameName);
