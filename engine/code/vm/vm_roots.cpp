// The interpreter's roots for a collection at a safe point: what every
// running frame holds outside the collector's objects (its value stack, self
// and other, its locals object, its arguments, the states and arguments its
// open call records keep, its try records) and the pending exception.
#include "engine/code/vm/vm_roots.h"

#include "engine/code/vm/vm_call_records.h"
#include "engine/code/vm/vm_frames.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/value/gc.h"
#include "engine/value/js_call.h"

namespace {

void MarkState(const VMCallState& state) {
    GC_MarkRootObject(state.self);
    GC_MarkRootObject(state.other);
    GC_MarkRootObject(state.locals);
    if (state.args != nullptr)
        for (int32_t i = 0; i < state.argCount; ++i) GC_MarkRootValue(&state.args[i]);
}

void MarkFrame(const VMExecFrame& frame) {
    MarkState(*frame.state);
    frame.stack.ForEachVariable([](const RValue& v) { GC_MarkRootValue(&v); });
    for (const VMTryRecord* t = frame.state->tryHead; t != nullptr; t = t->outer) {
        GC_MarkRootObject(t->self);
        GC_MarkRootObject(t->other);
    }
    if (frame.calls == nullptr) return;
    for (const VMCallRecord* r = frame.calls->top; r != nullptr; r = r->outer) {
        MarkState(*r->caller);
        for (const VMTryRecord* t = r->caller->tryHead; t != nullptr; t = t->outer) {
            GC_MarkRootObject(t->self);
            GC_MarkRootObject(t->other);
        }
    }
}

}  // namespace

void VM_MarkRoots() {
    for (const VMExecFrame* frame = VM_CurrentFrame(); frame != nullptr; frame = frame->outer) MarkFrame(*frame);
    if (JS_ExceptionPending()) GC_MarkRootValue(JS_PendingException());
}

void VM_RegisterRoots() {
    static const bool registered = (GC_AddRootScanner(&VM_MarkRoots), true);
    (void)registered;
}
