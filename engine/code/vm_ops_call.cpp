// call and callv: builtins, scripts, extension functions and function values.
// Arguments are the variables on top of the stack, argument 0 on top; they
// are replaced by one variable holding the result.
//
// A bytecode script runs in a nested interpreter run. A script exception
// thrown by a callee passes through here unchanged: the popped arguments are
// released by the guard below, the stack and frame links by their owners.
#include "engine/code/vm_ops_call.h"

#include <vector>

#include "engine/code/bytecode.h"
#include "engine/code/calling.h"
#include "engine/code/code.h"
#include "engine/code/function_table.h"
#include "engine/code/script.h"
#include "engine/code/vm_buffer.h"
#include "engine/code/vm_interp.h"
#include "engine/value/convert.h"
#include "engine/value/value.h"

bool VM_DoEnvironment(uint32_t word, const uint8_t* operand, VMExecFrame* frame);

namespace {

// Owns popped argument values until the call is over (also on unwinding).
class ArgumentList {
public:
    ~ArgumentList() {
        for (RValue& v : m_values) RValue_FreeIfNeeded(&v);
    }
    std::vector<RValue> m_values;
};

// Pops `count` variables (argument 0 first).
bool PopArguments(VMExecFrame* frame, int32_t count, ArgumentList* list) {
    list->m_values.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        VMItem item;
        if (!VM_PopTyped(frame, VM_TYPE_VARIABLE, &item)) return false;
        list->m_values.push_back(item.v);
    }
    return true;
}

// Pushes `value` as a variable; the stack takes over what it owns.
void PushResult(VMExecFrame* frame, const RValue& value) {
    VMItem item;
    item.type = VM_TYPE_VARIABLE;
    item.v = value;
    frame->stack.Push(item);
}

// Ends the caller's run after a callee stopped with an error (already reported).
bool StopAfterCallee(VMExecFrame* frame) {
    frame->failed = true;
    frame->pc = frame->codeSize;
    frame->nestedDepth = 0;
    frame->stack.Clear();
    return false;
}

// Keeps the caller's array owner across a nested run, whichever way it ends.
class OwnerGuard {
public:
    OwnerGuard() : m_saved(ArrayOwner_Save()) {}
    ~OwnerGuard() { ArrayOwner_Set(m_saved); }
    OwnerGuard(const OwnerGuard&) = delete;
    OwnerGuard& operator=(const OwnerGuard&) = delete;

private:
    int64_t m_saved;
};

bool CallScript(VMExecFrame* frame, CScript* script, ArgumentList* args, size_t first) {
    if (script == nullptr) {
        VM_Error(frame, "call to non-existent script\n");
        return false;
    }
    RValue result;
    RValue_InitUndefined(&result);
    CCode* code = script->GetCode();
    const int32_t passed = int32_t(args->m_values.size() - first);
    if (code != nullptr && code->m_pVM != nullptr) {
        // Missing declared arguments are undefined.
        while (int32_t(args->m_values.size() - first) < int32_t(code->m_pVM->m_argCount)) {
            RValue undefined;
            RValue_InitUndefined(&undefined);
            args->m_values.push_back(undefined);
        }
        const int32_t count = int32_t(args->m_values.size() - first);
        bool ok;
        {
            OwnerGuard owner;
            ok = VM_Execute(code->m_pVM, frame->self, frame->other, &result, count,
                            count > 0 ? args->m_values.data() + first : nullptr);
        }
        if (!ok) {
            RValue_FreeIfNeeded(&result);
            return StopAfterCallee(frame);
        }
    } else if (code != nullptr) {
        CompiledScriptFunction function = script->CompiledFunction();
        if (function != nullptr) {
            std::vector<RValue*> pointers;
            for (size_t i = first; i < args->m_values.size(); ++i) pointers.push_back(&args->m_values[i]);
            OwnerGuard owner;
            function(frame->self, frame->other, &result, passed, pointers.empty() ? nullptr : pointers.data());
        }
    }
    PushResult(frame, result);
    return true;
}

bool CallByIndex(uint32_t word, const uint8_t* operand, VMExecFrame* frame) {
    if (VM_Type1(word) != VM_TYPE_INT || operand == nullptr) {
        VM_Error(frame, "DoCall :: Execution Engine type error");
        return false;
    }
    const int32_t index = int32_t(VM_ReadU32(operand));
    const int32_t argc = int32_t(VM_Immediate(word));
    ArgumentList args;
    if (!PopArguments(frame, argc, &args)) return false;
    if (index >= 0 && index < VM_SCRIPT_INDEX_BASE) {
        RValue result;
        RValue_InitUndefined(&result);
        Code_CallBuiltinValues(frame->self, frame->other, &result, argc, index,
                               argc > 0 ? args.m_values.data() : nullptr);
        PushResult(frame, result);
        return true;
    }
    if (index >= VM_SCRIPT_INDEX_BASE && index < VM_EXTENSION_INDEX_BASE) {
        if (index == VM_SCRIPT_INDEX_INDIRECT) {
            if (argc < 1) {
                VM_Error(frame, "call to non-existent script\n");
                return false;
            }
            int32_t target = RValue_ToInt32(&args.m_values[0]);
            if (target >= VM_SCRIPT_INDEX_BASE) target -= VM_SCRIPT_INDEX_BASE;
            return CallScript(frame, Script_GetByIndex(target), &args, 1);
        }
        return CallScript(frame, Script_GetByIndex(index - VM_SCRIPT_INDEX_BASE), &args, 0);
    }
    if (index >= VM_EXTENSION_INDEX_BASE) {
        RValue result;
        RValue_InitUndefined(&result);
        std::vector<RValue*> pointers;
        for (RValue& v : args.m_values) pointers.push_back(&v);
        Code_CallExtension(frame->self, frame->other, &result, argc, index,
                           pointers.empty() ? nullptr : pointers.data());
        PushResult(frame, result);
        return true;
    }
    VM_Error(frame, "DoCall :: Execution Engine type error");
    return false;
}

// callv: callee on top, then the self value, then the arguments.
bool CallValue(uint32_t word, VMExecFrame* frame) {
    if (VM_Type1(word) != VM_TYPE_VARIABLE) {
        VM_Error(frame, "DoCall :: Execution Engine type error");
        return false;
    }
    ArgumentList head;
    if (!PopArguments(frame, 2, &head)) return false;
    const int32_t argc = int32_t(VM_Immediate(word));
    ArgumentList args;
    if (!PopArguments(frame, argc, &args)) return false;
    ZMObjectBase* self = frame->self;
    if (RValue_Kind(&head.m_values[1]) == VALUE_OBJECT && head.m_values[1].obj != nullptr)
        self = head.m_values[1].obj;
    std::vector<RValue*> pointers;
    for (RValue& v : args.m_values) pointers.push_back(&v);
    RValue result;
    RValue_InitUndefined(&result);
    {
        OwnerGuard owner;
        Code_CallMethod(self, frame->other, &result, argc, &head.m_values[0],
                        pointers.empty() ? nullptr : pointers.data());
    }
    PushResult(frame, result);
    return true;
}

bool DoCall(uint32_t word, const uint8_t* operand, VMExecFrame* frame) {
    if (VM_Opcode(word) == VM_OP_CALLV) return CallValue(word, frame);
    return CallByIndex(word, operand, frame);
}

}  // namespace

void VM_InstallCallOps() {
    VMInstructionHooks& hooks = VM_InstructionHooks();
    hooks.call = &DoCall;
    hooks.environment = &VM_DoEnvironment;
}
