// The scripts of the drawing collection, for its initialiser and for the
// interface scripts that call them directly.
#pragma once

#include "engine/code/script_api.h"

// These functions share one signature, so a body can be registered under its script name through
// GameScript and also be called directly from C++. Arguments arrive as a count and an array, with
// no names or types here to check them, so a caller must follow the argument order given at the
// definition.
RValue DrawTextPixel(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args);
RValue DrawNumber(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args);
RValue DrawTextScanlines(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args);
RValue ScrHpbarInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args);
RValue ScrHpbar(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args);
RValue ScrEpbar(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args);
RValue ScrOxybar(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args);
RValue DrawBackgroundHtiled(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args);
RValue ScrDrawPointer(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args);
RValue ScrUiNewitem(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args);
