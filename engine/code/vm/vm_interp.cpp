#include "engine/code/vm/vm_interp.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/code/bytecode.h"
#include "engine/code/code.h"
#include "engine/code/code_state.h"
#include "engine/code/exception.h"
#include "engine/code/string_table_provider.h"
#include "engine/code/vm/vm_buffer.h"
#include "engine/code/vm/vm_debug.h"
#include "engine/code/vm/vm_debug_loop.h"
#include "engine/code/vm/vm_fast.h"
#include "engine/code/vm/vm_frames.h"
#include "engine/code/vm/vm_ops_call.h"
#include "engine/code/vm/vm_ops_variable.h"
#include "engine/code/vm/vm_roots.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/memory/profiler_hooks.h"
#include "engine/value/gc.h"

namespace {

// Links a frame as the current one for its lifetime.
class FrameLink {
public:
    explicit FrameLink(VMExecFrame* frame) : m_frame(frame) {
        VMExecFrame*& current = Code_State().vm.currentFrame;
        frame->outer = current;
        if (current != nullptr) current->inner = frame;
        current = frame;
    }
    ~FrameLink() {
        VMExecFrame*& current = Code_State().vm.currentFrame;
        current = m_frame->outer;
        if (current != nullptr) current->inner = nullptr;
    }
    FrameLink(const FrameLink&) = delete;
    FrameLink& operator=(const FrameLink&) = delete;

private:
    VMExecFrame* m_frame;
};

const char* TypeName(uint32_t type) {
    static const char* const names[16] = {"double", "float", "int", "long", "bool", "variable", "string", "debug string",
                                          "delete", "undefined", "?", "?", "?", "?", "?", "error"};
    return names[type & 0xF];
}

// Reads the constant operand of `push` into an item.
bool PushConstant(uint32_t word, const uint8_t* operand, VMExecFrame* frame) {
    VMItem item;
    item.type = VM_Type1(word);
    switch (item.type) {
        case VM_TYPE_DOUBLE: std::memcpy(&item.d, operand, 8); break;
        case VM_TYPE_LONG: std::memcpy(&item.l, operand, 8); break;
        case VM_TYPE_FLOAT: std::memcpy(&item.f, operand, 4); break;
        case VM_TYPE_INT: std::memcpy(&item.i, operand, 4); break;
        case VM_TYPE_BOOL: item.i = VM_ReadU32(operand) != 0 ? 1 : 0; break;
        case VM_TYPE_STRING: {
            const uint32_t index = VM_ReadU32(operand);
            const char* text = VM_StringText(index);
            if (text == nullptr) {
                VM_Error(frame, "push :: string %u is not in the string table", index);
                return false;
            }
            item.s = RefString::Create(text);
            break;
        }
        case VM_TYPE_DEBUG_STRING: {
            // Code the debugger supplies: a text of its own string table, or null.
            const char* text = VM_DebugStringText(VM_ReadU32(operand));
            item.type = VM_TYPE_STRING;
            item.s = text != nullptr ? RefString::Create(text) : nullptr;
            break;
        }
        default:
            VM_Error(frame, "push :: cannot push type %s", TypeName(item.type));
            return false;
    }
    frame->stack.Push(item);
    return true;
}

bool Branch(uint32_t word, VMExecFrame* frame) {
    const uint8_t op = VM_Opcode(word);
    if (op != VM_OP_B) {
        bool fast = false;
        if (frame->stack.PopTruth(&fast)) {
            if (fast != (op == VM_OP_BT)) return true;
            frame->state->pc = uint32_t(int64_t(frame->state->instruction) + VM_BranchBytes(word));
            return true;
        }
        VMItem cond;
        if (!frame->stack.Pop(&cond)) {
            VM_Error(frame, "%s :: stack underflow", op == VM_OP_BT ? "bt" : "bf");
            return false;
        }
        bool truth = false;
        switch (cond.type) {
            case VM_TYPE_BOOL: case VM_TYPE_INT: truth = cond.i != 0; break;
            default:
                VMItem_Release(&cond);
                VM_Error(frame, "%s :: condition of type %s", op == VM_OP_BT ? "bt" : "bf", TypeName(cond.type));
                return false;
        }
        if (truth != (op == VM_OP_BT)) return true;
    }
    frame->state->pc = uint32_t(int64_t(frame->state->instruction) + VM_BranchBytes(word));
    return true;
}

// Runs one instruction; false ends the loop.
bool Step(uint32_t word, const uint8_t* operand, VMExecFrame* frame, bool* finished) {
    const uint8_t op = VM_Opcode(word);
    switch (op) {
        case VM_OP_PUSH:
            if (VM_Type1(word) == VM_TYPE_VARIABLE) return VM_DoVariable(word, operand, frame);
            return PushConstant(word, operand, frame);
        case VM_OP_PUSHI: {
            VMItem item;
            item.type = VM_TYPE_INT;
            item.i = VM_SignedImmediate(word);
            frame->stack.Push(item);
            return true;
        }
        case VM_OP_POPZ: {
            VMItem item;
            if (!VM_PopTyped(frame, VM_Type1(word), &item)) return false;
            VMItem_Release(&item);
            return true;
        }
        case VM_OP_CONV: return VM_DoConv(word, frame);
        case VM_OP_MUL: case VM_OP_DIV: case VM_OP_REM: case VM_OP_MOD: case VM_OP_ADD: case VM_OP_SUB:
        case VM_OP_AND: case VM_OP_OR: case VM_OP_XOR: case VM_OP_SHL: case VM_OP_SHR:
            return VM_DoBinary(word, frame);
        case VM_OP_NEG: case VM_OP_NOT: return VM_DoUnary(word, frame);
        case VM_OP_SET: return VM_DoSet(word, frame);
        case VM_OP_B: case VM_OP_BT: case VM_OP_BF: return Branch(word, frame);
        case VM_OP_RET:
            // In a called script: back to the caller with the value on top.
            if (frame->nestedDepth > 0) return VM_ReturnFromCall(frame, VMReturnKind::Value);
            // The value on top is the result.
            *finished = true;
            return true;
        case VM_OP_EXIT:
            if (frame->nestedDepth > 0) return VM_ReturnFromCall(frame, VMReturnKind::Exit);
            frame->stack.Clear();
            *finished = true;
            return true;
        case VM_OP_PUSHL: case VM_OP_PUSHG: case VM_OP_PUSHB: case VM_OP_POP: case VM_OP_PUSHV: case VM_OP_POPV:
        case VM_OP_DUP:
            return VM_DoVariable(word, operand, frame);
        case VM_OP_CALL: case VM_OP_CALLV: return VM_DoCall(word, operand, frame);
        case VM_OP_PUSHENV: case VM_OP_POPENV: return VM_DoEnvironment(word, operand, frame);
        case VM_OP_BREAK:
            if (VM_SignedImmediate(word) == VM_BREAK_BREAKPOINT) return VM_DoBreak(word, operand, frame);
            return VM_DoBreakFamily(word, operand, frame);
        default:
            VM_Error(frame, "Unknown opcode 0x%02X at offset %u", op, frame->state->instruction);
            return false;
    }
}

void RunInstructions(VMExecFrame* frame) {
    bool finished = false;
    for (;;) {
        if (finished) return;
        // (While profiling, calls are marked the general way.)
        if (!VM_FastFormDisabled() && !Profiler_Active()) {
            // The compact form runs as far as it can; what it hands back is
            // run word by word below, one instruction at a time.
            const VMFastExit exit = VM_RunFast(frame);
            if (exit != VMFastExit::Slow) return;
        }
        if (frame->state->pc >= frame->state->codeSize) {
            // The end of a called script's code gives its caller the real 0.
            if (frame->nestedDepth > 0 && !frame->failed && VM_ReturnFromCall(frame, VMReturnKind::End)) continue;
            return;
        }
        frame->state->instruction = frame->state->pc;
        if (frame->state->codeSize - frame->state->pc < 4) {
            VM_Error(frame, "Truncated instruction at offset %u", frame->state->pc);
            return;
        }
        const uint32_t word = VM_ReadU32(frame->state->code + frame->state->pc);
        const uint32_t size = VM_InstructionSize(word);
        if (size > frame->state->codeSize - frame->state->pc) {
            VM_Error(frame, "Truncated instruction at offset %u", frame->state->pc);
            return;
        }
        const uint8_t* operand = VM_OperandOf(word, frame->state->code + frame->state->pc);
        frame->state->pc += size;
        // The debugger's checks; a stop here swaps in the step word, whose
        // handler pauses and then runs the real instruction.
        uint32_t run = word;
        if (VM_DebugLoopActive() && !VMDebug_BeforeInstruction(frame, &run)) return;
        // An instruction boundary: everything the frame holds is where the
        // collector's root scan finds it.
        GC_SafePoint();
        if (!Step(run, operand, frame, &finished)) return;
    }
}

// Runs the frame's code. A script exception that a try block of this frame
// takes resumes the run at its handler; any other leaves the run.
void RunLoop(VMExecFrame* frame) {
    for (;;) {
        try {
            RunInstructions(frame);
            if (!frame->stoppedInConstructor) return;
            VM_LeaveStoppedConstructor(frame);
            continue;
        } catch (const ZMTSKException& e) {
            if (!VM_EnterTryHandler(frame, *e.Value().raw())) throw;
        }
    }
}

}  // namespace

bool VM_StepInstruction(uint32_t word, const uint8_t* operand, VMExecFrame* frame, bool* finished) {
    return Step(word, operand, frame, finished);
}

bool VM_RunInstruction(uint32_t word, const uint8_t* operand, VMExecFrame* frame) {
    bool finished = false;
    const bool ok = Step(word, operand, frame, &finished);
    if (finished) frame->state->pc = frame->state->codeSize;
    return ok;
}

const char* VM_StringText(uint32_t index) { return StringTable_Provider().String(index); }

void VM_SetDebugStrings(const std::vector<std::string>* strings) { Code_State().vm.debugStrings = strings; }

const char* VM_DebugStringText(uint32_t index) {
    const std::vector<std::string>* strings = Code_State().vm.debugStrings;
    return strings != nullptr && index < strings->size() ? (*strings)[index].c_str() : nullptr;
}

VMExecFrame* VM_CurrentFrame() { return Code_State().vm.currentFrame; }
ZMObjectBase* VM_CurrentSelf() {
    const VMExecFrame* const frame = Code_State().vm.currentFrame;
    return frame != nullptr ? frame->state->self : nullptr;
}

void VM_Error(VMExecFrame* frame, const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // A report that throws leaves the frame as it is, for a try block of
    // the script to take. Otherwise the run ends: the loop stops and nothing
    // is left for a result.
    ReportErrorText(text);
    VM_StopRun(frame);
}

void VM_StopRun(VMExecFrame* frame) {
    if (frame->openConstructors > 0) {
        // Inside a constructor entered in this loop the stop ends that
        // constructor alone, as it would its own run: the loop stops here
        // and RunLoop leaves its call and goes on in its caller.
        frame->failed = true;
        frame->stoppedInConstructor = true;
        frame->state->pc = frame->state->codeSize;
        return;
    }
    frame->failed = true;
    frame->state->pc = frame->state->codeSize;
    frame->nestedDepth = 0;
    frame->stack.Clear();
}

bool VM_PopTypedSlow(VMExecFrame* frame, uint32_t type, VMItem* item) {
    if (!frame->stack.Pop(item)) {
        VM_Error(frame, "Stack underflow at offset %u in %s", frame->state->instruction, frame->state->scriptName);
        return false;
    }
    if (item->type != type) {
        const uint32_t found = item->type;
        VMItem_Release(item);
        VM_Error(frame, "Stack item is %s where %s was expected at offset %u in %s", TypeName(found),
                 TypeName(type), frame->state->instruction, frame->state->scriptName);
        return false;
    }
    return true;
}

bool VM_Execute(VMBuffer* buffer, ZMObjectBase* self, ZMObjectBase* other, RValue* result, int32_t argc,
                RValue* args, ZMObjectBase* locals) {
    if (buffer == nullptr) return false;
    VM_RegisterRoots();
    VM_TraceEntry(buffer->Name());
    if (VM_DisassembleOn()) VM_Disassemble(buffer->Name(), buffer, DebugConsole);
    if (!buffer->Prepare()) {
        ReportErrorText(buffer->Error().c_str());
        return false;
    }
    VMExecFrame frame;
    frame.state->self = self;
    frame.state->other = other;
    frame.state->buffer = buffer;
    frame.state->code = buffer->m_pCode;
    frame.state->codeSize = buffer->m_size;
    // No argument block reads as no arguments (every reader treats it so;
    // the compact form counts on a state with arguments having their block).
    frame.state->argCount = args != nullptr ? argc : 0;
    frame.state->argSlots = VM_ArgumentSlots(frame.state->argCount);
    frame.state->args = args;
    frame.state->scriptName = buffer->Name();
    frame.state->pc = buffer->EntryOffset();
    frame.state->locals = locals;
    frame.state->localsBorrowed = locals != nullptr;
    {
        ArrayOwnerScope owner(int64_t(reinterpret_cast<intptr_t>(self)));
        FrameLink link(&frame);
        RunLoop(&frame);
    }
    if (frame.failed) return false;
    VMItem top;
    if (frame.stack.Pop(&top)) {
        RValue value;
        switch (top.type) {
            case VM_TYPE_DOUBLE: RValue_InitReal(&value, top.d); break;
            case VM_TYPE_FLOAT: RValue_InitReal(&value, top.f); break;
            case VM_TYPE_INT: RValue_InitInt32(&value, top.i); break;
            case VM_TYPE_LONG: RValue_InitInt64(&value, top.l); break;
            case VM_TYPE_BOOL: RValue_InitBool(&value, uint8_t(top.i != 0)); break;
            case VM_TYPE_STRING:
                // The item's reference moves into the value.
                value.str = top.s;
                value.flags = 0;
                value.kind = top.s != nullptr ? VALUE_STRING : VALUE_UNDEFINED;
                break;
            default: value = top.v; break;
        }
        if (result != nullptr) {
            RValue_FreeIfNeeded(result);
            *result = value;
        } else {
            RValue_FreeIfNeeded(&value);
        }
    }
    return true;
}
