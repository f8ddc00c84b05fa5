// Test helper: the argument variables (argument0..15) registered as the
// builtin variables the compiler names them by, for one test, and the
// instructions that push or store them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/code/builtin_variables.h"
#include "engine/code/bytecode.h"
#include "engine/value/value.h"

// Argument variables as the compiler writes them (argumentN, a builtin
// variable id, under the argument scope), registered for one test.
class ArgumentVariables {
public:
    ArgumentVariables() {
        BuiltinVariable_Clear();
        for (int k = 0; k < 16; ++k)
            BuiltinVariable_Add(("argument" + std::to_string(k)).c_str(), &Unused, nullptr);
        m_first = BuiltinVariable_Find("argument0");
    }
    ~ArgumentVariables() { BuiltinVariable_Clear(); }
    ArgumentVariables(const ArgumentVariables&) = delete;
    ArgumentVariables& operator=(const ArgumentVariables&) = delete;
    // push.v / pop.v.v of argumentN.
    std::string Push(int k) const { return Access(VM_OP_PUSH, k); }
    std::string Store(int k) const { return Access(VM_OP_POP, k); }

private:
    static bool Unused(ZMObjectBase*, int32_t, RValue* result) {
        RValue_InitReal(result, -1);
        return true;
    }
    std::string Access(uint8_t opcode, int k) const {
        constexpr int32_t kArgumentScope = -15;
        char text[64];
        std::snprintf(text, sizeof text, "word 0x%08X\nword 0x%08X\n",
                      VM_MakeWord(opcode, VM_TYPE_VARIABLE, VM_TYPE_VARIABLE, uint16_t(kArgumentScope)),
                      (uint32_t(m_first + k) & VM_VARREF_ID_MASK) | VM_VARREF_INSTANCE_IMMEDIATE | VM_VARREF_NO_INDEX);
        return text;
    }
    int32_t m_first = -1;
};
