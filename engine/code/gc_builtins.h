// The gc_* builtins: steer and inspect the collector from scripts.
#pragma once

struct RValue;
class ZMObjectBase;

// Registers the six gc_* builtins (RegisterBuiltinFunction);
// called with the miscellaneous builtins by InitTSKFunctions.
void GC_RegisterBuiltins();
void F_GC_Collect(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void F_GC_Enable(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void F_GC_IsEnabled(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void F_GC_TargetFrameTime(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void F_GC_GetTargetFrameTime(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void F_GC_GetStats(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
