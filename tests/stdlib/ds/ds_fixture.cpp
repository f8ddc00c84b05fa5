/*
 * Gives each data-structure test a fresh object model with its builtins registered. SetUp installs
 * the object model and services before the builtins, then sends debug output to the fixture's
 * string and remembers the previous capture, which TearDown restores before it resets the
 * remaining state. Tests reach builtins through Call and use IndexOf to look up the records behind
 * the returned values.
 */
#include "tests/stdlib/ds/ds_fixture.h"

#include "engine/code/code_state.h"
#include "engine/code/function_table.h"
#include "engine/code/method.h"
#include "engine/code/script.h"
#include "engine/core/console.h"
#include "engine/io/csv_load.h"
#include "engine/io/ds_secure.h"
#include "engine/stdlib/ds/ds_install.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "engine/stdlib/stdlib_state.h"
#include "engine/value/gc.h"
#include "engine/value/js_object.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"
#include "tests/support/builtin_call.h"

void DsTest::SetUp() {
    ValueTest::SetUp();
    Function_FreeTable();
    Script_Init();
    Variable_InitTables(0, 0, 0);
    JS_InitObjectModel();
    Method_InstallServices();
    GC_CreateRoots(0);
    ArrayOwner_Set(0);
    DS_RegisterAllBuiltins();
    Csv_RegisterBuiltins();
    DsSecure_RegisterBuiltins();
    Stdlib_ResetState();
    m_previousDebug = DebugConsole->Capture();
    DebugConsole->SetCapture(&m_debug);
}

void DsTest::TearDown() {
    DebugConsole->SetCapture(m_previousDebug);
    Stdlib_ResetState();
    Code_ResetState();
    ValueTest::TearDown();
    Value_ResetState();
    ArrayOwner_Set(0);
}

CValue DsTest::Call(const char* name, std::vector<CValue> args) { return CallBuiltinByName(name, std::move(args)); }

// A reference keeps its index in the low 32 bits; a value of another kind is read as a plain
// index.
int32_t DsTest::IndexOf(const CValue& ref) {
    return ref.kind() == VALUE_REF ? static_cast<int32_t>(ref.raw()->v64 & 0xFFFFFFFF) : ref.toInt();
}
