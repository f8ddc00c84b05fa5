// Debugger watch programs and breakpoint conditions: read with every count
// and offset checked, bound to this game's variable ids, function indices
// and strings, checked as loaded bytecode is, and run in a frame of their own
// with the debugger's permissions: no file, process or network builtins,
// errors captured, and an instruction budget.
#include <algorithm>
#include <memory>

#include "engine/code/builtin_variables.h"
#include "engine/code/bytecode.h"
#include "engine/code/exception.h"
#include "engine/code/function_table.h"
#include "engine/code/vm/vm_buffer.h"
#include "engine/code/vm/vm_debug.h"
#include "engine/code/vm/vm_frames.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/core/error.h"
#include "engine/debug/debug_internal.h"
#include "engine/debug/debug_reply_bound.h"
#include "engine/debug/debug_state.h"
#include "engine/value/gc.h"
#include "engine/value/instance.h"
#include "engine/value/object_base.h"
#include "engine/value/variable_names.h"

namespace {
constexpr const char* kUnableToEvaluate = "Unable to evaluate";
// Instructions one watch may run (its calls into bytecode included).
constexpr uint32_t kWatchBudget = 100000;
// Smallest encodings: a watch (id, then five counts and an empty blob) and
// a fix-up group (empty name blob and its count).
constexpr size_t kMinWatchBytes = 28;
constexpr size_t kMinGroupBytes = 8;

// The text of a blob up to its first zero byte.
bool ReadName(CDebugReader& in, std::string* name) {
    std::vector<uint8_t> blob;
    if (!in.Blob(&blob)) return false;
    const auto end = std::find(blob.begin(), blob.end(), uint8_t(0));
    name->assign(blob.begin(), end);
    return true;
}

// The instance that stands for self and other when no code runs: all values
// zero, held as a collector root while the roots it was added to live.
DebugState::WatchPlaceholder& Placeholder() { return Debug_State().watchPlaceholder; }

ZMObjectBase* PlaceholderInstance() {
    if (Placeholder().instance != nullptr && Placeholder().epoch == GC_RootEpoch()) return Placeholder().instance;
    Placeholder().instance = new CInstance(0.0f, 0.0f, 0, 0, false);
    Placeholder().epoch = GC_RootEpoch();
    if (GC_GetRootContainer() != nullptr) GC_AddRoot(Placeholder().instance);
    return Placeholder().instance;
}

void SetUnable(RValue* result) {
    RValue_FreeIfNeeded(result);
    RValue_InitUndefined(result);
    RValue_SetString(result, kUnableToEvaluate);
}

bool Aligned(uint64_t position) { return (position & 3) == 0; }

// The id a variable name has here: a builtin variable's index first, then
// the name's id; -1 when the game does not know it.
int32_t VariableIdOf(const std::string& name) {
    const int32_t builtin = BuiltinVariable_Find(name.c_str());
    return builtin >= 0 ? builtin : Variable_FindId(name.c_str());
}

void WriteWord(std::vector<uint8_t>& code, uint32_t at, uint32_t word) {
    for (int i = 0; i < 4; ++i) code[at + i] = uint8_t(word >> (8 * i));
}

// Binds the program to this game; false (nothing run) when a fix-up lies
// outside the program or off a word, a function is unknown, or the patched
// code fails the checks loaded bytecode passes.
bool Patch(DebugWatchProgram& p, DebugWatchUse use) {
    std::vector<uint8_t>& code = p.code;
    const uint64_t size = code.size();
    for (const DebugWatchProgram::VariableFix& fix : p.variables) {
        const int32_t id = VariableIdOf(fix.name);
        for (uint32_t offset : fix.offsets) {
            const uint64_t at = uint64_t(offset) + 4;
            if (!Aligned(at) || at + 4 > size) return false;
            const uint32_t word = VM_ReadU32(code.data() + at);
            WriteWord(code, uint32_t(at), (word & ~VM_VARREF_ID_MASK) | (uint32_t(id) & VM_VARREF_ID_MASK));
        }
    }
    for (const DebugWatchProgram::FunctionFix& fix : p.functions) {
        int32_t index = -1;
        if (!Function_FindByName(fix.name.c_str(), &index)) return false;
        for (uint32_t offset : fix.offsets) {
            const uint64_t at = uint64_t(offset) + (use == DebugWatchUse::Condition ? 4 : 0);
            if (!Aligned(at) || at + 4 > size) return false;
            WriteWord(code, uint32_t(at), uint32_t(index));
        }
    }
    for (uint32_t offset : p.endPatches) {
        if (offset < 4 || !Aligned(offset) || offset > size) return false;
        WriteWord(code, offset - 4, 0xC0070000u);
    }
    std::string error;
    return VM_ValidateCode(code.data(), uint32_t(size), 0, "watch", &error);
}

// Everything a watch run changes, put back when it ends.
class WatchRunScope {
public:
    explicit WatchRunScope(const std::vector<std::string>& strings)
        : m_errors(Error_State()), m_step(VM_GetStepState()) {
        ErrorState& e = Error_State();
        e.capture = true;
        e.raised = false;
        e.showErrors = false;
        VM_EndStep();
        VM_ClearBreakRequest();
        VM_SetDebugStrings(&strings);
        Function_DenyOutsideAccess(true);
        VM_BeginInstructionBudget(kWatchBudget);
        Debug_State().link.watchRunning = true;
    }
    ~WatchRunScope() {
        Debug_State().link.watchRunning = false;
        VM_EndInstructionBudget();
        Function_DenyOutsideAccess(false);
        VM_SetDebugStrings(nullptr);
        VM_SetStepState(m_step);
        ErrorState& e = Error_State();
        e.capture = m_errors.capture;
        e.raised = m_errors.raised;
        e.showErrors = m_errors.showErrors;
    }
    WatchRunScope(const WatchRunScope&) = delete;
    WatchRunScope& operator=(const WatchRunScope&) = delete;

private:
    ErrorState m_errors;
    VMStepState m_step;
};

}  // namespace

bool Debug_ReadWatchProgram(CDebugReader& in, DebugWatchProgram* p) {
    std::vector<uint8_t> text;
    uint32_t length = 0, groups = 0, k = 0, n = 0;
    if (!in.Blob(&text) || !in.Count(&length, 1)) return false;
    p->code.resize(length);
    if (!in.Bytes(p->code.data(), length)) return false;
    if (!in.Count(&groups, kMinGroupBytes)) return false;
    p->variables.resize(groups);
    for (DebugWatchProgram::VariableFix& fix : p->variables) {
        if (!ReadName(in, &fix.name) || !in.Count(&k, 8)) return false;
        fix.kinds.resize(k);
        fix.offsets.resize(k);
        for (uint32_t i = 0; i < k; ++i)
            if (!in.U32(&fix.kinds[i]) || !in.U32(&fix.offsets[i])) return false;
    }
    if (!in.Count(&groups, kMinGroupBytes)) return false;
    p->functions.resize(groups);
    for (DebugWatchProgram::FunctionFix& fix : p->functions) {
        if (!ReadName(in, &fix.name) || !in.Count(&k, 4)) return false;
        fix.offsets.resize(k);
        for (uint32_t& offset : fix.offsets)
            if (!in.U32(&offset)) return false;
    }
    if (!in.Count(&n, 4)) return false;
    p->strings.resize(n);
    for (std::string& s : p->strings)
        if (!ReadName(in, &s)) return false;
    if (!in.Count(&n, 4)) return false;
    p->endPatches.resize(n);
    for (uint32_t& offset : p->endPatches)
        if (!in.U32(&offset)) return false;
    return true;
}

bool Debug_RunWatchCode(const uint8_t* code, uint32_t length, const std::vector<std::string>& strings,
                        RValue* result) {
    RValue_FreeIfNeeded(result);
    RValue_InitUnset(result);
    // A watch does not run inside another (a condition reached by a watch).
    if (Debug_State().link.watchRunning) {
        SetUnable(result);
        return false;
    }
    std::unique_ptr<VMBuffer> buffer = VMBuffer::Copy(code, length, 0, 0, "watch");
    VMExecFrame* current = VM_CurrentFrame();
    ZMObjectBase* self = current != nullptr ? current->state->self : PlaceholderInstance();
    ZMObjectBase* other = current != nullptr ? current->state->other : PlaceholderInstance();
    ZMObjectBase* locals = current != nullptr ? VM_FrameLocals(current) : nullptr;
    bool failed = false;
    {
        WatchRunScope scope(strings);
        try {
            failed = !VM_Execute(buffer.get(), self, other, result, 0, nullptr, locals);
        } catch (const ZMTSKException&) {
            failed = true;
        }
        failed = failed || Error_State().raised || VM_InstructionBudgetExceeded();
    }
    if (failed) SetUnable(result);
    return !failed;
}

bool Debug_EvaluateWatch(DebugWatchProgram& program, DebugWatchUse use, RValue* result) {
    if (!Patch(program, use)) {
        SetUnable(result);
        return false;
    }
    return Debug_RunWatchCode(program.code.data(), uint32_t(program.code.size()), program.strings, result);
}

bool Debug_EvaluateWatchBlob(const uint8_t* bytes, size_t count, RValue* result) {
    CDebugReader in(bytes, count);
    DebugWatchProgram program;
    if (bytes == nullptr || !Debug_ReadWatchProgram(in, &program)) {
        SetUnable(result);
        return false;
    }
    return Debug_EvaluateWatch(program, DebugWatchUse::Condition, result);
}

bool Debug_ReadWatches(CDebugReader& in, CDebugWriter& out) {
    uint32_t n = 0;
    if (!in.Count(&n, kMinWatchBytes)) return false;
    CDebugListBound list(out, n);
    for (uint32_t k = 0; list.Next(k); ++k) {
        uint32_t id = 0;
        DebugWatchProgram program;
        if (!in.U32(&id) || !Debug_ReadWatchProgram(in, &program)) return false;
        RValue value;
        RValue_InitUnset(&value);
        Debug_EvaluateWatch(program, DebugWatchUse::Watch, &value);
        out.U32(id);
        Debug_WriteValue(out, &value);
        RValue_FreeIfNeeded(&value);
    }
    return true;
}

void Debug_ForgetWatchInstance() {
    if (Placeholder().instance != nullptr && Placeholder().epoch == GC_RootEpoch()) {
        GCObjectContainer* roots = GC_GetRootContainer();
        if (roots != nullptr && roots->Contains(Placeholder().instance)) GC_RemoveRoot(Placeholder().instance);
    }
    Placeholder() = DebugState::WatchPlaceholder{};
}
