// Frame state beyond the value stack: locals, the running code object and its
// statics, try records and the nesting guard.
#include "engine/code/vm/vm_frames.h"

#include <cstring>
#include <vector>

#include "engine/code/bytecode.h"
#include "engine/code/code.h"
#include "engine/code/code_state.h"
#include "engine/code/function_table.h"
#include "engine/code/vm/vm_buffer.h"
#include "engine/code/vm/vm_call_records.h"
#include "engine/code/vm/vm_fast.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/code/vm/vm_kept_locals.h"
#include "engine/memory/memory_manager.h"
#include "engine/memory/profiler_hooks.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"

// Reads as "Locals". The bytes after its end make it a constant no text
// literal equals, so no compiler folds the literal "Locals" of the locals
// objects the collector tracks into it: its address alone marks a kept object.
const char VM_KEPT_LOCALS_CLASS[] = "Locals\0kept";

namespace {

// The runs open now, and the calls open (in any frame) that opened a
// profiler marker.
int32_t& NestedRuns() { return Code_State().vm.nestedRuns; }
int32_t& ProfiledCalls() { return Code_State().vm.profiledCalls; }

void FreeTryRecords(VMTryRecord* head) {
    while (head != nullptr) {
        VMTryRecord* outerRecord = head->outer;
        delete head;
        head = outerRecord;
    }
}

// ---- locals objects kept for reuse (engine/code/vm/vm_kept_locals.h) ---------------------
// A locals object left to the collector is a tracked one
// (VM_FrameLocalsForCollector); past VM_MAX_KEPT_LOCALS frames make tracked
// ones as before.
bool IsKeptLocals(const ZMObjectBase* locals) { return locals->m_class == VM_KEPT_LOCALS_CLASS; }

// A kept locals object with room for `count` direct slots (all unset), or
// null when VM_MAX_KEPT_LOCALS are in use.
ZMObjectBase* TakeKeptLocals(uint32_t count) {
    VMKeptLocals& pool = Code_State().vm.keptLocals;
    ZMObjectBase* locals;
    if (pool.idleCount > 0) {
        locals = pool.idle[--pool.idleCount];
    } else {
        if (pool.made >= VM_MAX_KEPT_LOCALS) return nullptr;
        ++pool.made;
        locals = new ZMObjectBase(0u, VALUE_UNSET);
        locals->m_capacity = 0;
        locals->m_class = VM_KEPT_LOCALS_CLASS;
    }
    if (count > locals->m_capacity) {
        // (A block of at least eight slots' room, two cache lines, apart
        // from the interpreter's other small blocks.)
        const uint32_t room = count < 8 ? 8 : count;
        locals->m_yyvars = static_cast<RValue*>(
            MemoryManager::Realloc(locals->m_yyvars, sizeof(RValue) * room, VANTOR_HERE));
        for (uint32_t i = locals->m_capacity; i < count; ++i) RValue_InitUnset(&locals->m_yyvars[i]);
        locals->m_capacity = count;
    }
    locals->m_nvars = count;
    return locals;
}

// Gives a kept locals object back: its slots released and unset. One that
// grew beyond its direct slots (a variable map) or gained weak references or
// a slot block is deleted instead.
void GiveBackKeptLocals(ZMObjectBase* locals) {
    VMKeptLocals& pool = Code_State().vm.keptLocals;
    if (locals->m_yyvarsMap != nullptr || locals->m_numWeakRefs != 0 || locals->m_slotBlock != nullptr ||
        pool.idleCount >= VM_MAX_KEPT_LOCALS) {
        --pool.made;
        locals->FreeVars(false, nullptr);
        delete locals;
        return;
    }
    RValue* const slots = locals->m_yyvars;
    for (uint32_t i = 0, n = locals->m_capacity; i < n; ++i) {
        RValue_FreeIfNeeded(&slots[i]);
        RValue_InitUnset(&slots[i]);
    }
    locals->m_prototype = nullptr;
    pool.idle[pool.idleCount++] = locals;
}

void FreeLocals(ZMObjectBase* locals, bool borrowed) {
    if (locals == nullptr || borrowed) return;
    if (IsKeptLocals(locals)) GiveBackKeptLocals(locals);
    else ZMObjectBase::Recycle(locals, false);
}

// The value of a returned item.
RValue ItemValue(VMItem* item) {
    RValue value;
    switch (item->type) {
        case VM_TYPE_DOUBLE: RValue_InitReal(&value, item->d); break;
        case VM_TYPE_FLOAT: RValue_InitReal(&value, double(item->f)); break;
        case VM_TYPE_INT: RValue_InitReal(&value, double(item->i)); break;
        case VM_TYPE_LONG: RValue_InitInt64(&value, item->l); break;
        case VM_TYPE_BOOL: RValue_InitBool(&value, uint8_t(item->i != 0)); break;
        case VM_TYPE_STRING:
            if (item->s == nullptr) {
                RValue_InitUndefined(&value);
            } else {
                value.str = item->s;  // the item's reference moves into the value
                value.flags = 0;
                value.kind = VALUE_STRING;
                item->s = nullptr;
            }
            break;
        case VM_TYPE_VARIABLE:
            value = item->v;
            RValue_InitUndefined(&item->v);
            break;
        default: RValue_InitUndefined(&value); break;
    }
    return value;
}

// Leaves the innermost call, closing the profiler marker it opened.
void LeaveCall(VMExecFrame* frame) {
    VMCallRecord* record = frame->calls->top;
    if (record->profiled) {
        record->profiled = false;
        if (--ProfiledCalls() == 0) VM_HoldFastForm(false);
        Profiler_EndActive();
    }
    VM_LeaveCallRecord(frame);
}

// After leaving the constructor's call `left` (its place in the chain is the
// frame's depth and one), the records past the depth limit given back: the
// chain keeps no more records than the limit (VM_OpenQuickCallRecord).
void DropRecordsPastLimit(VMExecFrame* frame, VMCallRecord* left) {
    if (frame->callRecords <= frame->callDepthLimit) [[likely]] return;
    VMCallRecord* last = left;
    for (int32_t at = frame->nestedDepth + 1; at < frame->callDepthLimit && last->inner != nullptr; ++at)
        last = last->inner;
    for (VMCallRecord* record = last->inner; record != nullptr;) {
        VMCallRecord* next = record->inner;
        delete record;
        record = next;
    }
    last->inner = nullptr;
    frame->callRecords = frame->callDepthLimit;
}

// The struct of the constructor just left (VMExecFrame::constructedResult)
// as a value, taken from the frame.
RValue TakeConstructed(VMExecFrame* frame) {
    RValue made;
    made.obj = frame->constructedResult;
    made.flags = 0;
    made.kind = VALUE_OBJECT;
    frame->constructedResult = nullptr;
    return made;
}

// Pushes the struct of the constructor just left.
void PushConstructed(VMExecFrame* frame) { frame->stack.PushVariable(TakeConstructed(frame)); }

// After the push of a call's result: the struct of a constructor takes its place.
void ReplaceResultWhenConstructed(VMExecFrame* frame) {
    if (frame->constructedResult == nullptr) [[likely]] return;
    if (frame->stack.TopVariable() != nullptr) {
        // (The usual case: the result pushed as a variable.)
        frame->stack.ReplaceTopVariableReleasing(TakeConstructed(frame));
        return;
    }
    VMItem result;
    if (frame->stack.Pop(&result)) VMItem_Release(&result);
    PushConstructed(frame);
}

}  // namespace

int32_t VM_ProfiledCallsOpen() { return ProfiledCalls(); }

void VM_LeaveConstructor(VMExecFrame* frame, VMCallRecord* record) {
    // (The collector's contexts past the constructor's own given back.)
    static std::vector<ZMObjectBase*>& contexts = GC_ContextStack();
    const size_t depth = size_t(record->constructedContextDepth);
    if (contexts.size() > depth) contexts.resize(depth);
    --NestedRuns();
    --frame->openConstructors;
    Function_CallState().currentBuiltin = record->constructedPreviousBuiltin;
    frame->constructedResult = record->constructed;
    record->constructed = nullptr;
    frame->callDepthLimit = record->constructedDepthLimit;
    DropRecordsPastLimit(frame, record);
}

void VM_TakeConstructedResult(VMExecFrame* frame) { ReplaceResultWhenConstructed(frame); }

void VM_LeaveStoppedConstructor(VMExecFrame* frame) {
    frame->stoppedInConstructor = false;
    frame->failed = false;
    // The calls the constructor made, then its own; its "new" gives the
    // struct as made so far and the caller goes on.
    while (frame->callStack.top != nullptr && frame->callStack.top->constructed == nullptr) LeaveCall(frame);
    if (frame->callStack.top == nullptr) return;
    LeaveCall(frame);
    PushConstructed(frame);
}

VMCallStack::~VMCallStack() {
    for (VMCallRecord* record = first; record != nullptr;) {
        VMCallRecord* next = record->inner;
        delete record;
        record = next;
    }
}

VMCallRecord* VM_OpenNewCallRecord(VMExecFrame* frame) {
    VMCallStack& calls = frame->callStack;
    VMCallRecord* record = new VMCallRecord;
    // Only called when the chain has no record past the innermost open call.
    VMCallRecord** link = calls.top != nullptr ? &calls.top->inner : &calls.first;
    record->outer = calls.top;
    record->caller = calls.top != nullptr ? &calls.top->state : &frame->base;
    *link = record;
    ++frame->callRecords;
    calls.top = record;
    return record;
}

void VM_ReleaseCallLeftovers(VMExecFrame* frame) {
    VMCallState* const state = frame->state;
    // (Each part only when there is one: a call with locals mostly leaves
    // nothing else.)
    if (state->tryHead != nullptr) [[unlikely]] {
        FreeTryRecords(state->tryHead);
        state->tryHead = nullptr;
    }
    if (ZMObjectBase* const locals = state->locals) {
        state->locals = nullptr;
        if (state->localsBorrowed || !VM_GiveBackKeptLocalsQuick(locals)) FreeLocals(locals, state->localsBorrowed);
    }
    VMStack& stack = frame->stack;
    const size_t base = VM_CalleeStackBase(frame);
    if (stack.Depth() > base) [[unlikely]] {
        VMItem item;
        while (stack.Depth() > base && stack.Pop(&item)) VMItem_Release(&item);
    }
}

VMExecFrame::~VMExecFrame() {
    // Open calls (an error or an exception ended the run inside them).
    while (callStack.top != nullptr) LeaveCall(this);
    FreeTryRecords(base.tryHead);
    base.tryHead = nullptr;
    FreeLocals(base.locals, base.localsBorrowed);
    base.locals = nullptr;
}

bool VM_EnterCall(VMExecFrame* frame, VMBuffer* callee, std::vector<RValue>* args, CCode* code) {
    const bool entered = VM_EnterCallValues(frame, callee, args->data(), args->size(), code);
    args->clear();
    return entered;
}

bool VM_EnterCallValues(VMExecFrame* frame, VMBuffer* callee, RValue* args, size_t count, CCode* code) {
    if (frame->nestedDepth >= frame->callDepthLimit) {
        for (size_t i = 0; i < count; ++i) RValue_FreeIfNeeded(&args[i]);
        VM_Error(frame, "Stack overflow: scripts nested deeper than %d calls", VM_MAX_NESTED_CALLS);
        return false;
    }
    VMCallRecord* record = VM_OpenCallRecord(frame);
    VM_SaveCaller(record, frame);
    record->callerBuffer = frame->state->buffer;
    record->resume = nullptr;
    record->resumeOps = nullptr;
    // The values move bytewise, padded with undefined up to the declared count.
    const size_t total = count < callee->ArgCount() ? size_t(callee->ArgCount()) : count;
    RValue* own = record->ArgumentRoom(total);
    for (size_t i = 0; i < count; ++i) own[i] = args[i];
    for (size_t i = count; i < total; ++i) RValue_InitUndefined(&own[i]);
    VM_SwitchToCallee(frame, record, uint32_t(total), callee, code, callee->Name(), callee->EntryOffset(), callee->m_pCode,
                      callee->m_size);
    // While profiling, the call is marked as a run of its code object.
    record->profiled = Profiler_Active();
    if (record->profiled) {
        if (ProfiledCalls()++ == 0) VM_HoldFastForm(true);
        Profiler_BeginActive(kProfileKindCode, code != nullptr ? code->m_codeIndex : -1);
    }
    return true;
}

bool VM_ReturnFromCall(VMExecFrame* frame, VMReturnKind kind) {
    if (frame->calls == nullptr || frame->calls->top == nullptr) return true;
    RValue result;
    if (kind == VMReturnKind::Value) {
        const size_t base = VM_CalleeStackBase(frame);
        if (frame->stack.Depth() > base && frame->stack.PeekVariable(&result)) {
            // The usual case: a variable on top moves into the result.
            frame->stack.DropTop();
            LeaveCall(frame);
            frame->stack.PushVariable(result);
            ReplaceResultWhenConstructed(frame);
            return true;
        }
        VMItem item;
        if (frame->stack.Depth() <= base || !frame->stack.Pop(&item)) {
            VM_Error(frame, "Stack underflow at offset %u in %s", frame->state->instruction, frame->state->scriptName);
            return false;
        }
        result = ItemValue(&item);
        VMItem_Release(&item);
    } else if (kind == VMReturnKind::Exit) {
        RValue_InitUndefined(&result);
    } else {
        RValue_InitReal(&result, 0.0);
    }
    LeaveCall(frame);
    frame->stack.PushVariable(result);
    ReplaceResultWhenConstructed(frame);
    return true;
}

int32_t VM_OpenCalls(const VMExecFrame* frame) {
    return frame->calls != nullptr && frame->calls->top != nullptr ? frame->nestedDepth : 0;
}

void VM_AbandonCall(VMExecFrame* frame) {
    if (frame->calls != nullptr && frame->calls->top != nullptr) LeaveCall(frame);
    frame->constructedResult = nullptr;  // (no result: an exception passes through)
}

ZMObjectBase* VM_CreateLocals(const VMBuffer* buffer) {
    const uint32_t count = buffer != nullptr ? buffer->m_localsCount : 0;
    ZMObjectBase* locals = ZMObjectBase_Alloc(count, VALUE_UNSET, OBJECT_KIND_STRUCT, true);
    locals->m_class = "Locals";
    locals->m_prototype = nullptr;
    return locals;
}

ZMObjectBase* VM_FrameLocals(VMExecFrame* frame) { return VM_FrameLocalsOf(frame, frame->state->buffer); }

ZMObjectBase* VM_FrameLocalsOf(VMExecFrame* frame, const VMBuffer* buffer) {
    if (frame->state->locals != nullptr) return frame->state->locals;
    ZMObjectBase* locals = nullptr;
    if (buffer != nullptr) {
        locals = VM_TakeKeptLocalsQuick(buffer->m_localsCount);
        if (locals == nullptr) locals = TakeKeptLocals(buffer->m_localsCount);
    }
    if (locals == nullptr) locals = VM_CreateLocals(buffer);
    frame->state->locals = locals;
    frame->state->localsBorrowed = false;
    return locals;
}

ZMObjectBase* VM_FrameLocalsForCollector(VMExecFrame* frame) {
    ZMObjectBase* locals = frame->state->locals;
    if (locals != nullptr && !IsKeptLocals(locals)) {
        frame->state->localsBorrowed = true;
        return locals;
    }
    ZMObjectBase* tracked = VM_CreateLocals(frame->state->buffer);
    if (locals != nullptr) {
        // The values move over (each through the write barrier), the kept object goes back empty.
        for (uint32_t i = 0; i < locals->m_capacity; ++i) {
            RValue* from = &locals->m_yyvars[i];
            if (RValue_Kind(from) == VALUE_UNSET) continue;
            RValue* to = tracked->GetOrCreateVar(int32_t(i));
            RValue_FreeIfNeeded(to);
            *to = *from;
            RValue_InitUnset(from);
            const uint32_t kind = RValue_Kind(to);
            if (kind == VALUE_OBJECT && to->obj != nullptr) GC_WriteBarrier(tracked, to->obj);
            if (kind == VALUE_ARRAY && to->arr != nullptr) GC_WriteBarrier(tracked, to->arr->m_wrapper);
        }
        tracked->m_prototype = locals->m_prototype;
        if (tracked->m_prototype != nullptr) GC_WriteBarrier(tracked, tracked->m_prototype);
        FreeLocals(locals, false);
    }
    frame->state->locals = tracked;
    frame->state->localsBorrowed = true;
    return tracked;
}

void VM_FrameBorrowLocals(VMExecFrame* frame, ZMObjectBase* locals) {
    FreeLocals(frame->state->locals, frame->state->localsBorrowed);
    frame->state->locals = locals;
    frame->state->localsBorrowed = true;
}

uint32_t VM_KeptLocalsInUse() {
    const VMKeptLocals& pool = Code_State().vm.keptLocals;
    return pool.made - pool.idleCount;
}

void VM_FreeIdleKeptLocals() {
    VMKeptLocals& pool = Code_State().vm.keptLocals;
    while (pool.idleCount > 0) {
        ZMObjectBase* const locals = pool.idle[--pool.idleCount];
        pool.idle[pool.idleCount] = nullptr;
        --pool.made;
        locals->FreeVars(false, nullptr);
        delete locals;
    }
}

const char* VM_FrameLocalName(const VMExecFrame* frame, int32_t id) {
    const int32_t count = Code_GetLocalsCount();
    for (int32_t i = 0; i < count; ++i) {
        const CCodeLocals* locals = Code_GetLocals(i);
        if (locals == nullptr || locals->codeName == nullptr ||
            std::strcmp(locals->codeName, frame->state->scriptName) != 0)
            continue;
        if (locals->localNames == nullptr) break;
        if (id >= 0 && id < locals->localCount && locals->localNames[id] != nullptr) return locals->localNames[id];
        // Linked local ids are variable ids: the name the id was linked under,
        // when the record lists it among this code's locals.
        const char* linked = Variable_GetName(nullptr, id);
        if (linked == nullptr) break;
        for (int32_t k = 0; k < locals->localCount; ++k)
            if (locals->localNames[k] != nullptr && std::strcmp(locals->localNames[k], linked) == 0)
                return locals->localNames[k];
        break;
    }
    return "<unknown>";
}

CCode* VM_FrameCode(VMExecFrame* frame) {
    if (!frame->state->codeResolved) {
        frame->state->codeResolved = true;
        for (CCode* code = Code_ListHead(); code != nullptr && frame->state->buffer != nullptr; code = code->m_pNext) {
            if (code->m_pVM == frame->state->buffer) {
                frame->state->codeObject = code;
                break;
            }
        }
    }
    return frame->state->codeObject;
}

ZMObjectBase* VM_FrameStatics(VMExecFrame* frame) {
    CCode* code = VM_FrameCode(frame);
    if (code == nullptr) return nullptr;
    if (code->m_statics == nullptr) code->m_statics = Function_CreateStatics();
    return code->m_statics;
}

VMNestingGuard::VMNestingGuard() : m_exceeded(++NestedRuns() > VM_MAX_NESTED_RUNS) {}
VMNestingGuard::~VMNestingGuard() { --NestedRuns(); }
int32_t VM_NestedRuns() { return NestedRuns(); }

bool VM_TryRecordUsable(const VMTryRecord* record) {
    return record->catchOffset >= 0 || record->finallyOffset >= 0;
}

bool VM_HasTryHandler() {
    auto usable = [](const VMTryRecord* head) {
        for (const VMTryRecord* record = head; record != nullptr; record = record->outer)
            if (VM_TryRecordUsable(record)) return true;
        return false;
    };
    for (const VMExecFrame* frame = VM_CurrentFrame(); frame != nullptr; frame = frame->outer) {
        if (usable(frame->state->tryHead)) return true;
        // The try records of the callers within the frame.
        if (frame->calls == nullptr) continue;
        for (const VMCallRecord* record = frame->calls->top; record != nullptr; record = record->outer)
            if (usable(record->caller->tryHead)) return true;
    }
    return false;
}
