/*
 * Sets up and clears the engine state the calling tests share, and gives them helpers to register
 * builtins, make structs and link name slots. The base fixture's SetUp runs before the tables and
 * object model are built, and the stack-trace head and array owner are reset on both sides of a
 * test.
 */
#include "tests/code/calling_fixture.h"

#include "engine/code/interpreter_provider.h"

#include "engine/code/calling.h"
#include "engine/code/code_state.h"
#include "engine/code/exception.h"
#include "engine/code/method.h"
#include "engine/code/script.h"
#include "engine/code/stack_trace.h"
#include "engine/value/gc.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"

void CallingTest::SetUp() {
    ValueTest::SetUp();
    Function_FreeTable();
    Script_Init();
    Variable_InitTables(0, 0, 0);
    JS_InitObjectModel();
    Method_InstallServices();
    GC_CreateRoots(0);
    g_StackTraceHead = nullptr;
    ArrayOwner_Set(0);
}

void CallingTest::TearDown() {
    // Bytecode methods run nothing again unless the next test installs the
    // interpreter.
    Interpreter_SetProvider(nullptr);
    Code_ResetState();
    ValueTest::TearDown();
    Value_ResetState();
    g_StackTraceHead = nullptr;
    ArrayOwner_Set(0);
}

int32_t CallingTest::Register(const char* name, BuiltinRoutine routine, int32_t argCount) {
    RegisterBuiltins({{name, routine, argCount}});
    // A new builtin goes at the end of the table, so the first one registered in a test gets index
    // 0, the second 1.
    return Function_Count() - 1;
}

ZMObjectBase* CallingTest::NewStruct() {
    RValue v;
    Struct_CreateValue(&v);
    // The local value is not freed here, so the struct outlives this call.
    return v.obj;
}

// The id is looked up by slot.name, which must be set beforehand; any earlier slot.id is
// overwritten.
void CallingTest::Link(NameSlot& slot) { slot.id = Variable_GetId(nullptr, slot.name); }
