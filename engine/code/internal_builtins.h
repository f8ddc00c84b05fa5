// The "@@...@@" builtins through which compiled code and the interpreter make
// object and array literals, run new, instanceof, typeof and delete, reach
// self, other, global and null, and carry throw, try, catch and finally; and
// the test helpers $PRINT, $FAIL, $ERROR, ERROR and testFailed.
#pragma once

#include <cstdint>

struct RValue;
class ZMObjectBase;
class CInstance;

// Registers every internal builtin with its argument count.
void JS_RegisterInternalBuiltins();

void F_JS_NewTSKObject(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void F_JS_This(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void F_JS_Global(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void F_JS_Throw(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void F_JS_FinishCatch(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void F_JS_FinishFinally(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void F_JS_Print(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void F_JS_Fail(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void F_JS_Typeof(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void F_JS_New(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void F_JS_Delete(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void F_JS_Instanceof(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void F_JS_Null(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void F_JS_NullObject(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void F_JS_Other(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void F_JS_GetInstance(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void F_JS_NewObject(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void F_JS_NewProperty(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
