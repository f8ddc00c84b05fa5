// Test helper: calls a registered builtin by name the way compiled code does
// (arguments as one contiguous block, result fresh).
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/code/calling.h"
#include "engine/code/function_table.h"
#include "engine/code/script_value.h"

class ZMObjectBase;

inline CValue CallBuiltinByName(const char* name, std::vector<CValue> args, ZMObjectBase* self = nullptr,
                                ZMObjectBase* other = nullptr) {
    const int32_t index = Function_IndexOf(name);
    EXPECT_GE(index, 0) << name;
    CValue result;
    if (index < 0) return result;
    Code_CallBuiltinValues(self, other, result.raw(), static_cast<int>(args.size()), index,
                           args.empty() ? nullptr : args[0].raw());
    return result;
}
