// The "@@...@@" builtins through which compiled code and the interpreter make
// object and array literals, run new, instanceof, typeof and delete, reach
// self, other, global and null, and carry throw, try, catch and finally; and
// the test helpers $PRINT, $FAIL, $ERROR, ERROR and testFailed.
#pragma once

#include <cstdint>

#include "engine/code/function_table.h"

struct RValue;
class ZMObjectBase;
class CInstance;

// Registers every internal builtin with its argument count.
void JS_RegisterInternalBuiltins();

BUILTIN(F_JS_NewTSKObject);
BUILTIN(F_JS_This);
BUILTIN(F_JS_Global);
BUILTIN(F_JS_Throw);
BUILTIN(F_JS_FinishCatch);
BUILTIN(F_JS_FinishFinally);
BUILTIN(F_JS_Print);
BUILTIN(F_JS_Fail);
BUILTIN(F_JS_Typeof);
BUILTIN(F_JS_New);
BUILTIN(F_JS_Delete);
BUILTIN(F_JS_Instanceof);
BUILTIN(F_JS_Null);
BUILTIN(F_JS_NullObject);
BUILTIN(F_JS_Other);
BUILTIN(F_JS_GetInstance);
BUILTIN(F_JS_NewObject);
BUILTIN(F_JS_NewProperty);
