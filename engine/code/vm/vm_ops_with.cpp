// pushenv and popenv: with-blocks. The targets are collected once when the
// block starts; the record lives on the value stack as plain words (no
// allocation outlives the instruction), top first:
//   int k, k pending targets (next first), saved other, saved self.
#include <cstdint>
#include <vector>

#include "engine/code/bytecode.h"
#include "engine/code/calling.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/code/vm/vm_ops_call.h"
#include "engine/value/value.h"


namespace {

// Runs a block of script once per target by keeping the loop state in the frame. PushEnv switches
// self to the first target and stacks the rest; each PopEnv then either takes the next target and
// branches back, or restores the saved self and other. Both must agree on the record's order and
// item types, and the block's body must leave the stack as it found it, since PopEnv expects the
// count on top.
constexpr uint32_t kStructForm = 1u << 23;
constexpr uint32_t kLeaveEarly = 0xF0;
constexpr int32_t kTargetGlobal = -5;
constexpr int32_t kTargetLocal = -7;
constexpr int32_t kTargetFromStack = -9;

void PushPointer(VMExecFrame* frame, ZMObjectBase* object) {
    VMItem item;
    item.type = VM_TYPE_LONG;
    item.l = int64_t(reinterpret_cast<intptr_t>(object));
    frame->stack.Push(item);
}

// Only the item's type is checked, so a long that is not one of PushPointer's would be taken as an
// object pointer.
bool PopPointer(VMExecFrame* frame, ZMObjectBase** object) {
    VMItem item;
    if (!VM_PopTyped(frame, VM_TYPE_LONG, &item)) return false;
    *object = reinterpret_cast<ZMObjectBase*>(intptr_t(item.l));
    return true;
}

void PushCount(VMExecFrame* frame, int32_t count) {
    VMItem item;
    item.type = VM_TYPE_INT;
    item.i = count;
    frame->stack.Push(item);
}

// The target value of a pushenv; false when the run was stopped.
bool PopTarget(uint32_t word, VMExecFrame* frame, RValue* target) {
    VMItem item;
    // With this bit set the target itself is on top; otherwise an int is, holding a code or a
    // plain number.
    if ((word & kStructForm) != 0) {
        if (!VM_PopTyped(frame, VM_TYPE_VARIABLE, &item)) return false;
        if (RValue_Kind(&item.v) != VALUE_OBJECT || item.v.obj == nullptr) {
            // Released before the report because VM_Error may leave by throwing, and VMItem has no
            // destructor to do it.
            VMItem_Release(&item);
            VM_Error(frame, "FOo");
            return false;
        }
        *target = item.v;
        return true;
    }
    if (!VM_PopTyped(frame, VM_TYPE_INT, &item)) return false;
    const int32_t code = item.i;
    if (code == kTargetGlobal) {
        VM_Error(frame, "Cannot use global in with statement");
        return false;
    }
    if (code == kTargetLocal) {
        VM_Error(frame, "Cannot use local in with statement");
        return false;
    }
    // The real target lies under the code as a variable; its ownership passes to the caller.
    if (code == kTargetFromStack) {
        VMItem value;
        if (!VM_PopTyped(frame, VM_TYPE_VARIABLE, &value)) return false;
        *target = value.v;
        return true;
    }
    // Any other code goes on as a number, so 5 becomes the real 5.0 for With_Begin to resolve.
    RValue_InitReal(target, code);
    return true;
}

bool PushEnv(uint32_t word, VMExecFrame* frame) {
    RValue target;
    RValue_InitUndefined(&target);
    if (!PopTarget(word, frame, &target)) return false;
    WithState state{};
    ZMObjectBase* self = frame->state->self;
    ZMObjectBase* other = frame->state->other;
    int32_t count = 0;
    try {
        count = With_Begin(&state, &self, &other, &target);
    } catch (...) {
        // RValue is freed by hand here, so a throw must not skip it.
        RValue_FreeIfNeeded(&target);
        throw;
    }
    RValue_FreeIfNeeded(&target);
    PushPointer(frame, state.savedSelf);
    PushPointer(frame, state.savedOther);
    if (count <= 0) {
        // Nothing to visit: straight to the closing popenv.
        ZMObjectBase* restoredSelf = nullptr;
        ZMObjectBase* restoredOther = nullptr;
        // The restored values are dropped, since frame state was never switched; popenv still
        // unwinds the record.
        With_End(&state, &restoredSelf, &restoredOther);
        PushCount(frame, 0);
        // The distance counts from this instruction's own offset: at 40 with 24 bytes, execution
        // goes on at 64.
        frame->state->pc = uint32_t(int64_t(frame->state->instruction) + VM_BranchBytes(word));
        return true;
    }
    std::vector<ZMObjectBase*> pending;
    ZMObjectBase* next = nullptr;
    while (With_Next(&state, &next)) pending.push_back(next);
    ZMObjectBase* unusedSelf = nullptr;
    ZMObjectBase* unusedOther = nullptr;
    With_End(&state, &unusedSelf, &unusedOther);
    // Pushed backwards so the next target ends on top: for A, B, C, self becomes A and the stack
    // gets C, B, then 2.
    for (size_t i = pending.size(); i-- > 0;) PushPointer(frame, pending[i]);
    PushCount(frame, int32_t(pending.size()));
    frame->state->self = self;
    frame->state->other = other;
    return true;
}

bool PopEnv(uint32_t word, VMExecFrame* frame) {
    VMItem count;
    if (!VM_PopTyped(frame, VM_TYPE_INT, &count)) return false;
    if (count.i < 0) {
        VM_Error(frame, "popenv :: damaged with-record at offset %u in %s", frame->state->instruction,
                 frame->state->scriptName);
        return false;
    }
    const bool leave = ((word >> 16) & 0xFF) == kLeaveEarly;
    // With 2 pending, B is popped, 1 is pushed back and the body repeats; other stays unchanged
    // between targets.
    if (!leave && count.i > 0) {
        ZMObjectBase* next = nullptr;
        if (!PopPointer(frame, &next)) return false;
        PushCount(frame, count.i - 1);
        frame->state->self = next;
        frame->state->pc = uint32_t(int64_t(frame->state->instruction) + VM_BranchBytes(word));
        return true;
    }
    // An early exit discards the unvisited targets to reach the saved pair beneath them.
    for (int32_t i = 0; i < count.i; ++i) {
        ZMObjectBase* dropped = nullptr;
        if (!PopPointer(frame, &dropped)) return false;
    }
    ZMObjectBase* other = nullptr;
    ZMObjectBase* self = nullptr;
    if (!PopPointer(frame, &other) || !PopPointer(frame, &self)) return false;
    frame->state->self = self;
    frame->state->other = other;
    return true;
}

}  // namespace

bool VM_DoEnvironment(uint32_t word, const uint8_t* /*operand*/, VMExecFrame* frame) {
    if (VM_Opcode(word) == VM_OP_PUSHENV) return PushEnv(word, frame);
    return PopEnv(word, frame);
}
