// Fixture for the data-structure tests: the object model and name tables,
// the data-structure and JSON builtins registered, every structure freed
// after each test, and calls of builtins by name.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/code/script_value.h"
#include "tests/support/own_text.h"
#include "tests/support/value_fixture.h"

class DsTest : public ValueTest {
public:
    // Calls a registered builtin.
    CValue Call(const char* name, std::vector<CValue> args = {});

protected:
    void SetUp() override;
    void TearDown() override;

    // The table index of a structure reference.
    static int32_t IndexOf(const CValue& ref);
    // A string value with a record of its own.
    static CValue Text(const char* text) { return OwnText(text); }
    std::string DebugText() const { return m_debug; }

private:
    std::string m_debug;
    std::string* m_previousDebug = nullptr;
};
