// The events the cave edge block objects share; each passes its own frame name.
#pragma once

class ZMObjectBase;

void CaveEdge_Create(ZMObjectBase* self, ZMObjectBase* other, const char* frameName);
void CaveEdge_Draw(ZMObjectBase* self, ZMObjectBase* other, const char* frameName);
