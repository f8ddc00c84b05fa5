// Reads and writes a member of a struct through its prototype, whole or one
// element, the way compiled code does.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/value/object_base.h"
#include "engine/value/value.h"

// Mixed into fixtures of tests that look at the members of engine structs.
class PrototypeMembers {
protected:
    static CValue Get(ZMObjectBase* object, const char* name, int32_t index = ARRAY_INDEX_NONE) {
        CValue out;
        RValue* slot = ZMObjectBase_FindVarByName(object->m_prototype, name);
        EXPECT_NE(slot, nullptr) << name;
        if (slot != nullptr) Array_GetElement(out.raw(), slot, object, index, false, false);
        return out;
    }
    static void Set(ZMObjectBase* object, const char* name, CValue value, int32_t index = ARRAY_INDEX_NONE) {
        RValue* slot = ZMObjectBase_FindVarByName(object->m_prototype, name);
        EXPECT_NE(slot, nullptr) << name;
        if (slot != nullptr) Array_SetIndexed(slot, value.raw(), object, index);
    }
};
