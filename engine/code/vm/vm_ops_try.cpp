// try / catch / finally of interpreted code and the handler search of thrown
// values.
//
// "@@try_hook@@" (catch offset, finally offset) opens a try record in the
// running frame, noting the stack depth, self, other and the collector
// context depth; "@@try_unhook@@" closes the innermost one. A negative offset
// means none. Thrown values and runtime errors travel as ZMTSKException; each
// frame's run loop hands what reaches it to VM_EnterTryHandler, and what no
// frame takes leaves the interpreter to the engine's catch points.
//
// Taking a catch target spends the record's catch (a throw inside the catch
// code goes to the finally code, or further out); taking a finally target
// removes the record, and "@@finish_finally@@" then passes the still pending
// value on.
#include <cstring>
#include <string>

#include "engine/code/bytecode.h"
#include "engine/code/exception.h"
#include "engine/code/function_table.h"
#include "engine/code/internal_builtins.h"
#include "engine/code/method.h"
#include "engine/code/script_value.h"
#include "engine/code/vm/vm_buffer.h"
#include "engine/code/vm/vm_frames.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/core/error.h"
#include "engine/value/convert.h"
#include "engine/value/gc.h"
#include "engine/value/js_call.h"
#include "engine/value/js_convert.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "engine/value/runner_provider.h"

namespace {

constexpr int32_t kNoTarget = -1;

// A handler target: an instruction start of the frame's code or its end.
bool ValidTarget(const VMExecFrame* frame, int32_t offset) {
    if (offset == kNoTarget) return true;
    if (offset < 0 || uint32_t(offset) > frame->state->codeSize) return false;
    if (uint32_t(offset) == frame->state->codeSize) return true;
    return frame->state->buffer != nullptr && frame->state->buffer->InstructionAt(uint32_t(offset)) >= 0;
}

int32_t TargetArgument(const RValue* args, int argc, int i) {
    if (i >= argc) return kNoTarget;
    const uint32_t kind = RValue_Kind(&args[i]);
    if (kind == VALUE_UNDEFINED || kind == VALUE_UNSET) return kNoTarget;
    const int32_t offset = RValue_ToInt32(&args[i]);
    return offset < 0 ? kNoTarget : offset;
}

void PopRecord(VMExecFrame* frame) {
    VMTryRecord* record = frame->state->tryHead;
    if (record == nullptr) return;
    frame->state->tryHead = record->outer;
    delete record;
}

bool IsExceptionStruct(const RValue* v) {
    return RValue_Kind(v) == VALUE_OBJECT && v->obj != nullptr && v->obj->m_class != nullptr &&
           std::strcmp(v->obj->m_class, "ZMTSKException") == 0;
}

std::string TextOf(const RValue* v) {
    CValue text;
    RValue_InitUnset(text.raw());
    JS_ToString(text.raw(), v);
    if (text.kind() != VALUE_STRING) return "";
    return text.text();
}

// The handler search of a pending thrown value ("@@throw@@", a reference
// error, "@@finish_finally@@"). With a try block open in some frame, the
// value travels as a script exception to the run loops, which place it.
// Otherwise nothing can catch it here: the pending state is cleared and an
// exception struct goes on to the engine's catch points, any other value is
// reported by its text.
void FindHandler() {
    if (!JS_ExceptionPending()) return;
    if (VM_HasTryHandler()) throw ZMTSKException(*JS_PendingException());
    CValue value = CValue::Copy(*JS_PendingException());
    JS_ClearException();
    if (IsExceptionStruct(value.raw())) throw ZMTSKException(std::move(value));
    const std::string text = TextOf(value.raw());
    if (text.empty()) return;
    if (value.isObject() && value.raw()->obj != nullptr) {
        RValue callstack;
        RValue_InitUnset(&callstack);
        JS_GetProperty(value.raw()->obj, &callstack, "callstack");
        if (RValue_Kind(&callstack) != VALUE_UNSET) {
            const std::string frames = TextOf(&callstack);
            ReportError("Unable to find a handler for exception %s\n%s\n", text.c_str(), frames.c_str());
            return;
        }
    }
    ReportError("Unable to find a handler for exception %s\n", text.c_str());
}

// Makes `value` the pending exception without starting another search.
void SetPending(const RValue& value) {
    if (JS_ExceptionPending() && JS_PendingException()->kind == value.kind &&
        JS_PendingException()->v64 == value.v64)
        return;
    JS_SetPendingException(&value);
}

bool Usable(const VMTryRecord* record) { return VM_TryRecordUsable(record); }

}  // namespace

bool VM_EnterTryHandler(VMExecFrame* frame, const RValue& value) {
    // A builtin that threw left its arguments to the stack, which is cut back below.
    frame->builtinArgsOnStack = 0;
    // Records whose targets are spent are dropped on the way out, and calls
    // without a usable record are left without a result.
    for (;;) {
        while (frame->state->tryHead != nullptr && !Usable(frame->state->tryHead)) PopRecord(frame);
        if (frame->state->tryHead != nullptr || VM_OpenCalls(frame) == 0) break;
        VM_AbandonCall(frame);
    }
    VMTryRecord* record = frame->state->tryHead;
    if (record == nullptr) return false;
    if (frame->stack.Depth() < record->stackDepth) {
        // The code took items that were there before its try block began.
        PopRecord(frame);
        VM_Error(frame, "try :: stack underflow across the try block in %s at offset %u", frame->state->scriptName,
                 frame->state->instruction);
        return true;
    }
    SetPending(value);
    VMItem item;
    while (frame->stack.Depth() > record->stackDepth && frame->stack.Pop(&item)) VMItem_Release(&item);
    frame->state->self = record->self;
    frame->state->other = record->other;
    const int32_t extra = GC_ContextDepth() - record->contextDepth;
    if (extra > 0) GC_PopContext(extra);
    ArrayOwner_Set(int64_t(reinterpret_cast<intptr_t>(frame->state->self)));
    if (record->catchOffset >= 0) {
        frame->state->pc = uint32_t(record->catchOffset);
        record->catchOffset = kNoTarget;
        record->entered = true;
    } else {
        frame->state->pc = uint32_t(record->finallyOffset);
        PopRecord(frame);
    }
    frame->failed = false;
    VMItem thrown;
    thrown.type = VM_TYPE_VARIABLE;
    RValue_CopyConstruct(&thrown.v, &value);
    frame->stack.Push(thrown);
    return true;
}

BUILTIN(VM_TryHook) {
    VMExecFrame* frame = VM_CurrentFrame();
    if (frame == nullptr) return;
    const int32_t catchOffset = TargetArgument(args, argc, 0);
    const int32_t finallyOffset = TargetArgument(args, argc, 1);
    if (!ValidTarget(frame, catchOffset) || !ValidTarget(frame, finallyOffset)) {
        ReportError("try :: handler outside the code of %s (catch %d, finally %d)", frame->state->scriptName,
                    catchOffset, finallyOffset);
        return;
    }
    auto* record = new VMTryRecord;
    record->outer = frame->state->tryHead;
    record->catchOffset = catchOffset;
    record->finallyOffset = finallyOffset;
    record->stackDepth = uint32_t(frame->stack.Depth() - frame->builtinArgsOnStack);
    record->self = frame->state->self;
    record->other = frame->state->other;
    record->contextDepth = GC_ContextDepth();
    frame->state->tryHead = record;
}

BUILTIN(VM_TryUnhook) {
    if (VMExecFrame* frame = VM_CurrentFrame()) PopRecord(frame);
}

namespace {

// The runner as the value layer reaches it: the handler search, the thrown
// error objects, the collector's method calls and the method prototype.
class CInterpreterRunnerProvider final : public IRunnerProvider {
public:
    void FindExceptionHandler() override { FindHandler(); }
    ZMObjectBase* CreateError(const char* name, const char* message) override {
        return Error_CreateThrown(name, message);
    }
    bool CallMethodSelf(RValue* method, ZMObjectBase* self) override {
        CValue result;
        Method_CallValueSelf(self, result.raw(), method, 0, nullptr);
        return true;
    }
    ZMObjectBase* MethodPrototype() override { return Method_GetPrototype(); }
};

CInterpreterRunnerProvider g_runnerProvider;

}  // namespace

void VM_InstallTryOps() {
    Runner_SetProvider(&g_runnerProvider);
}
