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
class CScriptRef;

// Registers every internal builtin with its argument count.
void JS_RegisterInternalBuiltins();

BUILTIN(F_JS_NewTSKObject);
// The parts of "new" (F_JS_NewTSKObject) that the interpreter also runs when
// it enters a bytecode constructor in its own loop. The constructor value
// "new" calls for `value` (a method value as it is, a script's number the
// global holding its constructor, made when missing) into `out`; false when
// the value names none.
bool Builtin_NewConstructorOf(const RValue* value, RValue* out);
// Where the global holding a script's constructor was found: its variable
// id and the entry of the global struct's variable map holding it (inMap
// false when the value names no script, or the global keeps its variables
// elsewhere).
struct BuiltinConstructorPlace {
    int32_t id = -1;
    uint32_t entry = 0;
    bool inMap = false;
};
// The method object of that constructor (held by `value` or the global),
// or null when it is none; `place` (when given) gets where the global was.
CScriptRef* Builtin_NewConstructorMethod(const RValue* value, BuiltinConstructorPlace* place = nullptr);
// Sets up the struct "new" made (a new struct) for the constructor `method`
// before calling it: its prototype and class set, and noted as the method's
// last constructed.
void Builtin_SetUpConstructed(ZMObjectBase* created, CScriptRef* method);
// The class a constructor's structs get (null: they keep theirs), as
// Builtin_SetUpConstructed sets it; the same for a method while the code
// links stay.
const char* Builtin_ConstructedClassName(const CScriptRef* method);
// Builtin_SetUpConstructed with that class name found before.
void Builtin_SetUpConstructedAs(ZMObjectBase* created, CScriptRef* method, const char* className);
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
