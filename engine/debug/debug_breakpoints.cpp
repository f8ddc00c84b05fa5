// Debugger breakpoints set by code handle (code index and instruction
// offset, checked against the code) and watch requests. Watch programs are
// read and checked whole; they are not run on this link, so each answers
// "Unable to evaluate".
#include "engine/code/code.h"
#include "engine/code/vm_buffer.h"
#include "engine/code/vm_debug.h"
#include "engine/core/frame_settings.h"
#include "engine/debug/debug_internal.h"

namespace {
// The instruction word a handle names, or null when the code index, the
// offset or the instruction boundary is wrong.
uint8_t* InstructionOf(uint64_t handle) {
    const int32_t codeIndex = static_cast<int32_t>(handle >> 32);
    const uint32_t offset = static_cast<uint32_t>(handle);
    CCode* code = nullptr;
    for (CCode* c = Code_ListHead(); c != nullptr && codeIndex >= 0; c = c->m_pNext) {
        if (c->m_codeIndex == codeIndex) {
            code = c;
            break;
        }
    }
    VMBuffer* vm = code != nullptr ? static_cast<VMBuffer*>(code->m_pVM) : nullptr;
    if (vm == nullptr || vm->m_pCode == nullptr || !vm->Prepare()) return nullptr;
    if (offset >= vm->m_size || vm->InstructionAt(offset) < 0) return nullptr;
    return const_cast<uint8_t*>(vm->m_pCode) + offset;
}

// One watch program: expression text, bytecode, fix-up tables, strings and
// end patches; every count bounded by the bytes left.
bool SkipWatchProgram(CDebugReader& in) {
    std::vector<uint8_t> blob;
    uint32_t length = 0, groups = 0, k = 0, n = 0;
    if (!in.Blob(&blob) || !in.Count(&length, 1) || !in.Skip(length)) return false;
    if (!in.Count(&groups, 8)) return false;
    for (uint32_t g = 0; g < groups; ++g) {
        if (!in.Blob(&blob) || !in.Count(&k, 8) || !in.Skip(static_cast<size_t>(k) * 8)) return false;
    }
    if (!in.Count(&groups, 8)) return false;
    for (uint32_t g = 0; g < groups; ++g) {
        if (!in.Blob(&blob) || !in.Count(&k, 4) || !in.Skip(static_cast<size_t>(k) * 4)) return false;
    }
    if (!in.Count(&n, 4)) return false;
    for (uint32_t s = 0; s < n; ++s) {
        if (!in.Blob(&blob)) return false;
    }
    return in.Count(&n, 4) && in.Skip(static_cast<size_t>(n) * 4);
}
}  // namespace

bool Debug_SetBreakpoints(CDebugReader& in) {
    const bool conditions = Run_FrameSettings().version2;
    uint32_t n = 0;
    if (!in.Count(&n, 12)) return false;
    Debug_State().breakpointsReceived = true;
    for (uint32_t k = 0; k < n; ++k) {
        uint64_t handle = 0;
        uint32_t enabled = 0, conditionBytes = 0;
        std::vector<uint8_t> condition;
        if (!in.U64(&handle) || !in.U32(&enabled)) return false;
        if (conditions) {
            if (!in.Count(&conditionBytes, 1)) return false;
            condition.resize(conditionBytes);
            if (!in.Bytes(condition.data(), conditionBytes)) return false;
        }
        uint8_t* address = InstructionOf(handle);
        if (address == nullptr) continue;  // a stale or wrong handle sets nothing
        if (enabled != 0) {
            VM_AddBreakpoint(address, conditionBytes, condition.empty() ? nullptr : condition.data());
        } else {
            VMDebug_RestoreAllBreakpoints();
            VMDebug_ForgetBreakpoint(address);
        }
    }
    VM_ArmBreakpoints();
    return true;
}

bool Debug_ReadWatches(CDebugReader& in, CDebugWriter& out) {
    uint32_t n = 0;
    if (!in.Count(&n, 8)) return false;
    out.U32(n);
    RValue answer;
    RValue_InitUndefined(&answer);
    RValue_SetString(&answer, "Unable to evaluate");
    for (uint32_t k = 0; k < n; ++k) {
        uint32_t id = 0;
        if (!in.U32(&id) || !SkipWatchProgram(in)) {
            RValue_FreeIfNeeded(&answer);
            return false;
        }
        out.U32(id);
        Debug_WriteValue(out, &answer);
    }
    RValue_FreeIfNeeded(&answer);
    return true;
}
