// call and callv: builtins, scripts, extension functions and function values.
// Arguments are the variables on top of the stack, argument 0 on top; they
// are replaced by one variable holding the result.
//
// A bytecode script runs on in the caller's frame and loop behind a call
// record (engine/code/vm_frames.h); compiled scripts, builtins, extension
// functions and function values are called natively. A script exception
// thrown by such a callee passes through here unchanged: the popped
// arguments are released by the guard below, the stack and frame links by
// their owners.
#include "engine/code/vm_ops_call.h"

#include <vector>

#include "engine/code/bytecode.h"
#include "engine/code/calling.h"
#include "engine/code/code.h"
#include "engine/code/error.h"
#include "engine/code/function_table.h"
#include "engine/code/method.h"
#include "engine/code/script.h"
#include "engine/code/vm_buffer.h"
#include "engine/code/vm_debug.h"
#include "engine/code/vm_frames.h"
#include "engine/code/vm_interp.h"
#include "engine/value/convert.h"
#include "engine/value/value.h"

bool VM_DoEnvironment(uint32_t word, const uint8_t* operand, VMExecFrame* frame);

namespace {

// Owns popped argument values until the call is over (also on unwinding).
// Calls with few arguments keep them inline, so a call allocates nothing.
class ArgumentList {
public:
    static constexpr size_t INLINE_COUNT = 16;
    ArgumentList() = default;
    ArgumentList(const ArgumentList&) = delete;
    ArgumentList& operator=(const ArgumentList&) = delete;
    ~ArgumentList() {
        for (size_t i = 0; i < m_size; ++i) RValue_FreeIfNeeded(&m_data[i]);
    }
    void Reserve(size_t count) {
        if (count <= INLINE_COUNT) return;
        m_heap.resize(count);
        m_data = m_heap.data();
    }
    // Only after Reserve() for the full count.
    void Append(const RValue& value) { m_data[m_size++] = value; }
    RValue* Data() { return m_data; }
    size_t Size() const { return m_size; }
    RValue& operator[](size_t i) { return m_data[i]; }
    // Forgets the values from `count` on (their ownership has moved elsewhere).
    void Truncate(size_t count) {
        if (count < m_size) m_size = count;
    }

private:
    RValue m_inline[INLINE_COUNT];
    std::vector<RValue> m_heap;
    RValue* m_data = m_inline;
    size_t m_size = 0;
};

// Pointers to the values of an argument list, for native callees.
class ArgumentPointers {
public:
    ArgumentPointers(ArgumentList* args, size_t first) {
        const size_t count = args->Size() - first;
        if (count > ArgumentList::INLINE_COUNT) {
            m_heap.resize(count);
            m_data = m_heap.data();
        }
        for (size_t i = 0; i < count; ++i) m_data[i] = &(*args)[first + i];
        m_count = count;
    }
    RValue** Data() { return m_count == 0 ? nullptr : m_data; }

private:
    RValue* m_inline[ArgumentList::INLINE_COUNT];
    std::vector<RValue*> m_heap;
    RValue** m_data = m_inline;
    size_t m_count = 0;
};

// Pops `count` variables (argument 0 first).
bool PopArguments(VMExecFrame* frame, int32_t count, ArgumentList* list) {
    list->Reserve(size_t(count < 0 ? 0 : count));
    for (int32_t i = 0; i < count; ++i) {
        VMItem item;
        if (!VM_PopTyped(frame, VM_TYPE_VARIABLE, &item)) return false;
        list->Append(item.v);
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
    const int32_t passed = int32_t(args->Size() - first);
    if (code != nullptr && code->m_pVM != nullptr) {
        // Bytecode runs on in this frame and loop: the arguments move into
        // the call record.
        VMBuffer* callee = code->m_pVM;
        VM_TraceCall(callee->Name());
        if (!callee->Prepare()) {
            VM_Error(frame, "%s", callee->Error().c_str());
            return false;
        }
        const size_t count = args->Size() - first;
        args->Truncate(first);
        return VM_EnterCallValues(frame, callee, args->Data() + first, count, code);
    }
    if (code != nullptr) {
        CompiledScriptFunction function = script->CompiledFunction();
        if (function != nullptr) {
            ArgumentPointers pointers(args, first);
            OwnerGuard owner;
            function(frame->self, frame->other, &result, passed, pointers.Data());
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
                               argc > 0 ? args.Data() : nullptr);
        PushResult(frame, result);
        return true;
    }
    if (index >= VM_SCRIPT_INDEX_BASE && index < VM_EXTENSION_INDEX_BASE) {
        if (index == VM_SCRIPT_INDEX_INDIRECT) {
            if (argc < 1) {
                VM_Error(frame, "call to non-existent script\n");
                return false;
            }
            int32_t target = RValue_ToInt32(&args[0]);
            if (target >= VM_SCRIPT_INDEX_BASE) target -= VM_SCRIPT_INDEX_BASE;
            return CallScript(frame, Script_GetByIndex(target), &args, 1);
        }
        return CallScript(frame, Script_GetByIndex(index - VM_SCRIPT_INDEX_BASE), &args, 0);
    }
    if (index >= VM_EXTENSION_INDEX_BASE) {
        RValue result;
        RValue_InitUndefined(&result);
        ArgumentPointers pointers(&args, 0);
        Code_CallExtension(frame->self, frame->other, &result, argc, index, pointers.Data());
        PushResult(frame, result);
        return true;
    }
    VM_Error(frame, "DoCall :: Execution Engine type error");
    return false;
}

// The bytecode script a callv callee runs in this frame: a number naming a
// script, or a method value of one with nothing bound to it. Null: the
// callee is called natively (builtins, compiled code, bound methods) or
// names nothing (reported there).
CScript* BytecodeCallee(const RValue& callee) {
    const uint32_t kind = RValue_Kind(&callee);
    CScript* script = nullptr;
    if (kind == VALUE_REAL || kind == VALUE_INT32 || kind == VALUE_INT64 || kind == VALUE_BOOL) {
        const int32_t index = RValue_ToInt32(&callee);
        if (index >= VM_SCRIPT_INDEX_BASE) script = Script_GetByIndex(index - VM_SCRIPT_INDEX_BASE);
    } else if (kind == VALUE_OBJECT && callee.obj != nullptr && ZMObjectBase_IsMethod(callee.obj)) {
        const auto* method = static_cast<const CScriptRef*>(callee.obj);
        if (RValue_Kind(&method->m_boundThis) == VALUE_OBJECT || RValue_Kind(&method->m_scope) == VALUE_OBJECT)
            return nullptr;
        script = method->m_callScript;
    }
    if (script == nullptr || script->CompiledFunction() != nullptr) return nullptr;
    const CCode* code = script->GetCode();
    return code != nullptr && code->m_pVM != nullptr ? script : nullptr;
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
    if (RValue_Kind(&head[1]) == VALUE_OBJECT && head[1].obj != nullptr)
        self = head[1].obj;
    if (CScript* script = BytecodeCallee(head[0])) {
        // Runs on in this frame and loop behind a call record, with the
        // chosen self (the record gives the caller's back on return).
        if (!CallScript(frame, script, &args, 0)) return false;
        frame->self = self;
        ArrayOwner_Set(int64_t(reinterpret_cast<intptr_t>(self)));
        return true;
    }
    ArgumentPointers pointers(&args, 0);
    RValue result;
    RValue_InitUndefined(&result);
    {
        VMNestingGuard nesting;
        if (nesting.Exceeded()) {
            VM_Error(frame, "Stack overflow: scripts nested deeper than %d calls", VM_MAX_NESTED_RUNS);
            return false;
        }
        OwnerGuard owner;
        Code_CallMethod(self, frame->other, &result, argc, &head[0], pointers.Data());
    }
    PushResult(frame, result);
    return true;
}

// Runs a method value whose script is bytecode (a callv of a function value
// or a script's index, a method called by native code): the script's code
// runs in a nested interpreter run with the method's self and the arguments.
void RunBytecodeMethod(ZMObjectBase* self, ZMObjectBase* other, RValue* result, CScriptRef* method, int argc,
                       RValue* args) {
    CScript* script = method != nullptr ? method->m_callScript : nullptr;
    CCode* code = script != nullptr ? script->GetCode() : nullptr;
    if (code == nullptr || code->m_pVM == nullptr) return;
    VMNestingGuard nesting;
    if (nesting.Exceeded()) {
        ReportError("Stack overflow: scripts nested deeper than %d calls", VM_MAX_NESTED_RUNS);
        return;
    }
    OwnerGuard owner;
    VM_Execute(code->m_pVM, self, other, result, argc, argc > 0 ? args : nullptr);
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
    Method_SetInterpreter(&RunBytecodeMethod, nullptr);
    VM_InstallTryOps();
}
