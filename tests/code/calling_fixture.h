// Fixture of the calling-interface tests: an object model, a global object,
// variable tables and an empty function table, all reset after each test.
#pragma once

#include <cstdint>

#include "engine/code/function_table.h"
#include "engine/code/link_record.h"
#include "tests/support/value_fixture.h"

class ZMObjectBase;

class CallingTest : public ValueTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Registers a builtin and returns its index.
    static int32_t Register(const char* name, BuiltinRoutine routine, int32_t argCount = FUNCTION_ARGS_ANY);
    // A new struct that stands in for an instance.
    static ZMObjectBase* NewStruct();
    // Gives a name slot a fresh variable id.
    static void Link(NameSlot& slot);
};
