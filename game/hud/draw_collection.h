// The scripts of the drawing collection, for its initialiser and for the
// interface scripts that call them directly.
#pragma once

#include "engine/code/script_api.h"

RValue* DrawTextPixel(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv);
RValue* DrawNumber(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv);
RValue* DrawTextScanlines(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv);
RValue* ScrHpbarInit(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv);
RValue* ScrHpbar(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv);
RValue* ScrEpbar(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv);
RValue* ScrOxybar(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv);
RValue* DrawBackgroundHtiled(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv);
RValue* ScrDrawPointer(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv);
RValue* ScrUiNewitem(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv);
