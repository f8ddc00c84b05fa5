// The debugger's view of the interpreter's frames: self and other
// references, locals lists and the call stack from the current frame
// outward, each position as a code handle and an instruction offset.
#include "engine/code/code.h"
#include "engine/code/vm/vm_call_records.h"
#include "engine/code/vm/vm_frames.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/debug/debug_internal.h"
#include "engine/debug/debug_variables.h"
#include "engine/value/instance.h"
#include "engine/value/object_base.h"

namespace {
constexpr int32_t kMaxRecordsPerFrame = 100;

// The code object a frame state runs, looked up without changing the state.
const CCode* CodeOf(const VMCallState& state) {
    if (state.codeResolved) return state.codeObject;
    if (state.buffer == nullptr) return nullptr;
    for (const CCode* code = Code_ListHead(); code != nullptr; code = code->m_pNext) {
        if (code->m_pVM == state.buffer) return code;
    }
    return nullptr;
}

void WriteArguments(CDebugWriter& out, const RValue* args, int32_t count) {
    if (args == nullptr || count < 0) count = 0;
    out.U32(static_cast<uint32_t>(count));
    for (int32_t i = 0; i < count; ++i) Debug_WriteValue(out, &args[i]);
}

// One call-stack entry: position, self, other, arguments, locals.
void WriteEntry(CDebugWriter& out, const VMCallState& state) {
    const CCode* code = CodeOf(state);
    out.U64(Debug_CodeHandle(code != nullptr ? code->m_codeIndex : -1, 0));
    out.U32(state.instruction);
    Debug_WriteSelfOrOther(out, state.self);
    Debug_WriteSelfOrOther(out, state.other);
    WriteArguments(out, state.args, state.argCount);
    Debug_WriteLocals(out, state.locals, true);
}
}  // namespace

void Debug_WriteSelfOrOther(CDebugWriter& out, ZMObjectBase* obj) {
    if (obj != nullptr && obj->m_kind == OBJECT_KIND_INSTANCE) {
        out.U32(static_cast<uint32_t>(static_cast<CInstance*>(obj)->m_id));
        return;
    }
    out.U32(0xFFFFFFFFu);
    if (obj == nullptr) {
        out.U32(VALUE_UNSET);
        return;
    }
    RValue value;
    value.obj = obj;
    value.flags = 0;
    value.kind = VALUE_OBJECT;
    Debug_WriteValue(out, &value);
}

void Debug_WriteLocals(CDebugWriter& out, const ZMObjectBase* locals, bool on) {
    Debug_CountedList(out, on, [&] {
        uint32_t n = 0;
        Debug_ForEachOwnVariable(locals, [&](int32_t id, const RValue* value) {
            out.I32(id);
            Debug_WriteValue(out, value);
            ++n;
        });
        return n;
    });
}

// The current frame's arguments, then an entry for every outer frame and
// for every open call record of each frame (the callers of the code the
// frame runs), innermost first. The current frame's own position is in the
// paused state already.
void Debug_WriteCallStack(CDebugWriter& out, VMExecFrame* frame, bool on) {
    if (!on || frame == nullptr) {
        out.U32(0xFFFFFFFFu);
        return;
    }
    WriteArguments(out, frame->state->args, frame->state->argCount);
    const size_t at = out.Tell();
    out.U32(0);
    uint32_t entries = 0;
    for (VMExecFrame* f = frame; f != nullptr; f = f->outer) {
        if (f != frame) {
            WriteEntry(out, *f->state);
            ++entries;
        }
        const VMCallRecord* record = f->calls != nullptr ? f->calls->top : nullptr;
        const int32_t limit = f->nestedDepth < kMaxRecordsPerFrame ? f->nestedDepth : kMaxRecordsPerFrame;
        for (int32_t k = 0; k < limit && record != nullptr && record->caller->buffer != nullptr; ++k) {
            WriteEntry(out, *record->caller);
            ++entries;
            record = record->outer;
        }
    }
    out.PatchU32(at, entries);
}
